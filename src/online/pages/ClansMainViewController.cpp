/*
 * Shows the player's clan as a table of awards and members, with buttons that open the clan
 * leaderboard. showClans hands over the friends' entries and the player's own. viewDidLoad passes
 * them to refreshClan, which works out the clan size, reports it and grants awards before any text
 * is set. The table callbacks then read friendsScoreDetails, clanSkills and clanScore, while
 * ownership of an award is asked of the inventory each time a row is filled or tapped.
 */
#include "online/pages/ClansMainViewController.hpp"

#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/NavigationItem.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/ClanAwards.hpp"
#include "online/GameCenterFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <algorithm>

namespace tarnix {
namespace {

constexpr const char* clansGameName = "Vandry Quest";
constexpr double clansMargin = 16;
constexpr double clansButtonHeight = 44;
constexpr double clansImageSide = 44;
// Names and values come from other players; a long one is cut so that a row stays a row.
constexpr std::size_t longestNetworkText = 40;

std::shared_ptr<kit::TableViewCell> makeClanCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    // The row's words say what the picture shows.
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(clansMargin, 8, clansImageSide, clansImageSide));
    cell->mainImageView->setIsAccessibilityElement(false);
    // The text starts right of the picture with a margin on each side: 2 * 16 + 44 = 76. On the
    // 390-wide layout that leaves 390 - 76 - 16 = 298 for the labels.
    const double textLeft = 2 * clansMargin + clansImageSide;
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 4, 390 - textLeft - clansMargin, 26));
    cell->subLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 30, 390 - textLeft - clansMargin, 26));
    return cell;
}

}

void PagePresenter::showClans(const std::vector<kit::LeaderboardEntry>& friendsScoreDetails,
                              const kit::NetworkPlayer& thisPlayersScoreDetails)
{
    // The entries are captured by value because the page may be built after the caller's
    // references have gone.
    push([friendsScoreDetails, thisPlayersScoreDetails] {
        auto scene = kit::Storyboard(ClansMainViewController::storyboardName)
                         .instantiate(ClansMainViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        if (auto page = std::dynamic_pointer_cast<ClansMainViewController>(scene)) {
            // viewDidLoad counts the clan from these two fields, so they are filled in before the
            // scene is handed back for showing.
            page->friendsScoreDetails = friendsScoreDetails;
            page->thisPlayersScoreDetails = thisPlayersScoreDetails;
        }
        return scene;
    });
}

ClansMainViewController::ClansMainViewController() = default;

// Both buttons' handlers hold a plain pointer to this page. Clearing them keeps a button that
// outlives the page from calling into it.
ClansMainViewController::~ClansMainViewController()
{
    if (clansLeaderboardButton) clansLeaderboardButton->onTap = nullptr;
    if (addToClanButton) addToClanButton->onTap = nullptr;
}

std::int64_t ClansMainViewController::clanSizeNeeded(const Item& item)
{
    return ClanAwards::clanSizeNeeded(item);
}

void ClansMainViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Made before refreshClan runs, since that may unlock an achievement through it.
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    // Each kind of explanation has its own guide, and all four are set up alike.
    for (auto* guide : {&spiritGuideInfoPressed, &spiritGuideSelectedSelf, &spiritGuideSelectedMember, &spiritGuideSelectedSkill}) {
        *guide = std::make_shared<SpiritGuideFacade>(this);
        (*guide)->animationTime = 0.25;
    }
    // The button text and the table rows below use the clan size and awards worked out here.
    refreshClan();

    const double width = view().bounds().width();
    const double height = view().bounds().height();
    // y is the top of the next view. The title starts at 16, the buttons at 92 and 152, and the
    // table at 212.
    double y = clansMargin;
    titleLabel = view().addNew<CustomLabel>(kit::Rect::make(clansMargin, y, width - 2 * clansMargin, 60));
    titleLabel->numberOfLines = 0;
    y += 60 + clansMargin;
    clansLeaderboardButton = view().addNew<CustomButton>(kit::Rect::make(clansMargin, y, width - 2 * clansMargin, clansButtonHeight));
    clansLeaderboardButton->onTap = [this] { buttonClansLeaderboardPressed(); };
    y += clansButtonHeight + clansMargin;
    addToClanButton = view().addNew<CustomButton>(kit::Rect::make(clansMargin, y, width - 2 * clansMargin, clansButtonHeight));
    addToClanButton->onTap = [this] { buttonAddClanMembersPressed(); };
    y += clansButtonHeight + clansMargin;
    // The table takes the height that is left: 800 gives 588. On a very short view it still gets
    // one row's height.
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, height - y)));
    // Registered before the page becomes the data source, because cellForRowAt asks for cells
    // under this name.
    tableView->registerCell("Cell", makeClanCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->rowHeight = rowHeight;
    tableView->dataSource = this;
    tableView->delegate = this;
    BackgroundImage::addBackgroundImage(*this);

    setTitle("Clan of " + cappedPrintableText(thisPlayersScoreDetails.alias, longestNetworkText));
    titleLabel->setText(std::string("Invite game network Friends to play ") + clansGameName + " to increase clan size:");
    clansLeaderboardButton->configure(false, std::string("clans"), "Current Clan size = " + std::to_string(clanScore), false);
    addToClanButton->configure(true, std::string("clans"), std::string("Invite Friends to Clan"), false);

    auto infoButton = std::make_shared<kit::Button>();
    infoButton->setAccessibilityLabel("How Clans work");
    infoButton->backgroundColor = kit::Color::clear();
    // This button is handed to the navigation item and the destructor does not clear its handler,
    // so it holds a weak link and does nothing once the page is gone.
    infoButton->onTap = [weak = kit::weakRef(this)] {
        if (auto self = weak.lock()) self->infoButtonPressed();
    };
    navigationItem().setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(infoButton));
}

void ClansMainViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    tableView->flashScrollIndicators();
}

void ClansMainViewController::refreshClan()
{
    // The list is replaced by what ClanAwards makes of it, and the member rows are counted from
    // that same list, so the size on the button and the rows agree.
    friendsScoreDetails = ClanAwards::clanMembers(friendsScoreDetails, thisPlayersScoreDetails.teamPlayerId);
    // The player is a member too: three friends make a clan of four, and no friends a clan of one.
    clanScore = static_cast<std::int64_t>(friendsScoreDetails.size()) + 1;
    GameCenterFacade::shared().reportScore(clansLeaderboard, clanScore);
    // The list must not be empty, as its last award is read below. The order matters as well: the
    // size needed for that last award is what earns the achievement.
    clanSkills = ClanAwards::clanSkills();
    auto& inventory = *Player::shared().inventory;
    // Granted before ownership is checked, so awards earned on this visit already count towards
    // owning them all.
    ClanAwards::grantEarnedAwards(inventory, clanScore);
    // Awards bought in the shop count as much as those the clan earned.
    if (clanScore >= clanSizeNeeded(*clanSkills.back()) || ClanAwards::ownsAllAwards(inventory))
        achievementFacade->unlockAchievement(Achievement::clanLeader);
}

void ClansMainViewController::buttonClansLeaderboardPressed()
{
    GameCenterFacade::shared().showLeaderboard(clansLeaderboard, *this, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::allTime);
}

// Opens the same leaderboard as the other button, but narrowed to friends and to today.
void ClansMainViewController::buttonAddClanMembersPressed()
{
    GameCenterFacade::shared().showLeaderboard(clansLeaderboard, *this, kit::LeaderboardPlayerScope::friendsOnly,
                                               kit::LeaderboardTimeScope::today);
}

void ClansMainViewController::infoButtonPressed()
{
    explain(*spiritGuideInfoPressed,
            std::string("Here is how Clans work:\n\n1. Get a friend (on the game network) to download & open ") + clansGameName +
                ". This increases your clan size by one.\n\n2. The more clan members you have the more Clan Awards "
                "you unlock.\n\n3. Use clan awards to make your experience far easier & quicker within the game.");
}

// The caller picks the guide, so each kind of explanation keeps to its own SpiritGuideFacade; only
// the summary text is filled in.
void ClansMainViewController::explain(SpiritGuideFacade& guide, const std::string& text)
{
    SpiritGuideInfo info;
    info.summaryText = text;
    guide.show(std::move(info));
}

int ClansMainViewController::numberOfSections(kit::TableView&)
{
    return 2;
}

// The members section has one row more than there are friends, because row 0 is the player. Two
// friends give three rows.
int ClansMainViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    if (section == awardsSection) return static_cast<int>(clanSkills.size());
    return static_cast<int>(friendsScoreDetails.size()) + 1;
}

std::optional<std::string> ClansMainViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    return section == awardsSection ? "Clan Awards" : "Clan Members";
}

std::optional<double> ClansMainViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

std::shared_ptr<kit::TableViewCell> ClansMainViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell("Cell", indexPath);
    auto* custom = dynamic_cast<CustomTableViewCell*>(cell.get());
    // A cell of another class is returned unfilled. A negative row must stop here too, since the
    // conversion to an unsigned type below would turn it into a huge index.
    if (!custom || indexPath.row < 0) return cell;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == awardsSection) {
        // A row past the end of the awards leaves the cell as it was dequeued.
        if (row < clanSkills.size()) fillAwardRow(*custom, *clanSkills[row]);
    } else {
        fillMemberRow(*custom, row);
    }
    return cell;
}

void ClansMainViewController::fillAwardRow(CustomTableViewCell& cell, const SpecialItem& award) const
{
    auto& image = *cell.mainImageView;
    // Cells are reused, so the full alpha is put back first; the cell may last have shown a locked
    // award.
    image.alpha = image.alphaOnValue;
    image.loadImage(award.itemId, kit::ContentMode::scaleAspectFit);
    // What counts is owning the award, not the clan's size, so one bought in the shop shows as
    // unlocked in a small clan too.
    if (Player::shared().inventory->ownsItem(award.itemId)) {
        cell.mainLabel->setText(award.displayName());
        cell.subLabel->setText(award.itemDescription());
        cell.mainLabel->textColor = ColorConfig::black();
        cell.subLabel->textColor = ColorConfig::black();
        return;
    }
    // A locked award has its picture at half strength and its text in grey, and its description
    // moves up to the main line in place of its name.
    image.alpha = image.alphaOnValue / 2;
    // With 10 members needed and 7 in the clan, the row asks for 3 more Clan Members; with 8
    // needed it asks for 1 more Clan Member.
    const auto missing = clanSizeNeeded(award) - clanScore;
    cell.mainLabel->setText(award.itemDescription());
    cell.subLabel->setText("Unlock with only " + std::to_string(missing) + " more " +
                           (missing == 1 ? "Clan Member" : "Clan Members"));
    cell.mainLabel->textColor = kit::Color::systemGray();
    cell.subLabel->textColor = kit::Color::systemGray();
}

void ClansMainViewController::fillMemberRow(CustomTableViewCell& cell, std::size_t member) const
{
    // Row 0 is filled from the local player's own state rather than from a leaderboard entry.
    if (member == 0) {
        const auto& player = Player::shared();
        cell.mainImageView->loadImage("helmet" + std::to_string(player.customisation->helmetIndex),
                                      kit::ContentMode::scaleAspectFit);
        cell.mainLabel->setText(player.customisation->playerName + ": " +
                                cappedPrintableText(GameCenterFacade::shared().playerDisplayName, longestNetworkText));
        cell.subLabel->setText(kit::groupedNumber(player.stats->xp) + " xp");
    } else if (member - 1 < friendsScoreDetails.size()) {
        // The friends start one row down, so row 1 shows entry 0. The check above keeps a row
        // beyond the list from reading past its end.
        const auto& score = friendsScoreDetails[member - 1];
        cell.mainImageView->loadImage("soldier", kit::ContentMode::scaleAspectFit);
        cell.mainLabel->setText(cappedPrintableText(score.player.alias, longestNetworkText));
        // An entry may come without a formatted score, and the row then says that it is unknown.
        cell.subLabel->setText(score.formattedValue ? cappedPrintableText(*score.formattedValue, longestNetworkText)
                                                    : std::string("XP: Unknown"));
    }
    // Alpha and colours are set for every member row, because a reused cell may still be dimmed
    // and grey from a locked award.
    cell.mainImageView->alpha = cell.mainImageView->alphaOnValue;
    cell.mainLabel->textColor = ColorConfig::black();
    cell.subLabel->textColor = ColorConfig::black();
}

void ClansMainViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Done before any check, so the highlight fades even when the tap leads to no explanation.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0) return;
    const auto row = static_cast<std::size_t>(indexPath.row);
    const std::string joining =
        std::string("Friends of yours on the game network automatically join your Clan when they download & open ") + clansGameName;
    // Only row 0 is the player; all the other member rows share one text that does not name the
    // friend.
    if (indexPath.section == membersSection) {
        if (row == 0)
            explain(*spiritGuideSelectedSelf, "This is You. " + joining);
        else
            explain(*spiritGuideSelectedMember, "This is one of your Clan Members. " + joining);
        return;
    }
    // A row without an award is ignored, matching the check made when the cells are filled.
    if (row < clanSkills.size()) explainAward(*clanSkills[row]);
}

// Ownership decides the text, as it does in fillAwardRow, so a row and its explanation agree on
// whether the award is unlocked.
void ClansMainViewController::explainAward(const SpecialItem& award)
{
    if (Player::shared().inventory->ownsItem(award.itemId)) {
        explain(*spiritGuideSelectedSkill, "Award unlocked: " + award.itemDescription());
        return;
    }
    // Here the full clan size needed is given, while the row shows how many members are still
    // missing.
    explain(*spiritGuideSelectedSkill, "With this award " + award.itemDescription() +
                                           "\n\nTo unlock this award you need at least " +
                                           std::to_string(clanSizeNeeded(award)) +
                                           " clan members.\n\nGet some more of your game network Friends to play " +
                                           clansGameName + " to unlock it.");
}

}
