#pragma once
// The Aristocracy: the ten richest players of the week on the game network, each the owner
// of one kingdom's throne in kingdom order, with the noble title of their rank. The head
// proclaims the owner of the kingdom the player stands in; a button opens the network's own
// list of contenders, and a player among them can share their title.
//
// Read from the top: the proclamation, the owner's description, the list's caption, the
// list (title and alias, then kingdom and worth, one row each), then the two buttons.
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

class AristocratViewController final : public kit::ViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate {
public:
    AristocratViewController();
    ~AristocratViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void setUpControllers();
    void setUpAppearance();
    void showThroneOwner();
    void shareButtonPressed();
    void coinsLeaderboardButtonPressed();
    void shareStatus();
    // The formatted worth of the score at the position; "0 Silver Coins" without one.
    std::string worthText(std::size_t position) const;
    bool isLocalPlayerAristocrat() const;
    std::string localPlayerTitle() const;

    // "The Monarch" for rank 0 or 1 down to "Knight" for 9, then "Esquire 1" and on.
    static std::string aristocratTitle(std::int64_t rank);
    // "Overall", "2nd", "3rd", then the rank and "th".
    static std::string richnessOrdinal(std::int64_t rank);

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    std::optional<std::vector<kit::LeaderboardEntry>> richestGameCenterScores;   // in rank order; set before showing
    kit::TableView* tableView = nullptr;                 // outlets: owned by the page's view
    CustomImageView* mainImageView = nullptr;
    CustomLabel* headingLabel = nullptr;
    CustomLabel* subHeadingLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomButton* coinsLeaderboardButton = nullptr;
    CustomButton* shareButton = nullptr;
    std::unique_ptr<ShareAppController> shareAppController;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotAbleToShare;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "AristocratViewController";
    static constexpr double rowHeight = 70;

private:
    const kit::LeaderboardEntry* scoreAt(std::size_t position) const;
};

}
