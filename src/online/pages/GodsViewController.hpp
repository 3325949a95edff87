#pragma once
// The Gods: the twenty highest-level players on the game network, each with the title of
// their rank. A player among them has every stat refilled each time the page opens, and
// may share their title.
//
// Read from the top: the heading, the description, the caption, the twenty rows (title and
// name, then the level reached), then "Share" and "List of Contenders".
#include "kit/GameNetwork.hpp"
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class ShareAppController;
class SpiritGuideFacade;

class GodsViewController final : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
public:
    GodsViewController();
    ~GodsViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // "God of Gods" for rank 0 or 1 down to "God of Zentorn" for 20, then "Demigod 1" and on.
    static std::string godTitle(std::int64_t rank);
    bool isPlayerAGod() const;
    // The title of the player's first entry; "God status unknown" when they have none.
    std::string playerGodTitle() const;

    void shareButtonPressed();
    void levelsLeaderboardButtonPressed();

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    std::optional<std::vector<kit::LeaderboardEntry>> highestLevelGameCenterScores;   // in rank order; set before showing
    kit::TableView* tableView = nullptr;   // outlets: owned by the page's view
    CustomImageView* mainImageView = nullptr;
    CustomLabel* headingLabel = nullptr;
    CustomLabel* subHeadingLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomButton* shareButton = nullptr;
    CustomButton* levelLeaderboardButton = nullptr;
    std::int64_t godCount = 20;   // rows, however many scores came
    std::shared_ptr<ShareAppController> shareAppController;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotAbleToShare;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "GodsViewController";
    static constexpr double rowHeight = 70;

private:
    const kit::LeaderboardEntry* scoreAt(std::size_t position) const;
};

}
