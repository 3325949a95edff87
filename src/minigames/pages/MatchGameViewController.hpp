#pragma once
// The academia's guessing game, played on a university square: four hidden slots, four
// slot buttons that each open the item picker, a submit button, and the scored rounds,
// newest first. Every control speaks what it holds, and the focus follows the play: to
// the submit button once the guess is full, to the newest round after each wrong guess.
// A win reveals the combination, pays the loot through the Spirit Guide and offers a new game.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "minigames/MatchGame.hpp"
#include "minigames/pages/MatchSelectionViewController.hpp"
#include "world/MapType.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class AchievementsFacade;
class CustomButton;
class CustomImageView;
class CustomLabel;
class SpiritGuideFacade;

class MatchGameViewController final : public kit::ViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      public MatchSelectionViewControllerDelegate {
public:
    MatchGameViewController();
    ~MatchGameViewController() override;

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // The event flags and the number of options, fixed while the page lives.
    void checkLiveEvents();
    void setUpPage();
    // Goes on with the kept game or draws a new one; empty slots and history.
    void startGame();
    void resetGuessButtons();
    void guessButtonPressed(CustomButton& sender);
    void proceedButtonPressed();
    // The picker's choice for the slot last pressed.
    void selectedItem(const std::shared_ptr<Item>& item) override;
    void submitGuess();
    void winGame();
    // A scored round's words: the exact part, then the wrong-place part.
    kit::AttributedString resultsText(const MatchGameTurn& turn) const;

    // Outlets, owned by the page's view.
    std::array<CustomImageView*, 4> answerImageViews{};
    CustomLabel* headerLabel = nullptr;
    kit::TableView* tableView = nullptr;
    std::array<CustomButton*, 4> guessButtons{};   // tags 0 to 3
    CustomButton* proceedButton = nullptr;

    std::vector<MatchGameTurn> historicRounds;     // oldest first
    MatchGameCurrentRound currentRound;
    int lastSelectedIndex = 0;
    std::shared_ptr<SpiritGuideFacade> spiritGuidePlayerWins;
    int choiceCount = 4;
    bool isPlayerWonCurrentGame = false;
    MatchGameEvents events;                         // the two academia events' flags
    MapType currentMapType = MapType::map1;         // the realm the page was opened on
    std::unique_ptr<AchievementsFacade> achievementFacade;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "MatchGameViewController";
    static constexpr const char* question = "Can you guess the 4 hidden items?";
    static constexpr const char* instructions =
        "Can you guess the 4 hidden items? Instructions: There is a row of four items (the combination). "
        "You have a choice of up to 6 items that could possibly be in each slot. The slots are numbered 1-4 in list "
        "order. Select a slot and then choose one of the items to position there. When you have selected "
        "an item for each slot, you can submit your guess. You will then be told how many items you have guessed "
        "are in the combination and if they are in the correct position. In easier realms you will also be told "
        "the position of the correct items.";

private:
    void animateLoot(const MatchGameItems& loot);
};

}
