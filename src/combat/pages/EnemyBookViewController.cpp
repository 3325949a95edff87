/*
 * Shows the enemies as a grid fed from enemyGroups, where an index path's section picks the group
 * and its item the enemy. Each appearance refills the groups, then reloads the grid and the
 * heading, so new encounter counts show on return. Cells, headers, heading and leaderboard score
 * all rest on those counts. Whether a section is open is kept in the user defaults, and a closed
 * one reports no items. Selecting a cell opens a pop-up, and closing that reloads the grid.
 * viewDidLoad must run first, as it makes the views the other methods use.
 */
#include "combat/pages/EnemyBookViewController.hpp"

#include "combat/Enemy.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "combat/ProceduralEnemyParts.hpp"
#include "core/DayNightFacade.hpp"
#include "core/TextUtilities.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/NavigationController.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/GameCenterFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CollectionViewVoiceOverHelper.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionHeaderReusableView.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "world/BiomeType.hpp"
#include "world/MapType.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tarnix {
namespace {

constexpr const char* bookCellIdentifier = "Cell";
constexpr double headingHeight = 80;
constexpr double bookHeaderHeight = 44;
constexpr double sectionInset = 10;
constexpr double jumpDelay = 2.5;   // seconds before the next group's header takes the focus

// A picture of the grid with the enemy's words underneath.
class EnemyBookCell final : public CustomCollectionViewCell {
public:
    // Fills the picture and label that the base class declares, so configureCell can work through
    // the base type.
    EnemyBookCell()
    {
        imageView = contentView().addNew<CustomImageView>();
        label = contentView().addNew<CustomLabel>();
        label->numberOfLines = 0;
        label->textAlignment = kit::TextAlignment::center;
    }
};

class EnemyBookHeaderView final : public CustomCollectionHeaderReusableView {
public:
    // The buttons start without titles or handlers; sectionHeaderView sets both each time a header
    // is taken for a section.
    EnemyBookHeaderView()
    {
        primarySectionButton = addNew<CustomButton>();
        secondarySectionButton = addNew<CustomButton>();
    }
};

std::string upperCase(std::string text)
{
    // The parameter is an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isProcedural(const Enemy& enemy)
{
    // This looks at the type alone and says nothing about the proceduralEnemy pointer, so code
    // that needs the details checks the pointer as well.
    return enemy.type == EnemyType::proceduralEnemy;
}

std::string purityWords(const ProceduralEnemy& procedural)
{
    // The purities' names start with a capital, before which the words helper puts a blank.
    auto words = camelCaseToWords(kit::rawValue(procedural.purity));
    // " Purebred" becomes "Purebred". If there were nothing but blanks, the search would give npos
    // and erase would clear the whole string.
    words.erase(0, words.find_first_not_of(' '));
    return words;
}

// The achievement for beating every enemy of the group, judged by its first enemy.
std::optional<Achievement> groupAchievement(const Enemy& first)
{
    switch (first.mapType) {
    case MapType::map1: return Achievement::firstMapKiller;
    case MapType::map2: return Achievement::secondMapKiller;
    // One map value covers several groups here, so the breed has to decide below.
    case MapType::mapInfinite: break;
    }
    if (!first.proceduralEnemy) return std::nullopt;
    const std::pair<BiomeType, Achievement> biomes[] = {
        {BiomeType::grasslands, Achievement::infiniteGrasslandKiller}, {BiomeType::snow, Achievement::infiniteSnowKiller},
        {BiomeType::desert, Achievement::infiniteDesertKiller},         {BiomeType::lava, Achievement::infiniteLavaKiller},
        {BiomeType::videvazuz, Achievement::infiniteVidevazuzKiller},
    };
    for (const auto& [biome, achievement] : biomes) {
        // An enemy carries a breed, so each biome is turned into its breed before the two are
        // compared. A breed that matches no row gives no achievement.
        if (biomeBreed(biome) == first.proceduralEnemy->breed) return achievement;
    }
    return std::nullopt;
}

std::int64_t defeatedCount(const std::vector<std::shared_ptr<Enemy>>& group)
{
    // Counts enemies, not victories: one beaten seven times adds 1.
    return std::count_if(group.begin(), group.end(), [](const auto& enemy) { return shownEncounterCounts(*enemy).killed > 0; });
}

}

EnemyBookViewController::EnemyBookViewController() = default;
EnemyBookViewController::~EnemyBookViewController() = default;

void EnemyBookViewController::viewDidLoad()
{
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    BackgroundImage::addBackgroundImage(*this);
    achievementFacade = std::make_unique<AchievementsFacade>(this);

    const auto bounds = view().bounds();
    headingLabel = view().addNew<CustomLabel>(kit::Rect::make(10, 0, bounds.width() - 20, headingHeight));
    headingLabel->numberOfLines = 0;
    headingLabel->textAlignment = kit::TextAlignment::center;
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    // On a page 800 high the grid starts at 80, right under the heading, and takes the other 720.
    collectionView = view().addNew<kit::CollectionView>(
        kit::Rect::make(0, headingHeight, bounds.width(), bounds.height() - headingHeight), layout);
    collectionView->registerCell<EnemyBookCell>(bookCellIdentifier);
    // sectionHeaderView asks for this same kind and identifier and relies on getting a header with
    // both buttons, so the two places must change together.
    collectionView->registerSupplementaryView(kit::CollectionView::elementKindSectionHeader,
                                              customCollectionHeaderReuseIdentifier,
                                              [] { return std::make_shared<EnemyBookHeaderView>(); });
    collectionView->dataSource = this;
    collectionView->delegate = this;
}

void EnemyBookViewController::viewWillAppear(bool)
{
    // The groups must be loaded first, because both the grid and the heading read them.
    loadEnemyGroups();
    collectionView->reloadData();
    updateHeading();
}

void EnemyBookViewController::viewDidAppear(bool)
{
    collectionView->flashScrollIndicators();
}

void EnemyBookViewController::loadEnemyGroups()
{
    const auto& generator = EnemyGenerator::shared();
    // The order here is the order of the sections, and so also of the "1 of 7" in the headers and
    // of the jumps between them. The lists hold shared pointers, so the book shows the generator's
    // own enemies, not copies of them. The stored open or closed choice goes by realm name, so
    // reordering the lists does not mix it up.
    enemyGroups = {generator.allMap1Enemies,
                   generator.allMap2Enemies,
                   generator.allProceduralGrasslandBiomeEnemies,
                   generator.allProceduralSnowBiomeEnemies,
                   generator.allProceduralDesertBiomeEnemies,
                   generator.allProceduralLavaBiomeEnemies,
                   generator.allProceduralVidevazuzBiomeEnemies};
    for (const auto& group : enemyGroups) {
        // Old counts are carried over before anything reads a count. This runs on each appearance,
        // so the migration has to bear being repeated.
        for (const auto& enemy : group) enemy->migrateLegacyEncounterCounts();
    }
    setTitle("Vandry Book");
}

void EnemyBookViewController::updateHeading()
{
    std::int64_t total = 0;
    std::int64_t defeated = 0;
    for (const auto& group : enemyGroups) {
        total += static_cast<std::int64_t>(group.size());
        // Groups with 12 of 20 and 3 of 15 beaten add up to 15 of 35.
        defeated += defeatedCount(group);
    }
    const auto totalText = std::to_string(total);
    const auto defeatedText = std::to_string(defeated);
    headingLabel->setText("Defeated " + defeatedText + " of " + totalText +
                          " Vandries.\nSelect Vandries for clues on\ndefeating them all!");
    headingLabel->font = FontConfig::boldFont();
    headingLabel->setAccessibilityLabel(
        "Here is a list of all " + totalText + " different enemies within Vandry Quest. You have defeated " + defeatedText +
        ". Your Quest is to defeat them all! Select a Vandry for more information about them.  Instructions: Headings may "
        "be repeated after a couple of seconds. This is required to make sure the screen reader moves to the correct "
        "section.");
    // The score is the number of different enemies beaten, and it is sent on each appearance, even
    // when it has not changed.
    GameCenterFacade::shared().reportScore(enemiesDefeatedLeaderboard, defeated);
}

std::string EnemyBookViewController::outlineImageName(const Enemy& enemy)
{
    // Later tests override earlier ones. A boss that is also a dragon gets the dragon outline, and
    // for a procedural enemy the purity has the last word: a mongrel goes back to the plain
    // outline even if it is a boss.
    std::string name = "iconOutline";
    if (enemy.isBoss()) name = "iconOutlineBoss";
    if (enemy.type == EnemyType::dragon) name = "iconOutlineDragon";
    if (isProcedural(enemy) && enemy.proceduralEnemy) {
        switch (enemy.proceduralEnemy->purity) {
        case EnemyPurity::Purebred: name = "iconOutlinePure"; break;
        case EnemyPurity::Crossbreed: name = "iconOutlineCross"; break;
        case EnemyPurity::Mongrel: name = "iconOutline"; break;
        }
    }
    return name;
}

EnemyBookViewController::EntryText EnemyBookViewController::entryText(const Enemy& enemy, std::size_t row)
{
    const auto counts = shownEncounterCounts(enemy);
    const auto& name = enemy.displayName;
    // A victory outranks a sighting: an enemy seen 5 times and beaten twice reads "defeated 2",
    // and the sightings are not mentioned.
    if (counts.killed > 0) {
        const auto killed = std::to_string(counts.killed);
        return {name + " (defeated " + killed + ")", name + " defeated " + killed + "."};
    }
    if (counts.seen > 0) {
        const auto seen = std::to_string(counts.seen);
        return {name + " (seen " + seen + ")", name + " seen " + seen + ", but not defeated."};
    }
    if (!isProcedural(enemy)) {
        // Rows count from 0 but readers from 1, so row 4 becomes "Enemy 5". The real name stays
        // hidden until the first sighting.
        const auto placeholder = realmName(enemy.mapType) + " Enemy " + std::to_string(row + 1);
        return {placeholder + " Undefeated", placeholder + " undefeated."};
    }
    // A procedural enemy without its details has no purity to name, so both texts stay empty.
    if (!enemy.proceduralEnemy) return {};
    const auto purity = purityWords(*enemy.proceduralEnemy);
    auto spoken = enemy.realmName() + " " + purity + " Undefeated.";
    // On screen, unmet enemies of one purity all read alike; the spoken number tells crossbreeds
    // and mongrels apart for someone who cannot see the grid.
    if (enemy.proceduralEnemy->purity != EnemyPurity::Purebred) spoken += " Mutation " + std::to_string(enemy.enemyIndex);
    return {purity + " Undefeated", spoken};
}

void EnemyBookViewController::configureCell(kit::CollectionViewCell& baseCell, kit::IndexPath indexPath)
{
    auto& cell = dynamic_cast<CustomCollectionViewCell&>(baseCell);
    // at() throws on a bad index, so the index path must belong to the groups as they are now
    // loaded.
    const auto& enemy = *enemyGroups.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.item()));
    const auto counts = shownEncounterCounts(enemy);
    const auto words = entryText(enemy, static_cast<std::size_t>(indexPath.item()));
    auto& picture = *cell.imageView;
    // Cells are reused, so each branch sets the picture, the shadow and the text colour again, or
    // a cell would keep the look of the enemy it showed before. The outline branch may leave the
    // shadow's colour alone, because an opacity of 0 hides it.
    if (counts.killed > 0 || counts.seen > 0) {
        if (auto image = enemy.image()) {
            picture.showImage(*image, kit::ContentMode::scaleAspectFit);
        } else {
            // Without this, a reused cell would go on showing another enemy's picture.
            picture.clearImage();
        }
        picture.layer.shadowOffset = {2, 2};
        if (counts.killed > 0) {
            picture.layer.shadowColor = kit::Color::black();
            picture.layer.shadowOpacity = 0.75;
            cell.label->textColor = ColorConfig::black();
        } else {
            picture.layer.shadowColor = kit::Color::purple();
            picture.layer.shadowOpacity = 1;
            cell.label->textColor = kit::Color::purple();
        }
    } else {
        picture.loadImage(outlineImageName(enemy), kit::ContentMode::scaleAspectFit);
        picture.layer.shadowOpacity = 0;
        picture.layer.shadowOffset = {0, 0};
        cell.label->textColor = kit::Color::lightGray();
    }
    cell.label->setText(words.text);
    cell.label->setAccessibilityLabel(words.accessibilityLabel);
}

int EnemyBookViewController::numberOfSections(kit::CollectionView&)
{
    return static_cast<int>(enemyGroups.size());
}

int EnemyBookViewController::numberOfItemsInSection(kit::CollectionView&, int section)
{
    // A collapsed section has no items but still counts as a section, so its header stays on the
    // page to open it again. The range is tested before isExpanded, whose key lookup throws for an
    // unknown section.
    if (section < 0 || static_cast<std::size_t>(section) >= enemyGroups.size() || !isExpanded(section)) return 0;
    return static_cast<int>(enemyGroups[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<kit::CollectionViewCell> EnemyBookViewController::cellForItemAt(kit::CollectionView& collection,
                                                                                kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell(bookCellIdentifier, indexPath);
    configureCell(*cell, indexPath);
    return cell;
}

std::shared_ptr<kit::CollectionReusableView> EnemyBookViewController::viewForSupplementaryElementOfKind(
    kit::CollectionView& collection, const std::string& kind, kit::IndexPath indexPath)
{
    if (kind != kit::CollectionView::elementKindSectionHeader) return nullptr;
    return sectionHeaderView(collection, indexPath);
}

std::shared_ptr<kit::CollectionReusableView> EnemyBookViewController::sectionHeaderView(kit::CollectionView& collection,
                                                                                        kit::IndexPath indexPath)
{
    auto header = std::dynamic_pointer_cast<CustomCollectionHeaderReusableView>(collection.dequeueReusableSupplementaryView(
        kit::CollectionView::elementKindSectionHeader, customCollectionHeaderReuseIdentifier, indexPath));
    const int section = indexPath.section;
    const int count = static_cast<int>(enemyGroups.size());
    header->tag = section;
    const auto& group = enemyGroups.at(static_cast<std::size_t>(section));
    // An empty group has no first enemy to name the section. It would also pass the test below as
    // 0 of 0 and seem complete.
    if (group.empty()) return header;
    const auto killed = defeatedCount(group);
    const auto size = static_cast<std::int64_t>(group.size());
    // The achievement is unlocked while the header is being built, so it is asked for again
    // whenever the header of a finished group is shown.
    if (killed == size && achievementFacade) {
        if (const auto achievement = groupAchievement(*group.front())) achievementFacade->unlockAchievement(*achievement);
    }
    const auto title = upperCase(group.front()->realmName()) + " (" + std::to_string(killed) + " of " + std::to_string(size) + ")";

    auto* primary = header->primarySectionButton;
    primary->tag = section;
    primary->setTitle("  " + title);
    // Sections count from 0: with seven groups, section 0 says "1 of 7" and offers the next one,
    // while for section 6 the sum 6 + 1 is no longer below 7, so it offers the top.
    const auto jump = section + 1 < count
                          ? std::to_string(section + 1) + " of " + std::to_string(count) + ". Select for next section."
                          : std::string("Select for top section.");
    primary->setAccessibilityLabel(title + " section, " + jump);
    primary->setAccessibilityTraits(kit::AccessibilityTraits::header);
    primary->onTap = [this, primary] { headerPrimaryButtonPressed(*primary); };

    auto* secondary = header->secondarySectionButton;
    // toggleSection learns its section from this tag alone, so it must be set anew whenever a
    // header is reused.
    secondary->tag = section;
    updateExpandButtonTitle(*secondary, section);
    secondary->titleColor = DayNightFacade().isNight() ? kit::Color::black() : Player::shared().customisation->bannerColor;
    secondary->onTap = [this, secondary] { toggleSection(*secondary); };
    return header;
}

void EnemyBookViewController::updateExpandButtonTitle(kit::Button& button, int section)
{
    button.setTitle(isExpanded(section) ? "Collapse section" : "Expand section");
}

void EnemyBookViewController::headerPrimaryButtonPressed(kit::View& sender)
{
    CollectionViewVoiceOverHelper::jumpToNextSection(sender, *collectionView, jumpDelay);
}

void EnemyBookViewController::toggleSection(kit::Button& sender)
{
    const auto section = static_cast<int>(sender.tag);
    // The tag is checked first because building the key for an unknown section would throw.
    if (section < 0 || static_cast<std::size_t>(section) >= enemyGroups.size()) return;
    // The new state is stored before the title and the grid are refreshed, since both read it back
    // through isExpanded and would otherwise show the old one.
    UserDefaultsFacade::setBool(expandedStateKey(section), !isExpanded(section));
    updateExpandButtonTitle(sender, section);
    collectionView->reloadData();
}

std::string EnemyBookViewController::expandedStateKey(int section) const
{
    const auto& group = enemyGroups.at(static_cast<std::size_t>(section));
    // The key is the realm name followed by the suffix, so two groups with the same realm name
    // would open and close together. Changing either part loses the player's stored choices.
    return (group.empty() ? std::string() : group.front()->realmName()) + expandedKeySuffix;
}

bool EnemyBookViewController::isExpanded(int section) const
{
    // A section the player has never toggled has no stored value and starts open.
    return UserDefaultsFacade::boolValue(expandedStateKey(section), true);
}

void EnemyBookViewController::didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath)
{
    collection.deselectItem(indexPath, false);
    showPopupForItem(indexPath);
}

void EnemyBookViewController::showPopupForItem(kit::IndexPath indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.item());
    // The section is checked before it is used to index the groups. A negative index turns into a
    // huge number in the casts above and is turned away here too.
    if (!pagePresenter || section >= enemyGroups.size() || row >= enemyGroups[section].size()) return;
    // The pop-up gets a weak reference, so it does not keep this page alive.
    showEnemyPopup(kit::weakRef(this), enemyGroups[section][row], *pagePresenter);
}

void EnemyBookViewController::enemyPopupClosed(EnemyPopupViewController&)
{
    // Only the grid is refreshed here; the groups and the heading wait for the next appearance.
    collectionView->reloadData();
}

std::optional<kit::Size> EnemyBookViewController::sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&,
                                                                 kit::IndexPath)
{
    // Sizes three cells to a row. On a page 400 wide each gets 360 / 3 - 1 = 119 and is 178.5
    // high. Three take 357 and the side insets 20, which leaves 23 for the two gaps between them.
    const double width = (view().bounds().width() - 40) / 3 - 1;
    return kit::Size{width, 1.5 * width};
}

std::optional<kit::EdgeInsets> EnemyBookViewController::insetForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&, int)
{
    // The left and right insets are part of the 40 taken off in sizeForItemAt, so a larger inset
    // leaves less room for three cells in a row.
    return kit::EdgeInsets{sectionInset, sectionInset, sectionInset, sectionInset};
}

std::optional<double> EnemyBookViewController::minimumLineSpacingForSectionAt(kit::CollectionView&,
                                                                              kit::CollectionViewLayout&, int)
{
    return 10;
}

std::optional<kit::Size> EnemyBookViewController::referenceSizeForHeaderInSection(kit::CollectionView& collection,
                                                                                  kit::CollectionViewLayout&, int)
{
    // Each section gets the same header height, even a collapsed one, whose button must stay in
    // reach.
    return kit::Size{collection.frame().size.width, bookHeaderHeight};
}

}
