/*
 * Shows a menu table in three sections and opens the page or action behind the chosen row. Each
 * time the page is about to appear, the layout is rebuilt from stored flags and the player's
 * experience, and the table is reloaded from it. Drawing and selection both go through rowAt,
 * which turns a table position into a MoreControllerRow, so hidden rows cannot shift a tap onto
 * the wrong action. Texts and pictures come from one table indexed by that enum.
 */
#include "app/MoreViewController.hpp"

#include "app/ReleaseNotesViewController.hpp"
#include "app/SettingsViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "core/UnlockKeys.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Application.hpp"
#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "online/ShareAppController.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/pages/MusicRoomViewController.hpp"

#include <functional>
#include <utility>

namespace tarnix {
namespace {

constexpr const char* moreCellIdentifier = "Cell";
// Indexed by section number, so the order must match the order in which viewWillAppear fills
// tableLayout.
constexpr const char* sectionTitles[] = {"Game", "Support Us", "General"};
// The position of "General" in sectionTitles; it picks the section that carries the version
// footer, so it has to move if the sections do.
constexpr int generalSection = 2;
constexpr std::int64_t reviewAfterXp = 500;

// A menu row: its picture, then its text.
class MoreCell final : public kit::TableViewCell {
public:
    // The cell's content view makes and owns the picture; the member is only a pointer to it.
    MoreCell()
    {
        imageView = contentView().addNew<kit::ImageView>();
        setOutlet("imageView", imageView);
    }

    kit::ImageView* imageView = nullptr;
};

// Each row's text and picture, in case order; the stats row's text follows the player's name.
struct RowLook {
    MoreControllerRow row;
    const char* text;
    const char* image;
};

constexpr RowLook rowLooks[] = {
    {MoreControllerRow::gemShop, "Gem Shop", "tab_gemShop"},
    {MoreControllerRow::music, "Music Player", "tab_lute"},
    {MoreControllerRow::stats, " Stats", "tab_stats"},
    {MoreControllerRow::magic, "Magic", "tab_magic"},
    {MoreControllerRow::enemiesKilled, "Vandry Book", "tab_enemyList"},
    {MoreControllerRow::activeQuests, "Active Quests", "tab_quests"},
    {MoreControllerRow::gameCenter, "Game Network", "tab_gamecenter"},
    {MoreControllerRow::socialExternalSite, "Community page", "tab_social"},
    {MoreControllerRow::supporters, "Top Supporters", "tab_supporters"},
    {MoreControllerRow::share, "Share with Friends", "tab_share"},
    {MoreControllerRow::reviewApp, "Review App", "tab_reviewApp"},
    {MoreControllerRow::settings, "Settings", "tab_settings"},
    {MoreControllerRow::journal, "Player journal", "tab_journal"},
    {MoreControllerRow::releaseNotes, "Credits & Release Notes", "tab_releaseNotes"},
};

// Runs at compile time. rowText and rowImageName index rowLooks with the enum's value, so an entry
// out of place would give a row another row's text and picture.
constexpr bool inCaseOrder()
{
    for (std::size_t index = 0; index < std::size(rowLooks); ++index) {
        if (static_cast<std::size_t>(rowLooks[index].row) != index) return false;
    }
    // Catches entries missing at the end, which the loop cannot see. It counts up to releaseNotes,
    // so that has to stay the last case of the enum.
    return std::size(rowLooks) == static_cast<std::size_t>(MoreControllerRow::releaseNotes) + 1;
}
static_assert(inCaseOrder(), "one row look a case, in case order");

}

MoreViewController::MoreViewController() = default;
MoreViewController::~MoreViewController() = default;

void MoreViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    // Made once here and kept in a member, so the share row can use it for as long as the page
    // lives.
    shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(this));
    tableView = view().addNew<kit::TableView>(view().bounds());
    tableView->registerCell<MoreCell>(moreCellIdentifier);
    tableView->dataSource = this;
    tableView->delegate = this;
    tableView->backgroundColor = kit::Color::clear();
}

void MoreViewController::viewWillAppear(bool)
{
    // Worked out anew on each appearance, so a row unlocked while another page was open is there
    // when the player returns. The three lists are in the order of sectionTitles.
    tableLayout = {gameSectionRows(), supportSectionRows(),
                   {MoreControllerRow::settings, MoreControllerRow::journal, MoreControllerRow::releaseNotes}};
    // Has to follow the new layout at once, or the table would go on showing rows that rowAt now
    // maps to something else.
    tableView->reloadData();
}

void MoreViewController::viewDidAppear(bool)
{
    tableView->flashScrollIndicators();
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, announcement);
    }
}

std::vector<MoreControllerRow> MoreViewController::gameSectionRows()
{
    std::vector<MoreControllerRow> rows = {MoreControllerRow::gemShop, MoreControllerRow::music, MoreControllerRow::stats,
                                           MoreControllerRow::magic, MoreControllerRow::enemiesKilled};
    // The achievement's identifier doubles as its flag once it is won.
    if (UserDefaultsFacade::hasValue("triBossKiller")) rows.push_back(MoreControllerRow::activeQuests);
    rows.push_back(MoreControllerRow::gameCenter);
    return rows;
}

std::vector<MoreControllerRow> MoreViewController::supportSectionRows()
{
    std::vector<MoreControllerRow> rows = {MoreControllerRow::socialExternalSite};
    // The same key that unlocks the magic page also brings in the supporters row.
    if (UserDefaultsFacade::hasValue(magicTabUnlockedKey)) rows.push_back(MoreControllerRow::supporters);
    rows.push_back(MoreControllerRow::share);
    // The limit itself is not enough: at 500 points the row is absent, at 501 it appears.
    if (Player::shared().stats->xp > reviewAfterXp) rows.push_back(MoreControllerRow::reviewApp);
    return rows;
}

std::string MoreViewController::rowText(MoreControllerRow row)
{
    const std::string text = rowLooks[static_cast<std::size_t>(row)].text;
    // The table's text begins with a space, so the name and " Stats" join without adding one here.
    if (row == MoreControllerRow::stats) return Player::shared().customisation->playerName + text;
    return text;
}

std::string MoreViewController::rowImageName(MoreControllerRow row)
{
    return rowLooks[static_cast<std::size_t>(row)].image;
}

std::string MoreViewController::footerText(int section)
{
    const auto& version = kit::Application::shared().bundleVersion;
    // Empty stands for no footer, both for the other sections and when the bundle has no version;
    // the test also guards the dereference below.
    if (section != generalSection || !version) return "";
    return "Vandry Quest version " + *version + " (production)";
}

int MoreViewController::numberOfSections(kit::TableView&)
{
    // Before the first viewWillAppear there is no layout yet, and the table is reported as empty.
    return tableLayout ? static_cast<int>(tableLayout->size()) : 0;
}

int MoreViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    // An unknown section counts as empty, which keeps the index below within the layout.
    if (!tableLayout || section < 0 || section >= static_cast<int>(tableLayout->size())) return 0;
    return static_cast<int>((*tableLayout)[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<kit::TableViewCell> MoreViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<MoreCell>(moreCellIdentifier, indexPath);
    // For a position outside the layout the cell is returned without being filled in, so the table
    // still gets a cell.
    if (const auto row = rowAt(indexPath.section, indexPath.row)) {
        cell->textLabel()->setText(rowText(*row));
        cell->imageView->setImageNamed(rowImageName(*row));
        // The pictures are drawn as shapes in one light grey, whatever their colours.
        cell->imageView->tintColor = kit::Color::lightGray();
    }
    return cell;
}

std::optional<std::string> MoreViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    if (section < 0 || section >= static_cast<int>(std::size(sectionTitles))) return std::nullopt;
    return sectionTitles[section];
}

std::optional<std::string> MoreViewController::titleForFooterInSection(kit::TableView&, int section)
{
    auto text = footerText(section);
    // Turns the empty text into nullopt, so the table is told that there is no footer rather than
    // given a blank one.
    if (text.empty()) return std::nullopt;
    return text;
}

void MoreViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Clears the highlight first, so the row is not still marked when the player comes back from
    // the page it opens.
    table.deselectRow(indexPath, true);
    openRow(indexPath.section, indexPath.row);
}

std::optional<MoreControllerRow> MoreViewController::rowAt(int section, int row) const
{
    // Negative values are refused before the casts to size_t, which would turn them into huge
    // indexes. What a position means depends on the current layout: section 1, row 1 is the
    // supporters row once magic is unlocked and the share row before that.
    if (!tableLayout || section < 0 || row < 0 || section >= static_cast<int>(tableLayout->size())) return std::nullopt;
    const auto& rows = (*tableLayout)[static_cast<std::size_t>(section)];
    if (row >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(row)];
}

void MoreViewController::push(std::shared_ptr<kit::ViewController> page, bool animated)
{
    // Without a navigation controller the page is dropped and nothing opens.
    if (auto* stack = navigationController()) stack->pushViewController(std::move(page), animated);
}

void MoreViewController::push(const char* storyboard, const char* identifier, bool animated)
{
    // Instantiates the scene by name and leaves the pushing to the other overload, so both treat a
    // missing stack alike.
    push(kit::Storyboard(storyboard).instantiate(identifier), animated);
}

void MoreViewController::openRow(int section, int row)
{
    const auto chosen = rowAt(section, row);
    // A position that matches no row opens nothing.
    if (!chosen) return;
    PagePresenter presenter(navigationController());
    // Switches on the row's meaning and not its position, so optional rows need no index
    // arithmetic here. A new case of MoreControllerRow needs a branch here, an entry in rowLooks
    // and a place in one of the sections.
    switch (*chosen) {
    case MoreControllerRow::gemShop: presenter.showShop(ShopSection::generalPacks, std::nullopt); break;
    case MoreControllerRow::music:
        push(kit::Storyboard("Actions").instantiate<MusicRoomViewController>("MusicRoomViewController"));
        break;
    case MoreControllerRow::stats: push("More", "StatsViewController"); break;
    // The one push here without animation.
    case MoreControllerRow::magic: push("More", "MagicViewController", false); break;
    case MoreControllerRow::enemiesKilled: push("More", "EnemiesKilledViewController"); break;
    case MoreControllerRow::activeQuests: push("Quests", "ActiveQuestsViewController"); break;
    case MoreControllerRow::gameCenter: push("More", "GameCenterViewController"); break;
    case MoreControllerRow::socialExternalSite: PagePresenter::openCommunityPage(); break;
    case MoreControllerRow::supporters: push("Actions", "SupportersViewController"); break;
    case MoreControllerRow::share:
        // The controller is made in viewDidLoad, so it is still null if a row is opened before the
        // view has loaded.
        if (shareAppController) shareAppController->shareApp(ShareAppController::gameShareText);
        break;
    case MoreControllerRow::reviewApp: PagePresenter::openReviewPage(); break;
    case MoreControllerRow::settings: push("More", "SettingsViewController"); break;
    case MoreControllerRow::journal:
        push(kit::Storyboard(JournalViewController::storyboardName)
                 .instantiate<JournalViewController>(JournalViewController::storyboardIdentifier));
        break;
    case MoreControllerRow::releaseNotes: push("More", "ReleaseNotesViewController"); break;
    }
}

void registerCampPages(kit::Storyboards& storyboards)
{
    // The tab bar instantiates this page by identifier for its last tab, so it must be registered
    // before the tab bar is built. The two calls after it add the settings and release notes
    // pages.
    storyboards.registerScene(MoreViewController::storyboardName, MoreViewController::storyboardIdentifier,
                              [] { return std::make_shared<MoreViewController>(); });
    registerSettingsPage(storyboards);
    registerReleaseNotesPages(storyboards);
}

}
