#pragma once
// The clans page: works out the player's clan (the player and their two-way friends on the
// game network), reports its size, hands out the awards it has earned and lists the awards
// and the members.
//
// Read from the top: the invitation, the clan size (opening the clans leaderboard), "Invite
// Friends to Clan", then "Clan Awards" with a row for each award and "Clan Members" with
// the player first.
#include "kit/GameNetwork.hpp"
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class AchievementsFacade;
class CustomButton;
class CustomLabel;
class CustomTableViewCell;
class Item;
class SpecialItem;
class SpiritGuideFacade;

class ClansMainViewController final : public kit::ViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate {
public:
    ClansMainViewController();
    ~ClansMainViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    static std::int64_t clanSizeNeeded(const Item& item);
    // Counts the clan, reports it, gives the earned awards and perhaps the leader's achievement.
    void refreshClan();

    void buttonClansLeaderboardPressed();
    void buttonAddClanMembersPressed();
    void infoButtonPressed();

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    std::vector<kit::LeaderboardEntry> friendsScoreDetails;   // the other clan members; set before showing
    kit::NetworkPlayer thisPlayersScoreDetails;                // the player; set before showing
    CustomLabel* titleLabel = nullptr;                         // outlets: owned by the page's view
    CustomButton* clansLeaderboardButton = nullptr;
    CustomButton* addToClanButton = nullptr;
    kit::TableView* tableView = nullptr;
    std::int64_t clanScore = 0;                                // the clan size
    std::vector<std::shared_ptr<SpecialItem>> clanSkills;      // the three awards, in order
    std::shared_ptr<SpiritGuideFacade> spiritGuideInfoPressed;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSelectedSelf;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSelectedMember;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSelectedSkill;
    std::unique_ptr<AchievementsFacade> achievementFacade;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "ClansMainViewController";
    static constexpr double rowHeight = 60;
    static constexpr int awardsSection = 0;
    static constexpr int membersSection = 1;

private:
    void fillAwardRow(CustomTableViewCell& cell, const SpecialItem& award) const;
    void fillMemberRow(CustomTableViewCell& cell, std::size_t member) const;
    void explainAward(const SpecialItem& award);
    void explain(SpiritGuideFacade& guide, const std::string& text);
};

}
