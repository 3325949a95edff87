#pragma once
// The search-area puzzle: a grid of face-down squares hiding pairs of items. The player
// turns two squares at a time; a pair stays open and can no longer be picked, a mismatch
// turns back after a second, during which taps are ignored. Finding every pair wins the
// settlement's story scroll (first two realms) or the items found (infinite realm), costs
// stamina and gives experience. Each square is read by its position while hidden.
#include "kit/ViewController.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Storyboards;
class View;
}

namespace tarnix {

class CustomButton;
class CustomLabel;
class Item;
class SearchAreaDetails;
class SpiritGuideFacade;
class StoryItem;

class SearchAreaViewController final : public kit::ViewController {
public:
    SearchAreaViewController();
    ~SearchAreaViewController() override;

    void viewDidLoad() override;
    void aGridSquareButtonPressedWithButton(CustomButton& button);
    void setUpGame();
    void buildGrid(std::int64_t rows, std::int64_t columns, kit::View& containerView);
    void revealSquare(CustomButton& button);
    void winGame();

    // What a hidden square says, by its index.
    static std::string hiddenLabel(std::int64_t index);

    CustomLabel* headerLabel = nullptr;               // outlets: owned by the page's view
    kit::View* searchAreaView = nullptr;
    std::optional<std::vector<std::shared_ptr<Item>>> items;
    static constexpr double borderSize = 10;
    std::shared_ptr<Item> lastPrimaryItemSelected;
    std::optional<std::int64_t> lastPrimaryIndexSelected;
    std::int64_t matchedPairsCount = 0;
    std::int64_t rowCount = 4;
    std::int64_t columnCount = 3;
    CustomButton* lastSelectedButton = nullptr;
    bool isButtonsLocked = false;
    std::unique_ptr<SearchAreaDetails> searchAreaDetails;
    std::shared_ptr<StoryItem> unlockedStoryItem;
    MapType currentMapType = MapType::map1;
    std::shared_ptr<SpiritGuideFacade> spiritGuideWin;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "SearchAreaViewController";

private:
    void turnBack(CustomButton& first, CustomButton& second);
    void forgetFirstPick();
};

// Registers the mini-game pages that open by scene.
void registerMiniGamePages(kit::Storyboards& storyboards);

}
