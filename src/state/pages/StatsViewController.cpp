/*
 * Shows the shared player's level, stats and skills in a table of three sections and explains a
 * tapped row. Each appearance fetches the stat and skill lists again and reloads the table, which
 * then asks for counts, headers and cells; the level and the player's name are read directly from
 * the player at that moment. A tap passes the Mirror check in didSelectRowAt before explainRow
 * picks the text. Counting, filling and explaining all rely on the same section numbers and list
 * order.
 */
#include "state/pages/StatsViewController.hpp"

#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "kit/ProgressView.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSkill.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/StatsProgressView.hpp"
#include "ui/StatsTableViewCell.hpp"

namespace tarnix {
namespace {

constexpr const char* statsCellIdentifier = "Cell";
// Leaves room for the cell's parts: the picture ends at 12 + 50 = 62 and the bar at 44 + 12 = 56.
constexpr double statsRowHeight = 75;
constexpr int levelSection = 0;
constexpr int statsSection = 1;
constexpr int skillsSection = 2;
// Indexed by section number, so the order must match the three constants above. With the player's
// name in front, section 1 reads like "Robin's Attributes".
constexpr const char* headerEndings[] = {"'s Level", "'s Attributes", "'s Skills"};

// A stat row: picture on the left, then the text above its bar. The bar is only drawn: the
// row's own spoken text already gives the numbers.
std::shared_ptr<kit::TableViewCell> makeStatsCell()
{
    auto cell = std::make_shared<StatsTableViewCell>();
    auto& content = cell->contentView();
    cell->statImage = content.addNew<CustomImageView>(kit::Rect::make(16, 12, 50, 50));
    cell->statNameLabel = content.addNew<CustomLabel>(kit::Rect::make(80, 8, 280, 30));
    cell->statProgressView = content.addNew<StatsProgressView>(kit::Rect::make(80, 44, 280, 12));
    cell->statProgressView->setIsAccessibilityElement(false);
    cell->statProgressView->accessibilityElementsHidden = true;
    return cell;
}

// The visible text and the spoken label come from the same string, so they cannot drift apart.
// Progress is a fraction, where 0.5 means a half-filled bar.
void fill(StatsTableViewCell& cell, const std::string& text, const std::string& imageName, double progress,
          kit::Color tint)
{
    cell.statNameLabel->setText(text);
    cell.statImage->loadImage(imageName, kit::ContentMode::scaleAspectFit);
    cell.statProgressView->setProgress(progress);
    cell.statProgressView->progressTintColor = tint;
    cell.setAccessibilityLabel(StatsViewController::spokenRowText(text));
}

// Without moreInfo the guide gets a summary alone, as for the level and the missing Mirror; stats
// and skills also pass a longer text.
void show(SpiritGuideFacade& guide, std::string summary, std::optional<std::string> moreInfo = std::nullopt)
{
    SpiritGuideInfo info;
    info.summaryText = std::move(summary);
    info.moreInfoText = std::move(moreInfo);
    guide.show(std::move(info));
}

}

StatsViewController::StatsViewController() = default;
StatsViewController::~StatsViewController() = default;

void StatsViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Stats");
    // Each kind of explanation has its own guide, made here because didSelectRowAt and explainRow
    // dereference them without a check.
    spiritGuideStatsExplained = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideSkillsExplained = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideXpExplained = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideMirrorRequired = std::make_shared<SpiritGuideFacade>(this);

    tableView = view().addNew<kit::TableView>(view().bounds());
    tableView->registerCell(statsCellIdentifier, makeStatsCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
}

// Needs viewDidLoad to have run, since tableView is null until then. The lists are replaced before
// the reload, so the row counts and the cells come from the same lists.
void StatsViewController::viewWillAppear(bool)
{
    const auto& stats = *Player::shared().stats;
    playerStats = stats.allStats();
    playerSkills = stats.allSkills();
    tableView->reloadData();
}

void StatsViewController::viewDidAppear(bool)
{
    tableView->flashScrollIndicators();
}

std::string StatsViewController::spokenRowText(const std::string& rowText)
{
    std::string spoken;
    // The full stop is added before the loop, so "Food (40/100)" becomes "Food (40 out of 100).
    // Select to learn more".
    for (const char c : rowText + ".") {
        if (c == '/') {
            spoken += " out of ";
        } else {
            spoken += c;
        }
    }
    return spoken + " Select to learn more";
}

std::string StatsViewController::levelRowText() const
{
    const auto& stats = *Player::shared().stats;
    return "Level " + std::to_string(stats.level()) + " (" + std::to_string(stats.xp) + " xp)";
}

int StatsViewController::numberOfSections(kit::TableView&)
{
    return 3;
}

int StatsViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    switch (section) {
    case levelSection: return 1;
    // Before the first appearance the lists are unset and their sections have no rows, while the
    // level row is there from the start.
    case statsSection: return playerStats ? static_cast<int>(playerStats->size()) : 0;
    case skillsSection: return playerSkills ? static_cast<int>(playerSkills->size()) : 0;
    default: return 0;
    }
}

std::shared_ptr<kit::TableViewCell> StatsViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<StatsTableViewCell>(statsCellIdentifier, indexPath);
    // A negative row turns into a very large unsigned number here and so fails the size checks
    // below. A row past the end of its list gets a cell that is returned without being filled.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == levelSection) {
        // levelProgress goes to the bar as it is, with no division here, unlike the stats and
        // skills below.
        fill(*cell, levelRowText(), "xp", Player::shared().stats->levelProgress(), kit::Color::systemYellow());
    } else if (indexPath.section == statsSection && playerStats && row < playerStats->size()) {
        const auto& stat = *(*playerStats)[row];
        // Both numbers are read once, so the text and the bar agree: 40 of 100 shows "(40/100)"
        // and a bar at 0.4. The casts to float keep the division from dropping the fraction.
        const auto current = stat.currentValue();
        const auto maximum = stat.maximumValue();
        // A maximum of 0 or below comes only from a damaged save; its bar shows empty.
        const float progress = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
        fill(*cell, stat.displayName() + " (" + std::to_string(current) + "/" + std::to_string(maximum) + ")",
             stat.imageName(), progress, stat.colour());
    } else if (indexPath.section == skillsSection && playerSkills && row < playerSkills->size()) {
        const auto& skill = *(*playerSkills)[row];
        // The text shows the value itself while the bar shows its share of fullSkillValue: 100
        // gives 100 / 250 = 0.4.
        fill(*cell, skill.displayName() + ": " + std::to_string(skill.value()), skill.imageName(),
             static_cast<float>(skill.value()) / fullSkillValue, skill.color());
        cell->statProgressView->trackTintColor = kit::Color::clear();
    }
    return cell;
}

std::optional<std::string> StatsViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    // Section numbers outside the array give no header, which keeps the index below within bounds.
    if (section < 0 || section >= static_cast<int>(std::size(headerEndings))) return std::nullopt;
    return Player::shared().customisation->playerName + headerEndings[section];
}

std::optional<double> StatsViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return statsRowHeight;
}

void StatsViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
    // This Mirror is never given to the player; it only supplies the item id to look for and the
    // name for the message. Ownership is looked up at each tap, so a Mirror bought since the last
    // tap counts at once.
    const UtilityItem mirror(UtilityItemType::mirror, 1);
    if (!Player::shared().inventory->firstOwnedItem(mirror.itemId)) {
        show(*spiritGuideMirrorRequired, "Purchase a " + mirror.displayName() +
                                             " from a Zozarudad Village to view full explanations of each Statistic & "
                                             "Skill on this page.");
        return;
    }
    explainRow(indexPath);
}

// Expects the Mirror check to be done already. The row checks match those in cellForRowAt, so a
// tap explains the same list entry that the row shows; a position outside the lists shows nothing.
void StatsViewController::explainRow(kit::IndexPath indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == levelSection) {
        show(*spiritGuideXpExplained,
             "You are currently Level " + std::to_string(Player::shared().stats->level()) +
                 "\n\nIncreasing Levels earns you rewards. You increase levels using experience (XP).\n\nActions you "
                 "perform earn you XP (Gathering, Fighting, Fishing, etc)");
    } else if (indexPath.section == statsSection && playerStats && row < playerStats->size()) {
        const auto& stat = *(*playerStats)[row];
        show(*spiritGuideStatsExplained, stat.displayName() + ".\n" + stat.shortDescription(), stat.fullDescription());
    } else if (indexPath.section == skillsSection && playerSkills && row < playerSkills->size()) {
        const auto& skill = *(*playerSkills)[row];
        show(*spiritGuideSkillsExplained, skill.displayName() + ".\n" + skill.hint(), skill.explanation());
    }
}

}
