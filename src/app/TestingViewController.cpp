/*
 * Puts a table of debug actions and a few direct buttons over the running game. viewDidLoad copies
 * the action lists from sections() into allDebugTypes, the table methods read that copy, and a
 * tapped row goes through didSelectRowAt to runDebugAction. From there the work is done on shared
 * state: the player's inventory, stats and location, the stored flags and the encounter records.
 * Game stages go through runStage, which calls itself for the earlier stage before adding its own
 * part. Actions that lead to another page must find the navigation stack before they close the
 * menu.
 */
#include "app/TestingViewController.hpp"

#include "activities/pages/DrinkViewController.hpp"
#include "app/ReleaseNotesViewController.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyResources.hpp"
#include "core/AppTestSettings.hpp"
#include "core/DayNightFacade.hpp"
#include "core/DeveloperAccess.hpp"
#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/ItemFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Application.hpp"
#include "kit/EnumTable.hpp"
#include "kit/Haptics.hpp"
#include "kit/NavigationController.hpp"
#include "kit/SegmentedControl.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Window.hpp"
#include "online/Achievement.hpp"
#include "online/AchievementsFacade.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/SoundSettings.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerInfiniteLocation.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarnix {
namespace {

using D = DebugType;

// The case names, in case order.
constexpr std::array<std::string_view, 62> debugTypeNames = {
    "resetGame", "showNextEvent",
    "addAllItems", "addQualityItem", "addResources1000", "add1PlayerLevel", "add5PlayerLevels", "addXp490",
    "addXp1000", "addXp100000", "addGems1000", "add1000DeadSharks", "add1000DeadDragons",
    "emptyAllPowerfulEnchantsCharges", "addx10GatherRates", "addCoins100000", "addAllAchievementCrystals",
    "addCoins1000", "addJournalEntries1000000", "addBoots", "addMap", "addMount", "addDragon", "addRaft",
    "addMillions",
    "unlockMagicTab", "unlockBossKilled", "unlockBossesKilled", "unlockTriBossesKilled",
    "grassBiomeDonkey", "grassBiomeWoodenWeaponry", "setupStartSnowBiome", "setupStartDesertBiome",
    "setupStartTheBeyond", "setupFinishedLavaBiome",
    "fightDragon", "fightSoldier",
    "statsAllMax", "statsWater0", "statsFood0", "statsHealth5", "statsStamina0", "statsInvincible", "statsStrongMan",
    "travelToForest", "travelToPort1", "travelToPortal", "travelToMap2", "travelToSnowBiome", "travelToDesertBiome",
    "travelToTower1", "travelToTower2", "travelToTower3", "travelToShrineB", "travelToShrineE", "travelToVillageA",
    "travelToVillageB", "travelToVillageC", "travelToVillageD", "travelToVillageE", "travelToInfiniteVidevazuz",
    "gamesMaster",
};
// debugTypeName uses the enum value as an index into this list, so a new case needs its name at
// the same position. The assertion ties the length to gamesMaster, which therefore has to stay the
// last case with the value 61; the order itself is not checked here.
static_assert(debugTypeNames.size() == static_cast<std::size_t>(D::gamesMaster) + 1, "one name a case");

// The list is built on the first call and then shared by reference. Its order is the order on
// screen: viewDidLoad copies the action lists while titleForHeaderInSection reads the titles here
// by the same index, so the two have to stay in step.
const std::vector<std::pair<const char*, std::vector<DebugType>>>& sections()
{
    static const std::vector<std::pair<const char*, std::vector<DebugType>>> all = {
        {"General", {D::resetGame, D::showNextEvent, D::gamesMaster}},
        {"Add",
         {D::addAllItems, D::addQualityItem, D::addResources1000, D::add1PlayerLevel, D::add5PlayerLevels,
          D::addXp490, D::addXp1000, D::addXp100000, D::addGems1000, D::add1000DeadSharks, D::add1000DeadDragons,
          D::emptyAllPowerfulEnchantsCharges, D::addx10GatherRates, D::addCoins100000, D::addAllAchievementCrystals,
          D::addCoins1000, D::addJournalEntries1000000, D::addBoots, D::addMap, D::addMount, D::addDragon,
          D::addRaft, D::addMillions}},
        {"Unlocks", {D::unlockMagicTab, D::unlockBossKilled, D::unlockBossesKilled, D::unlockTriBossesKilled}},
        {"Game Stage",
         {D::grassBiomeDonkey, D::grassBiomeWoodenWeaponry, D::setupStartSnowBiome, D::setupStartDesertBiome,
          D::setupStartTheBeyond, D::setupFinishedLavaBiome}},
        {"Fights", {D::fightDragon, D::fightSoldier}},
        {"Stats",
         {D::statsAllMax, D::statsWater0, D::statsFood0, D::statsHealth5, D::statsStamina0, D::statsInvincible,
          D::statsStrongMan}},
        {"Travel",
         {D::travelToForest, D::travelToPort1, D::travelToPortal, D::travelToMap2, D::travelToSnowBiome,
          D::travelToDesertBiome, D::travelToTower1, D::travelToTower2, D::travelToTower3, D::travelToShrineB,
          D::travelToShrineE, D::travelToVillageA, D::travelToVillageB, D::travelToVillageC, D::travelToVillageD,
          D::travelToVillageE, D::travelToInfiniteVidevazuz}},
    };
    return all;
}

struct TravelSquare {
    DebugType type;
    std::int64_t column;
    std::int64_t row;
    std::int64_t mapIndex;
};

// Destinations for the default branch of runDebugAction, given as column, row and map index.
// Choosing travelToPort1, for example, sets column 14 and row 28 on map index 0. The last entry
// uses map index 2 and needs a generated map before the player is put there.
constexpr TravelSquare travelSquares[] = {
    {D::travelToForest, 19, 8, 0},      {D::travelToPort1, 14, 28, 0},     {D::travelToPortal, 6, 38, 0},
    {D::travelToMap2, 17, 38, 1},       {D::travelToSnowBiome, 40, 10, 0}, {D::travelToDesertBiome, 38, 37, 0},
    {D::travelToTower1, 26, 22, 0},     {D::travelToTower2, 42, 7, 0},     {D::travelToTower3, 38, 38, 0},
    {D::travelToShrineB, 13, 15, 0},    {D::travelToShrineE, 30, 38, 0},   {D::travelToVillageA, 13, 12, 0},
    {D::travelToVillageB, 13, 21, 0},   {D::travelToVillageC, 23, 21, 0},  {D::travelToVillageD, 38, 12, 0},
    {D::travelToVillageE, 24, 40, 0},   {D::travelToInfiniteVidevazuz, 4, 4, 2},
};

// A target for the number held, not an amount to add: the crystal action stops once the inventory
// reaches it.
constexpr std::int64_t crystalsForEveryAchievement = numberOfAchievements;
constexpr int recordedKills = 1000;
constexpr int journalLines = 10000;   // not the million of the row's name: a million lines stall the game

// Plain range comparisons accept ASCII digits alone and also work for negative char values, which
// std::isdigit may not be given without a cast. isLetter follows the same approach.
bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool isLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// An action's name in words with its numbers set apart, so that "addResources1000" is heard
// "Add Resources 1000" and "addx10GatherRates" "Add x10 Gather Rates".
std::string menuWords(std::string_view rawValue)
{
    const auto words = camelCaseToWords(rawValue);
    std::string spaced;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const char character = words[index];
        if (index > 0) {
            const char previous = words[index - 1];
            // Neighbours are read from words, not from spaced, so spaces already inserted do not
            // shift the indexes. In "Addx10" the x follows a letter and precedes a digit, so a
            // space goes before it; the 1 then counts as part of the multiplier and stays joined,
            // giving "Add x10". In "Water0" there is no x, and the plain change from letter to
            // digit gives "Water 0".
            const bool startsMultiplier = character == 'x' && index + 1 < words.size() && isDigit(words[index + 1]);
            const bool afterMultiplier = previous == 'x' && index >= 2 && isLetter(words[index - 2]) && isDigit(character);
            if (startsMultiplier && isLetter(previous)) {
                spaced += ' ';
            } else if (!afterMultiplier && ((isDigit(character) && isLetter(previous)) ||
                                            (isLetter(character) && isDigit(previous)))) {
                spaced += ' ';
            }
        }
        spaced += character;
    }
    return spaced;
}

// Looked up through the shared player on each call instead of being kept, so code running after
// Player::reset() works on whatever inventory the player then has. stats() does the same. Both
// dereference without a check, so a player with these parts must be installed first.
PlayerInventory& inventory()
{
    return *Player::shared().inventory;
}

Stats& stats()
{
    return *Player::shared().stats;
}

// A new item of the family's kind with that raw value; none for a kind no longer handed out.
std::shared_ptr<Item> makeItem(ItemFamily family, std::string_view itemId)
{
    // The whole family is produced and one entry picked from it. The caller may change that entry
    // before handing it over, as the quality sword action does.
    for (auto& item : ItemFacade::allItemsOfFamily(family)) {
        if (item->itemId == itemId) return item;
    }
    return nullptr;
}

// An identifier that the family does not contain adds nothing and raises no error, so a mistyped
// name in a stage shows up merely as a missing item.
void give(ItemFamily family, std::string_view itemId, std::int64_t count = 1)
{
    if (auto item = makeItem(family, itemId)) inventory().addItem(item, count);
}

void giveAll(ItemFamily family, std::initializer_list<std::string_view> itemIds)
{
    for (const auto itemId : itemIds) give(family, itemId);
}

std::int64_t crystalsHeld()
{
    // This crystal is just a pattern for ownedCount to match against and is not added to the
    // inventory.
    const SpecialItem crystal(SpecialItemType::achievement, 1);
    return inventory().ownedCount(crystal);
}

void addEveryResourceAndFood(std::int64_t count)
{
    for (const auto family : {ItemFamily::resources, ItemFamily::food}) {
        for (auto& item : ItemFacade::allItemsOfFamily(family)) inventory().addItem(item, count);
    }
}

// The current value comes from the caller because the key is not read here. Key and value must
// therefore belong to the same setting, or one switch would be set from the state of another.
void toggle(std::string_view key, bool current)
{
    UserDefaultsFacade::setBool(std::string(key), !current);
}

void recordKills(const Enemy& enemy)
{
    for (int kill = 0; kill < recordedKills; ++kill) {
        enemy.migrateLegacyEncounterCounts();
        auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy.enemyId);
        ++encounter->killedCount;
        // Keeps the seen count from falling below the killed count. With 5 seen and 4 killed, the
        // first pass gives 5 and 5, the second raises both to 6, and from then on they climb
        // together.
        encounter->seenCount = std::max(encounter->seenCount, encounter->killedCount);
        EnemyEncountersStore::save();
    }
    // Runs once after the loop, when the full number of kills has been saved, so the unlocks are
    // worked out from the final count.
    MapQueries::shared().applyKillUnlocks();
}

void addJournalLines()
{
    EnemyResources resources;
    for (int line = 0; line < journalLines; ++line) {
        const Enemy dragon(EnemyType::dragon, MapType::map2, false);
        // The loot is only written into the line; nothing reaches the inventory.
        auto loot = resources.lootItems(dragon, true, EventType::none);
        Player::shared().journal->addEntryWithGains("You beat the " + dragon.displayName + " after X rounds.",
                                                     ActionType::hunt, std::vector<StatImpact>{{StatType::stamina, 5}},
                                                     loot);
    }
}

void emptyMostPowerfulEnchantments()
{
    for (const auto type : kit::allCases<EnchantmentItemType>()) {
        std::vector<std::shared_ptr<EnchantmentItem>> charged;
        for (const auto& item : inventory().itemsOfFamily(ItemFamily::enchantments)) {
            auto ring = std::dynamic_pointer_cast<EnchantmentItem>(item);
            // Rings without a charge are left out before sorting, so the front one has something
            // to lose. Without this an already empty ring could be chosen and the action would
            // change nothing for that type.
            if (ring && ring->enchantmentItemType() == type && ring->charges >= 1) charged.push_back(ring);
        }
        if (charged.empty()) continue;
        sortEnchantmentsByPower(charged);
        // One ring is emptied for each enchantment type that has a charged one; the others of that
        // type keep their charges. The cast shares the object with the list entry, so the change
        // is made to that ring and not to a copy.
        charged.front()->charges = 0;
    }
}

// Read afresh at each press, so a changed sound setting counts at once while the menu stays open.
bool vibrationOn()
{
    return UserDefaultsFacade::boolValue(SoundSettings::vibrationOnOffKey, SoundSettings::vibrationOnDefault);
}

}

std::string debugTypeName(DebugType type)
{
    // at() throws std::out_of_range for a value beyond the last name, where plain indexing would
    // read past the array.
    return std::string(debugTypeNames.at(static_cast<std::size_t>(type)));
}

void TestingHelper::addAllItems()
{
    using F = ItemFamily;
    for (const auto family : {F::armour, F::clothing, F::commodities, F::enchantments, F::food, F::home, F::magic,
                              F::mounts, F::potions, F::resources, F::stories, F::special, F::tames, F::transport,
                              F::utilities, F::weapons}) {
        for (auto& item : ItemFacade::allItemsOfFamily(family)) {
            // These two identifiers are skipped whichever family they turn up in. Coins have rows
            // of their own that add them in chosen amounts.
            if (item->itemId == "enchantment1" || item->itemId == "coin") continue;
            inventory().addItem(item, 1);
        }
    }
    // The craft tab flag is set here, while the map tab flag is set by the menu row after this
    // call. Code that calls this helper directly gets the first flag and not the second.
    UserDefaultsFacade::setBool(craftTabUnlockedKey, true);
}

TestingViewController::TestingViewController() = default;
// Defined in this source, where AchievementsFacade is a complete type, as destroying it through
// the std::unique_ptr requires.
TestingViewController::~TestingViewController() = default;

void TestingViewController::viewDidLoad()
{
    setTitle("Developer Menu");
    BackgroundImage::addBackgroundImage(*this);
    std::vector<std::vector<DebugType>> rows;
    // The titles stay behind in sections(); rows keeps the action lists in the same order. Until
    // this copy is stored the table methods report no sections and no rows.
    for (const auto& section : sections()) rows.push_back(section.second);
    allDebugTypes = std::move(rows);
    // runStage unlocks achievements through this object without checking it, so no stage can run
    // before the view has loaded.
    achievementFacade = std::make_unique<AchievementsFacade>(this);

    // The width is read once and the frames are fixed from it. From the top come the title from 0
    // to 30, the buttons from 30 to 160, the day and night control from 165 to 195, and the table
    // from 200 down. Making one part taller means moving those below it.
    const double width = view().bounds().width();
    titleLabel = view().addNew<CustomLabel>(kit::Rect::make(16, 0, width - 32, 30));
    titleLabel->hidden = true;   // until an action has run, it has nothing to say
    auto* buttons = view().addNew<kit::View>(kit::Rect::make(0, 30, width, 130));
    const auto addButton = [buttons](const char* title, int index, std::function<void()> action) {
        auto* button = buttons->addNew<CustomButton>(
            kit::Rect::make(8 + (index % 3) * 120, (index / 3) * 32, 115, 30));
        button->configure(false, std::nullopt, title, false);
        button->onTap = std::move(action);
    };
    addButton("Close", 0, [this] { closeViewButtonPressed(); });
    addButton("Strong vibration", 1, [this] { strongVibrateButtonPressed(); });
    addButton("Heavy vibration", 2, [this] { mediumVibrateButtonPressed(); });
    addButton("Weak vibration", 3, [this] { weakVibrateButtonPressed(); });
    addButton("Stamina 0", 4, [this] { zeroStaminaButtonPressed(); });
    addButton("Water 0", 5, [this] { zeroWaterButtonPressed(); });
    addButton("Health max", 6, [this] { healthMaxButtonPressed(); });
    addButton("Drink boosted", 7, [this] { showDrinkViewButtonPressed(true); });
    addButton("Drink not boosted", 8, [this] { showDrinkViewButtonPressed(false); });
    dayNightSegmentedControl = view().addNew<kit::SegmentedControl>(
        std::vector<std::string>{"Follow the clock", "Always day", "Always night"});
    dayNightSegmentedControl->setFrame(kit::Rect::make(16, 165, width - 32, 30));
    dayNightSegmentedControl->setAccessibilityLabel(std::string("Time of day"));
    // The cycle type's number doubles as the segment index, so the three titles must keep the
    // order of the enum values. The selection is made while no handler is attached, so showing the
    // stored choice does not write it back.
    dayNightSegmentedControl->setSelectedSegmentIndex(static_cast<int>(DayNightFacade().cycleType()));
    dayNightSegmentedControl->onValueChanged = [this] { timeOfDaySegControlSelected(); };

    tableView = view().addNew<kit::TableView>(
        kit::Rect::make(0, 200, width, view().bounds().height() - 200));
    // cellForRowAt asks for cells under this same name, so registration comes before the table is
    // given its data source.
    tableView->registerCell<kit::TableViewCell>("Cell");
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
    // Opening the menu is enough to set this flag; no row has to be chosen.
    UserDefaultsFacade::setBool("playerReadVazuzaravIntroKey", true);
}

int TestingViewController::numberOfSections(kit::TableView&)
{
    return allDebugTypes ? static_cast<int>(allDebugTypes->size()) : 0;
}

int TestingViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    if (!allDebugTypes || section < 0 || section >= static_cast<int>(allDebugTypes->size())) return 0;
    return static_cast<int>((*allDebugTypes)[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> TestingViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    // Checked against sections() and not allDebugTypes, because the titles are read from there. An
    // index outside the list gets no header.
    if (section < 0 || section >= static_cast<int>(sections().size())) return std::nullopt;
    return sections()[static_cast<std::size_t>(section)].first;
}

std::shared_ptr<kit::TableViewCell> TestingViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<kit::TableViewCell>("Cell", indexPath);
    // Both indexes are used unchecked, which relies on the table asking just for rows within the
    // counts returned by the two methods above.
    const auto type = (*allDebugTypes)[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
    cell->textLabel()->setText(menuWords(debugTypeName(type)));
    // These four actions are switches, and the mark shows their present state. A new switch needs
    // a case here and another in the reload list of didSelectRowAt, or its mark would be missing
    // or out of date.
    bool checked = false;
    switch (type) {
    case D::statsInvincible: checked = AppTestSettings::isStatsInvincibleOn(); break;
    case D::statsStrongMan: checked = AppTestSettings::isStatsStrongManOn(); break;
    case D::addx10GatherRates: checked = AppTestSettings::isPlayerGatherRatesX10(); break;
    case D::showNextEvent: checked = AppTestSettings::isEventForced(); break;
    default: break;
    }
    // Written in both cases because cells are reused: a cell that last showed a switched-on row
    // would otherwise carry its mark to an ordinary action.
    cell->accessoryType = checked ? kit::TableViewCellAccessoryType::checkmark : kit::TableViewCellAccessoryType::none;
    return cell;
}

void TestingViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
    if (!allDebugTypes || indexPath.section < 0 || indexPath.section >= static_cast<int>(allDebugTypes->size())) return;
    const auto& rows = (*allDebugTypes)[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    const auto type = rows[static_cast<std::size_t>(indexPath.row)];
    runDebugAction(type);
    // A reload asks for the cells again and so refreshes the marks. The four switches need it, and
    // so does resetGame, since it clears user defaults and the switches are written there. Other
    // rows have no mark to refresh.
    switch (type) {
    case D::addx10GatherRates:
    case D::resetGame:
    case D::showNextEvent:
    case D::statsInvincible:
    case D::statsStrongMan: table.reloadData(); break;
    default: break;
    }
}

// Finds the game's stack behind the menu: first that of the page which presented the menu, then
// the first tab of the key window. Returns null when neither leads to a navigation controller. The
// first route depends on the menu still being presented, so callers ask before closeMenu().
kit::NavigationController* TestingViewController::mainNavigationController()
{
    if (auto* presenter = presentingViewController()) {
        if (auto* stack = presenter->navigationController()) return stack;
    }
    auto* window = kit::Application::shared().keyWindow();
    auto* tabs = window ? dynamic_cast<kit::TabBarController*>(window->rootViewController()) : nullptr;
    if (!tabs || tabs->viewControllers().empty()) return nullptr;
    return dynamic_cast<kit::NavigationController*>(tabs->viewControllers().front().get());
}

void TestingViewController::closeMenu()
{
    // A menu that was not presented stays where it is, since there is nothing to dismiss.
    if (presentingViewController()) dismiss(true);
}

// Sets the three coordinates as given. The caller has to supply a square that exists on that map,
// and for the infinite map has to generate it beforehand.
void TestingViewController::travelTo(std::int64_t column, std::int64_t row, std::int64_t mapIndex)
{
    auto& location = *Player::shared().location;
    location.columnIndex = column;
    location.rowIndex = row;
    location.mapIndex = mapIndex;
}

void TestingViewController::runStage(DebugType stage)
{
    // Goes through the achievements facade, unlike the boss rows of runDebugAction, which set the
    // stored flags alone.
    const auto unlock = [this](std::initializer_list<Achievement> achievements) {
        for (const auto achievement : achievements) achievementFacade->unlockAchievement(achievement);
    };
    using F = ItemFamily;
    using A = Achievement;
    // Each stage builds on the one before, from a wiped game.
    if (stage == D::grassBiomeDonkey) {
        // The wipe must come first, because anything granted earlier would be lost with it. Later
        // stages reach this point through their chain of calls before they add anything, so they
        // too begin from an empty game.
        Player::clearUserDefaults();
        Player::shared().reset();
        EnemyEncountersStore::clearAll();
        stats().addXp(200);
        unlock({A::installer, A::hunter, A::gorger, A::crafter, A::traveller, A::rider});
        for (const char* key : {inventoryTabUnlockedKey, mapTabUnlockedKey, craftTabUnlockedKey}) {
            UserDefaultsFacade::setBool(key, true);
        }
        give(F::utilities, "map");
        give(F::weapons, "bow");
        give(F::mounts, "landMount1");
        give(F::food, "berry", 200);
        give(F::clothing, "boots");
        stats().replenishAll();
        return;
    }
    if (stage == D::grassBiomeWoodenWeaponry) {
        // The earlier stage runs in full before this one adds to it, and experience adds up along
        // the chain: 200 from the first stage and 800 here make 1000, the snow stage brings it to
        // 1800 and the desert stage to 2500.
        runStage(D::grassBiomeDonkey);
        stats().addXp(800);
        unlock({A::trader});
        giveAll(F::utilities, {"sleepingBag", "skinningTool", "pickaxeB"});
        give(F::weapons, "bowB");
        give(F::clothing, "cloak");
        giveAll(F::weapons, {"sword", "hammer", "staff"});
        give(F::armour, "shield");
        give(F::food, "meat", 250);
        stats().replenishAll();
        return;
    }
    if (stage == D::setupStartSnowBiome) {
        runStage(D::grassBiomeWoodenWeaponry);
        stats().addXp(800);
        unlock({A::sailor, A::bossKiller, A::wizard, A::fisher});
        UserDefaultsFacade::setBool(magicTabUnlockedKey, true);
        travelTo(42, 7, 0);
        give(F::clothing, "bootsB");
        give(F::weapons, "bowB");
        give(F::clothing, "cloakB");
        giveAll(F::weapons, {"swordB", "hammerB", "staffB"});
        give(F::armour, "shieldB");
        give(F::transport, "raftB");
        give(F::magic, "staminaBonus");
        give(F::utilities, "fishingRod");
        give(F::food, "sushi", 500);
        give(F::food, "sashimi", 500);
        give(F::magic, "heatSource");
        give(F::special, "clanSkill1");
        stats().replenishAll();
        return;
    }
    if (stage == D::setupStartDesertBiome) {
        runStage(D::setupStartSnowBiome);
        stats().addXp(700);
        unlock({A::bossesKiller});
        give(F::weapons, "bowC");
        give(F::clothing, "cloakC");
        giveAll(F::weapons, {"swordC", "hammerC", "staffC"});
        give(F::armour, "shieldC");
        give(F::mounts, "landMount2");
        giveAll(F::magic, {"staminaBonusB", "coolSource"});
        stats().replenishAll();
        // Comes after the recursive call, so it replaces the square set by the snow stage. In the
        // same way the stage for The Beyond moves the player on to map index 1, and the last stage
        // leaves them there.
        travelTo(38, 38, 0);
        return;
    }
    if (stage == D::setupStartTheBeyond) {
        runStage(D::setupStartDesertBiome);
        unlock({A::triBossKiller});
        give(F::weapons, "bowD");
        give(F::clothing, "cloakD");
        giveAll(F::weapons, {"swordD", "hammerD", "staffD"});
        give(F::armour, "shieldD");
        give(F::mounts, "landMount3");
        give(F::magic, "staminaBonusB");
        stats().replenishAll();
        travelTo(17, 38, 1);
        return;
    }
    // There is no test for the last stage: whatever was not matched above ends up here. A new
    // stage needs its own branch before this point, or it would run as setupFinishedLavaBiome.
    runStage(D::setupStartTheBeyond);
    unlock({A::quadBossKiller});
    give(F::weapons, "bowE");
    give(F::clothing, "cloakE");
    giveAll(F::weapons, {"swordE", "hammerE", "staffE"});
    give(F::armour, "shieldE");
    give(F::mounts, "landMount4");
    give(F::transport, "raftC");
    stats().replenishAll();
    unlock({A::alchemist});
}

void TestingViewController::runDebugAction(DebugType type)
{
    using F = ItemFamily;
    switch (type) {
    case D::resetGame:
        Player::clearUserDefaults();
        Player::shared().reset();
        break;
    case D::showNextEvent: toggle(AppTestSettings::isEventForcedKey, AppTestSettings::isEventForced()); break;
    case D::addAllItems:
        TestingHelper::addAllItems();
        UserDefaultsFacade::setBool(mapTabUnlockedKey, true);
        break;
    case D::addQualityItem:
        if (auto sword = makeItem(F::weapons, "swordF")) {
            // Set before the sword is added, so it enters the inventory with this quality. The
            // draw is raised by 101: a draw of 0 gives 101 and one of 40 gives 141.
            sword->quality = randomInt(100) + 101;
            inventory().addItem(sword, 1);
        }
        break;
    case D::addResources1000: addEveryResourceAndFood(1000); break;
    case D::add1PlayerLevel: stats().addLevels(1); break;
    case D::add5PlayerLevels: stats().addLevels(5); break;
    case D::addXp490: stats().addXp(490); break;
    case D::addXp1000: stats().addXp(1000); break;
    case D::addXp100000: stats().addXp(100000); break;
    case D::addGems1000: give(F::special, "gem", 1000); break;
    case D::add1000DeadSharks: recordKills(Enemy(EnemyType::shark, MapType::map2, false)); break;
    case D::add1000DeadDragons: recordKills(Enemy(EnemyType::dragon, MapType::map1, false)); break;
    case D::emptyAllPowerfulEnchantsCharges: emptyMostPowerfulEnchantments(); break;
    case D::addx10GatherRates:
        toggle(AppTestSettings::isPlayerGatherRatesX10Key, AppTestSettings::isPlayerGatherRatesX10());
        break;
    case D::addCoins100000: give(F::special, "coin", 100000); break;
    // Tops up one crystal at a time and counts again after each. A player two short gets two, and
    // one who already has enough gets none. The loop ends because each gift raises the count, so
    // the "achievement" item must remain available in its family.
    case D::addAllAchievementCrystals:
        while (crystalsHeld() < crystalsForEveryAchievement) give(F::special, "achievement");
        break;
    case D::addCoins1000: give(F::special, "coin", 1000); break;
    case D::addJournalEntries1000000: addJournalLines(); break;
    case D::addBoots: give(F::clothing, "boots"); break;
    case D::addMap: give(F::utilities, "map"); break;
    case D::addMount: give(F::mounts, "landMount1"); break;
    case D::addDragon: give(F::mounts, "dragonMount"); break;
    case D::addRaft: give(F::transport, "raft"); break;
    case D::addMillions:
        addEveryResourceAndFood(10000000);
        give(F::special, "coin", 10000000);
        break;
    case D::unlockMagicTab: UserDefaultsFacade::setBool(magicTabUnlockedKey, true); break;
    // The achievements' identifiers double as their flags; no achievement is reported.
    case D::unlockBossKilled: UserDefaultsFacade::setBool("bossKiller", true); break;
    case D::unlockBossesKilled: UserDefaultsFacade::setBool("bossesKiller", true); break;
    case D::unlockTriBossesKilled: UserDefaultsFacade::setBool("triBossKiller", true); break;
    // Every stage runs the first, which closes the menu.
    case D::grassBiomeDonkey:
    case D::grassBiomeWoodenWeaponry:
    case D::setupStartSnowBiome:
    case D::setupStartDesertBiome:
    case D::setupStartTheBeyond:
    case D::setupFinishedLavaBiome:
        // runStage leaves the menu open, so however many earlier stages it goes through, the menu
        // is closed once, here.
        runStage(type);
        closeMenu();
        break;
    case D::fightDragon: {
        // The stack is fetched before the menu closes because the search starts from the
        // presenting page. The fight is then shown on the game's own stack and not on the menu's.
        // The soldier fight follows the same order.
        auto* stack = mainNavigationController();
        closeMenu();
        PagePresenter(stack).showDragonFight();
        break;
    }
    case D::fightSoldier: {
        auto* stack = mainNavigationController();
        closeMenu();
        PagePresenter(stack).showEnemyFight(std::make_shared<Enemy>(EnemyType::soldier, MapType::map1, false), false, {});
        break;
    }
    case D::statsAllMax: stats().replenishAll(); break;
    case D::statsWater0: stats().water->setValue(0); break;
    case D::statsFood0: stats().food->setValue(0); break;
    case D::statsHealth5:
        // Going to zero first makes the outcome independent of the old value: a health of 80
        // becomes 0 and is then changed by 5.
        stats().health->setValue(0);
        stats().health->changeValue(5);
        break;
    case D::statsStamina0: stats().stamina->setValue(0); break;
    case D::statsInvincible: toggle(AppTestSettings::isStatsInvincibleOnKey, AppTestSettings::isStatsInvincibleOn()); break;
    case D::statsStrongMan: toggle(AppTestSettings::isStatsStrongManOnKey, AppTestSettings::isStatsStrongManOn()); break;
    case D::gamesMaster:
        // Uses the menu's own navigation controller, so the page opens on top of the menu and the
        // menu stays open beneath it. Without such a controller the row does nothing.
        if (auto* stack = navigationController()) {
            stack->pushViewController(kit::Storyboard(GamesMasterViewController::storyboardName)
                                          .instantiate(GamesMasterViewController::storyboardIdentifier),
                                      true);
        }
        break;
    // Travel rows have no cases of their own and are found by type in travelSquares. A type with
    // neither a case nor an entry there changes nothing in the game, though its name still appears
    // in the title.
    default:
        for (const auto& square : travelSquares) {
            if (square.type != type) continue;
            if (type == D::travelToInfiniteVidevazuz) {
                auto& location = *Player::shared().location;
                // An existing infinite location is kept and its map generated again on each visit.
                // This happens before travelTo, so the map is in place when the player's index
                // points to it.
                if (!location.infiniteLocation) location.infiniteLocation = std::make_shared<PlayerInfiniteLocation>();
                location.infiniteLocation->generateMap(BiomeType::videvazuz);
            }
            travelTo(square.column, square.row, square.mapIndex);
            closeMenu();
        }
        break;
    }
    if (type == D::gamesMaster) return;   // a page of its own, not an action on the game
    titleLabel->setText(menuWords(debugTypeName(type)));
    titleLabel->hidden = false;
}

void TestingViewController::closeViewButtonPressed()
{
    closeMenu();
}

void TestingViewController::strongVibrateButtonPressed()
{
    if (vibrationOn()) kit::Haptics::playSystemSound(1521);
}

// Serves the button titled "Heavy vibration" and asks for the heavy impact style.
void TestingViewController::mediumVibrateButtonPressed()
{
    if (vibrationOn()) kit::Haptics::impact(kit::ImpactStyle::heavy);
}

void TestingViewController::weakVibrateButtonPressed()
{
    if (vibrationOn()) kit::Haptics::impact(kit::ImpactStyle::light);
}

void TestingViewController::zeroStaminaButtonPressed()
{
    stats().stamina->setValue(0);
}

void TestingViewController::zeroWaterButtonPressed()
{
    stats().water->setValue(0);
}

void TestingViewController::healthMaxButtonPressed()
{
    // The figure starts at 100 and grows by 3 for each achievement crystal held: none gives 100
    // and 20 give 160. It is passed to setValueUpTo for both arguments.
    const auto health = 100 + 3 * crystalsHeld();
    stats().health->setValueUpTo(health, health);
}

void TestingViewController::showDrinkViewButtonPressed(bool boosted)
{
    auto drink = kit::Storyboard(DrinkViewController::storyboardName)
                     .instantiate<DrinkViewController>(DrinkViewController::storyboardIdentifier);
    auto* stack = mainNavigationController();
    if (drink && stack) {
        // Set before the push, so the page already knows which kind of drink it shows when it
        // comes on screen.
        drink->isDrinkBoosted = boosted;
        stack->pushViewController(drink, true);
    }
    // The menu closes even when the page or the stack could not be found, in which case the button
    // does nothing more than close it. The stack was looked up above, while the menu was still
    // presented.
    closeMenu();
}

void TestingViewController::timeOfDaySegControlSelected()
{
    // Stores the bare segment index, which viewDidLoad shows again through cycleType() the next
    // time the menu is built. Reordering the segments would change the meaning of a value already
    // stored.
    UserDefaultsFacade::setInteger(DayNightFacade().dayNightCycleTypeKey, dayNightSegmentedControl->selectedSegmentIndex());
}

void registerDeveloperMenu(kit::Storyboards& storyboards)
{
    // Availability is tested at registration and not when the menu is opened. The second test lets
    // this be called again without registering the scene twice.
    if (!isDeveloperMenuAvailable() || storyboards.contains(TestingViewController::storyboardName, TestingViewController::storyboardIdentifier)) return;
    // The factory makes a new menu for each request and wraps it in its own navigation controller,
    // which the gamesMaster row needs for pushing its page.
    storyboards.registerScene(TestingViewController::storyboardName, TestingViewController::storyboardIdentifier, [] {
        return std::make_shared<kit::NavigationController>(std::make_shared<TestingViewController>());
    });
}

}
