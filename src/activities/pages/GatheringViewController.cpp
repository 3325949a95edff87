/*
 * Runs the gathering page by keeping two pictures of one grid in step: the kinds stored in the
 * player's location, which outlive the page, and the tile views built from them. A tile mined by
 * hand enters at tileManuallyGathered, which fixes the shape and the number of neighbours still
 * owed, then passes through tileGathered, which the bonus timer calls again for the neighbours.
 * When that number reaches zero, finishWave books the experience, stamina and journal entry.
 * Loading must come before the first layout, because the event flags, the grid counts and the
 * gather area are set there. Hunger and the inventory unlock decide whether a limited or a full
 * grid is built.
 */
#include "activities/pages/GatheringViewController.hpp"

#include "activities/GatherEnvironGenerator.hpp"
#include "activities/GatherResourcesCalculator.hpp"
#include "combat/CriticalCalculator.hpp"
#include "core/ActionType.hpp"
#include "core/EventFacade.hpp"
#include "core/StatType.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/TabBarFacade.hpp"
#include "items/Item.hpp"
#include "items/ItemFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/pages/InventoryViewController.hpp"
#include "kit/Accessibility.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/Calendar.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NavigationItem.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TabBarController.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/GameConfig.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <cmath>
#include <cstddef>
#include <string>

namespace tarnix {
namespace {

// Serves as both the title label's height and the gather area's top offset, so the grid starts
// right below the text.
constexpr double gatheringHeaderHeight = 60;
constexpr const char* holdText = "Hold down items to gather";

Player& player()
{
    return Player::shared();
}

// Food below 1 counts as starving, so 0.5 starves and 1 does not.
bool isStarving()
{
    return player().stats->food->currentValue() < 1;
}

// Only the presence of the key counts; the value stored under it is not read.
bool isInventoryUnlocked()
{
    return UserDefaultsFacade::hasValue(inventoryTabUnlockedKey);
}

void announceGathering(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

// Gives the number of neighbours a shape collects, without the tile mined by hand: a cross owes 4
// more, so its wave covers 5 tiles. The count must agree with what GatherShapeFacade::collects
// accepts around the centre, or the wave ends early or runs out of tiles.
std::int64_t shapeTileCount(GatherShape shape)
{
    switch (shape) {
    case GatherShape::fullHouse: return 8;
    case GatherShape::cross: return 4;
    case GatherShape::horizontalLine: return 2;
    case GatherShape::verticalLine: return 2;
    case GatherShape::xShape: return 4;
    case GatherShape::none: return 0;
    }
    return 0;
}

// The inventory keeps a new stack's object itself and grows it later; the page's wave and
// page lists must keep the counts gathered, so the inventory gets a twin of each item.
std::shared_ptr<Item> twinOf(const std::shared_ptr<Item>& item)
{
    // The copy is made by archiving and unarchiving. If either half fails the item itself is
    // returned, so the player still receives it.
    if (const auto bytes = kit::KeyedArchiver::archivedData(*item)) {
        if (auto twin = kit::KeyedUnarchiver::unarchivedObject<Item>(*bytes)) return twin;
    }
    return item;
}

// Falls back to January when the calendar yields no parts, so the superfood checks have a month to
// work with.
int currentMonth()
{
    const auto parts = kit::Calendar::components(kit::Date::now());
    return parts ? parts->month : 1;
}

}

GatheringViewController::GatheringViewController() = default;

GatheringViewController::~GatheringViewController()
{
    if (gatherBonusTimer) gatherBonusTimer->invalidate();
}

void GatheringViewController::viewDidLoad()
{
    // Must run before the title is set, which reads the event flags found here.
    setUpPage();
    setUpTitleAndMusic();
}

void GatheringViewController::viewWillAppear(bool)
{
    // Runs before the layout, yet cannot rebuild a grid that does not exist: on the first
    // appearance isPlayerRecentlyHungry is still false, so the call only records the present
    // state.
    checkRecentHunger();
    updateHeader();
    gatherAreaView->userInteractionEnabled = true;
    navigationItem().setHidesBackButton(true, false);
    showCloseButton(true);
    layOutGrid();
}

void GatheringViewController::viewDidAppear(bool)
{
    // Coming back to a page that was left, for instance after switching tabs, goes straight on to
    // the page beneath it in the stack.
    if (hasViewBeenLeftSinceLoading) {
        if (auto* stack = navigationController()) stack->popViewController(true);
    }
}

void GatheringViewController::viewDidDisappear(bool)
{
    navigationItem().setHidesBackButton(false, false);
    hasViewBeenLeftSinceLoading = true;
}

void GatheringViewController::setUpPage()
{
    superFoodTimings = gatheringSuperFoodTimings();
    // One event has one type, so a single flag at most is set; an event that is still locked sets
    // none.
    if (const auto event = EventFacade().activeEvent(); event && event->isUnlocked()) {
        const auto type = event->eventType;
        isGatherEventLive = type == EventType::doubleGatherResources;
        isValentinesEventLive = type == EventType::valentinesTripleGather;
        isVandryBirthdayEventLive = type == EventType::vandryBirthdayTripleGather;
        isAnnualEnchantsEventActive =
            type == EventType::halloweenMoreEnchants || type == EventType::environmentalDayMoreEnchants;
        isEnchantDropsEventActive = type == EventType::moreEnchantmentDrops;
    }
    itemAnimator = std::make_shared<ItemAnimator>();
    // The references back to the page and its stack are weak because the page owns the animator;
    // shared ones would keep the page alive.
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());
    // The square is looked up once, at load. The result can be null, and its users check for that.
    const auto& location = *player().location;
    currentEnviron = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    spiritGuideHungry = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideClearedArea = std::make_shared<SpiritGuideFacade>(this);
    // The bag has to be counted before layOutGrid, which derives the tile size from these numbers.
    if (player().inventory->ownsItem("gatheringBag")) {
        ++columnCount;
        ++rowCount;
    }
    tabUnlocks = std::make_unique<TabBarFacade>(this);

    const auto bounds = view().bounds();
    gatherTitleLabel = view().addNew<CustomLabel>(kit::Rect::make(10, 0, bounds.width() - 20, gatheringHeaderHeight));
    gatherTitleLabel->numberOfLines = 0;
    gatherAreaView = view().addNew<kit::View>(kit::Rect::make(0, gatheringHeaderHeight, bounds.width(), bounds.height() - gatheringHeaderHeight));
}

void GatheringViewController::setUpTitleAndMusic()
{
    BackgroundImage::addBackgroundImage(*this);
    std::string title = "Gather";
    if (isGatherEventLive || isValentinesEventLive || isVandryBirthdayEventLive) {
        title = "Gather Event active!";
    } else if (isEnchantDropsEventActive || isAnnualEnchantsEventActive) {
        title = "Enchants Event active!";
    }
    setTitle(title);
    AudioMusicFacade::shared().playSong("sonavel_ambient4");
}

void GatheringViewController::showCloseButton(bool shown)
{
    // The button is built on first use and kept, so hiding and showing it reuses the same object.
    // Its tap handler captures a plain this: the page owns the button, and a shared pointer there
    // would form a cycle.
    if (!closeButton) {
        closeButton = std::make_shared<CustomButton>();
        closeButton->configure(false, std::string("backButton"), std::nullopt, false);
        closeButton->setAccessibilityLabel("Return to Action Homepage");
        closeButton->backgroundColor = kit::Color::clear();
        closeButton->layer.borderWidth = 0;
        closeButton->layer.shadowOpacity = 0;
        closeButton->onTap = [this] { closePage(); };
    }
    if (shown) {
        navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(closeButton));
    } else {
        navigationItem().setLeftBarButtonItems({});
    }
}

void GatheringViewController::closePage()
{
    if (auto* stack = navigationController()) stack->popViewController(true);
}

// The cases are ordered by urgency: starvation hides the clan skill hint, and both need the
// inventory to be unlocked. The guide that sends the player off to eat appears only if some food
// is owned.
void GatheringViewController::updateHeader()
{
    const auto font = FontConfig::largeBoldFont();
    if (isInventoryUnlocked() && isStarving()) {
        gatherTitleLabel->setAttributedText(AttributedStringFacade::iconText(
            "food", "When starving, you only have strength to gather from shrubs", kit::Color::systemRed(), font, false));
        if (player().inventory->ownsItemOfFamily(ItemFamily::food)) showHungryGuide();
    } else if (isInventoryUnlocked() && player().inventory->ownsItem("clanSkill2")) {
        gatherTitleLabel->setAttributedText(
            AttributedStringFacade::iconText("clanSkill2", "Select item in the list to gather it", std::nullopt, font, false));
    } else {
        gatherTitleLabel->setAttributedText(AttributedStringFacade::iconText("gather", holdText, ColorConfig::black(), font, false));
    }
}

// Compares hunger now with hunger at the last appearance. Only the change from starving to fed
// rebuilds the grid, so that the limited tiles give way to the full set.
void GatheringViewController::checkRecentHunger()
{
    if (isPlayerRecentlyHungry && !isStarving()) {
        isPlayerRecentlyHungry = false;
        rebuildGrid();
    }
    isPlayerRecentlyHungry = isStarving();
}

void GatheringViewController::showHungryGuide()
{
    SpiritGuideInfo info;
    info.summaryText = "Eat food to stop starving, so you can gather extra resources.";
    info.actionButtonTitle = "Go to Inventory to Eat";
    info.actionButtonImageName = "berry";
    info.narrationType = SpiritMessageType::eatFood;
    spiritGuideHungry->delegate = this;
    spiritGuideHungry->show(info);
}

void GatheringViewController::layOutGrid()
{
    // The flag is never cleared, so later appearances keep the existing tiles and sizes.
    if (isMapBuilding) return;
    isMapBuilding = true;
    const double w = gatherAreaView->bounds().width();
    const double h = gatherAreaView->bounds().height();
    // The shorter side keeps its configured count and fixes the size of the square tiles; the
    // longer side takes as many whole tiles as fit. An area 300 wide and 500 high with 5 columns
    // gives tiles of 60 and floor(8.33) = 8 rows, 40 tiles in all. With the bag's 6 columns it
    // gives tiles of 50, 10 rows and 60 tiles.
    if (w < h) {
        tileSize = w / static_cast<double>(columnCount);
        rowCount = static_cast<std::int64_t>(std::floor(h / tileSize));
    } else {
        tileSize = h / static_cast<double>(rowCount);
        columnCount = static_cast<std::int64_t>(std::floor(w / tileSize));
    }
    tileCount = rowCount * columnCount;
    gatherEnvironGenerator = std::make_unique<GatherEnvironGenerator>(tileCount);
    buildGrid();
}

// Reuses the grid stored in the location if it still fits, otherwise generates one, then makes a
// view for every cell. Since the stored grid records gathered tiles as ground, reopening the page
// does not bring them back.
void GatheringViewController::buildGrid()
{
    auto& location = *player().location;
    auto& stored = location.gatherMapGrid;
    const auto rows = static_cast<std::size_t>(rowCount);
    const auto columns = static_cast<std::size_t>(columnCount);
    // A stored grid of another size, such as one saved before the bag changed the counts, cannot
    // be mapped onto the present rows and columns and is dropped. The empty check must precede
    // front(), which is undefined on an empty vector.
    if (stored && (stored->size() != rows || stored->empty() || stored->front().size() != columns)) {
        location.isGatherMapLimited = false;
        stored.reset();
    }
    const bool isFullGrid = isInventoryUnlocked() && !isStarving();
    // A grid made under the limited rules is replaced once the player has the inventory and is no
    // longer starving.
    if (stored && location.isGatherMapLimited && isFullGrid) {
        location.isGatherMapLimited = false;
        stored.reset();
    }
    if (!stored) {
        std::vector<GatherHuntEnvironType> kinds;
        if (isFullGrid) {
            location.isGatherMapLimited = false;
            if (currentEnviron) kinds = gatherEnvironGenerator->tilesForEnviron(*currentEnviron);
        } else {
            location.isGatherMapLimited = true;
            kinds = gatherEnvironGenerator->limitedTiles();
        }
        // A square with nothing to gather gives no kinds; its grid stays bare ground.
        kinds.resize(rows * columns, gatherEnvironGenerator->groundKind());
        // Cuts the flat list into rows: with 5 columns, row 1 takes kinds 5 to 9. The resize above
        // guarantees that the last slice stays inside the list.
        std::vector<std::vector<GatherHuntEnvironType>> grid(rows);
        for (std::size_t i = 0; i < rows; ++i) grid[i].assign(kinds.begin() + static_cast<std::ptrdiff_t>(i * columns),
                                                              kinds.begin() + static_cast<std::ptrdiff_t>((i + 1) * columns));
        stored = std::move(grid);
    }
    viewGrid.assign(rows, {});
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            // Rows run down and columns across, so the column gives x and the row gives y. With
            // tiles of 60, row 2, column 1 starts at (60, 120).
            auto tile = std::make_shared<GatheringPieceView>(
                (*stored)[i][j], static_cast<std::int64_t>(i), static_cast<std::int64_t>(j),
                kit::Rect::make(tileSize * static_cast<double>(j), tileSize * static_cast<double>(i), tileSize, tileSize));
            tile->delegate = this;
            gatherAreaView->addSubview(tile);
            // Called only after the tile is in the area and has its delegate.
            tile->startFlipping();
            viewGrid[i].push_back(std::move(tile));
        }
    }
    // A pressed tile comes to the front to cover its neighbours; it is still read in grid order.
    std::vector<kit::View*> order;
    for (const auto& row : viewGrid) {
        for (const auto& tile : row) order.push_back(tile.get());
    }
    gatherAreaView->setAccessibilityElements(order);
}

// Resetting the stored grid makes buildGrid generate new kinds instead of reusing the old ones.
// Tile size, counts and generator stay as the first layout left them.
void GatheringViewController::rebuildGrid()
{
    auto& location = *player().location;
    location.isGatherMapLimited = false;
    location.gatherMapGrid.reset();
    viewGrid.clear();
    // This is a plain pointer into viewGrid, so it must be cleared along with the tiles or it
    // would dangle.
    lastGatheredTileView = nullptr;
    // Loops over a copy of the list, because removing a tile changes the area's own list of
    // subviews.
    const auto tiles = gatherAreaView->subviews();
    for (const auto& tile : tiles) tile->removeFromSuperview();
    buildGrid();
}

// Returns null for a position outside the grid. The negative checks come first, since a negative
// number cast to size_t would turn into a huge index.
GatheringPieceView* GatheringViewController::tileAt(std::int64_t row, std::int64_t column) const
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= viewGrid.size()) return nullptr;
    const auto& cells = viewGrid[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size()) return nullptr;
    return cells[static_cast<std::size_t>(column)].get();
}

void GatheringViewController::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    if (info.narrationType != SpiritMessageType::eatFood) return;
    auto* tabs = tabBarController();
    if (!tabs) return;
    const auto& pages = tabs->viewControllers();
    // Finds the inventory tab by the type of its stack's first page rather than by a fixed index,
    // so the order of the tabs may change. If none matches, the first tab is selected.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto* stack = dynamic_cast<kit::NavigationController*>(pages[i].get());
        if (stack && !stack->viewControllers().empty() &&
            dynamic_cast<InventoryViewController*>(stack->viewControllers().front().get())) {
            tabs->setSelectedIndex(static_cast<int>(i));
            return;
        }
    }
    tabs->setSelectedIndex(0);
}

// Only the message about a cleared area ends the visit. Dropping the stored grid here makes the
// next visit generate a new one; closing the hunger message changes nothing.
void GatheringViewController::spiritGuideClosed(const SpiritGuideInfo& info)
{
    if (info.narrationType != SpiritMessageType::clearedGatherMap) return;
    auto& location = *player().location;
    location.isGatherMapLimited = false;
    location.gatherMapGrid.reset();
    closePage();
}

// Starts a wave. The shape and its count are settled before tileGathered runs, because that method
// takes a count of zero to mean that this tile is also the last. On a limited map the shape is
// dropped, so every wave there is a single tile.
void GatheringViewController::tileManuallyGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column)
{
    itemsGatheredRecently.clear();
    isJustManuallyGathered = true;
    lastManuallyGatheredRow = row;
    lastManuallyGatheredColumn = column;
    lastManuallyGatheredTileType = kind;
    if (lastGatheredTileView) lastGatheredTileView->showDepleted();
    lastGatheredTileView = tileAt(row, column);
    currentGatherShape = GatherShapeFacade(rowCount, columnCount, kind).shape(row, column);
    gatherShapeTilesToCollect = shapeTileCount(currentGatherShape);
    if (player().location->isGatherMapLimited) {
        currentGatherShape = GatherShape::none;
        gatherShapeTilesToCollect = 0;
    }
    tileGathered(kind, row, column, false);
    if (!gatherBonusTimer) {
        // The wave goes on when the page is left, so its timer keeps the page until it ends;
        // every wave ends, since a tile that cannot be found ends it.
        auto self = std::static_pointer_cast<GatheringViewController>(shared_from_this());
        gatherBonusTimer = kit::Timer::scheduledTimer(bonusInterval, true, [self](kit::Timer&) { self->gatherNearbyTile(); });
    }
    // This extra tick only uses up isJustManuallyGathered, so the first neighbour waits for the
    // next regular tick. A cross then collects on the following 4 ticks, and a fifth clears the
    // last mark and stops the timer.
    gatherBonusTimer->fire();
}

void GatheringViewController::gatherNearbyTile()
{
    bonusTimerFired();
}

// The count reaches zero one tick before the timer stops, which leaves the last tile's gathered
// mark visible for one interval.
void GatheringViewController::bonusTimerFired()
{
    kit::Console::print("Gather Bonus Timer firing");
    if (isJustManuallyGathered) {
        isJustManuallyGathered = false;
    } else if (gatherShapeTilesToCollect > 0) {
        gatherNextShapeTile(currentGatherShape);
    } else {
        if (lastGatheredTileView) lastGatheredTileView->showDepleted();
        stopBonusTimer();
    }
}

// Both callers make this their last step, since releasing the timer can release the last reference
// to the page. Moving the timer out first also leaves the field empty, so the next wave creates a
// new one.
void GatheringViewController::stopBonusTimer()
{
    if (!gatherBonusTimer) return;
    auto ending = std::move(gatherBonusTimer);   // it holds this page: let go of it last
    ending->invalidate();
}

// Compares size and content cell by cell. A tile that was farmable and no longer is must be stored
// as ground, and any other tile must be stored under its own kind. This holds only while
// tileGathered updates the stored cell and the tile view together.
bool GatheringViewController::isStoredGridOurs() const
{
    const auto& stored = player().location->gatherMapGrid;
    if (!stored || stored->size() != viewGrid.size()) return false;
    const auto ground = gatherEnvironGenerator->groundKind();
    for (std::size_t i = 0; i < viewGrid.size(); ++i) {
        const auto& kinds = (*stored)[i];
        if (kinds.size() != viewGrid[i].size()) return false;
        for (std::size_t j = 0; j < kinds.size(); ++j) {
            const auto& tile = *viewGrid[i][j];
            const bool wasGathered = !tile.isFarmable && GatheringPieceView::isFarmableKind(tile.gatherHuntEnviron);
            if (kinds[j] != (wasGathered ? ground : tile.gatherHuntEnviron)) return false;
        }
    }
    return true;
}

// Scans the 3 by 3 block around the tile mined by hand, from top left to bottom right, and
// collects the first match, one per call. Neighbours of another kind are passed over.
void GatheringViewController::gatherNextShapeTile(GatherShape shape)
{
    const GatherShapeFacade grid(rowCount, columnCount, lastManuallyGatheredTileType);
    // Once the action page cleared the grid, or a later visit stored its own, nothing of
    // this wave is left to find.
    const bool isOwnGrid = isStoredGridOurs();
    for (int dr = -1; dr <= 1 && isOwnGrid; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const auto row = lastManuallyGatheredRow + dr;
            const auto column = lastManuallyGatheredColumn + dc;
            const auto kind = grid.tileKind(row, column);
            if (!kind || *kind != lastManuallyGatheredTileType || !GatherShapeFacade::collects(shape, dr, dc)) continue;
            tileGathered(lastManuallyGatheredTileType, row, column, true);
            return;
        }
    }
    // Nothing left to collect: the wave ends here, booked, rather than ticking for ever.
    gatherShapeTilesToCollect = 0;
    finishWave();
    if (lastGatheredTileView) lastGatheredTileView->showDepleted();
    stopBonusTimer();
}

// Books one tile, mined by hand or collected as a neighbour: it updates both grids, rolls the
// yield and fills the inventory. The last tile also closes the wave.
void GatheringViewController::tileGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column, bool isBonus)
{
    if (isBonus) {
        // Counted down before the test below, so with 4 neighbours owed the fourth one brings the
        // count to 0 and is the last of the wave.
        --gatherShapeTilesToCollect;
    } else {
        rareItemFoundInCurrentWave.reset();
    }
    const bool isLastOfWave = gatherShapeTilesToCollect == 0;
    auto& stored = player().location->gatherMapGrid;
    if (stored && row >= 0 && static_cast<std::size_t>(row) < stored->size() && column >= 0 &&
        static_cast<std::size_t>(column) < (*stored)[static_cast<std::size_t>(row)].size())
        (*stored)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = gatherEnvironGenerator->groundKind();
    // Takes the mark off the previous tile before the pointer moves on. For a tile mined by hand
    // the caller has already done that, and the pointer is on the new tile.
    if (lastGatheredTileView) lastGatheredTileView->showDepleted();
    lastGatheredTileView = tileAt(row, column);
    // markEmpty has to come before checkAreaCleared, which decides by isFarmable whether anything
    // is left.
    if (lastGatheredTileView) {
        lastGatheredTileView->showGatheredMark();
        lastGatheredTileView->markEmpty();
    }

    auto yieldEvent = EventType::none;
    if (isValentinesEventLive) {
        yieldEvent = EventType::valentinesTripleGather;
    } else if (isVandryBirthdayEventLive) {
        yieldEvent = EventType::vandryBirthdayTripleGather;
    } else if (isGatherEventLive) {
        yieldEvent = EventType::doubleGatherResources;
    }
    const bool critical = CriticalCalculator::isCriticalHit(CriticalActivity::gathering);
    std::vector<std::shared_ptr<Item>> items;
    // Without a known square the tile yields no ordinary items, but the rare roll below still
    // takes place.
    if (currentEnviron) items = GatherResourcesCalculator::resourcesForTile(kind, *currentEnviron, critical, yieldEvent);
    // Every tile rolls until one find succeeds, so a wave has one rare find at most. If the second
    // of 5 tiles finds gems, the other three do not roll, and the gems are handed over with the
    // fifth.
    if (!rareItemFoundInCurrentWave) {
        auto enchantEvent = EventType::none;
        if (isEnchantDropsEventActive) {
            enchantEvent = EventType::moreEnchantmentDrops;
        } else if (isAnnualEnchantsEventActive) {
            // Both annual enchant events are rolled under this one type.
            enchantEvent = EventType::halloweenMoreEnchants;
        }
        rareItemFoundInCurrentWave = GatherResourcesCalculator::rollRareFind(
            enchantEvent, kind, isSuperFoodMonth(superFoodTimings, currentMonth()));
    }
    if (isLastOfWave && rareItemFoundInCurrentWave) {
        const auto found = rareItems();
        items.insert(items.end(), found.begin(), found.end());
    }
    itemsGatheredRecently.insert(itemsGatheredRecently.end(), items.begin(), items.end());
    // The lists keep the original objects, and the inventory receives the copies.
    for (const auto& item : items) player().inventory->addItem(twinOf(item), item->count());

    // The feedback follows a moment later and holds the page weakly, so it is skipped if the page
    // has gone by then. The items are already in the inventory and do not depend on it.
    kit::dispatchMainAfter(0.1, [weak = kit::weakRef(this), isBonus, critical, isLastOfWave, items] {
        auto self = weak.lock();
        if (!self) return;
        self->playGatherFeedback(isBonus, critical, self->rareItemFoundInCurrentWave, isLastOfWave);
        self->animateGatheredItems(items);
    });
    // Closing the wave comes first because it moves the wave's items into the list that
    // checkAreaCleared totals.
    if (isLastOfWave) finishWave();
    checkAreaCleared();
}

std::vector<std::shared_ptr<Item>> GatheringViewController::rareItems() const
{
    if (!rareItemFoundInCurrentWave) return {};
    return gatheredRareItems(*rareItemFoundInCurrentWave, isGatherEventLive, isValentinesEventLive, superFoodTimings,
                             currentMonth());
}

// Runs once per wave, either from its last tile or when no matching neighbour is found, so
// experience and stamina do not grow with the number of tiles.
void GatheringViewController::finishWave()
{
    player().stats->addXp(2);
    addGatherJournalEntry(itemsGatheredRecently);
    gatherAreaView->userInteractionEnabled = true;
    itemsGatheredInCurrentPage.insert(itemsGatheredInCurrentPage.end(), itemsGatheredRecently.begin(),
                                      itemsGatheredRecently.end());
    // On a limited map the tabs are updated and the guide shown only from 11 berries on; with 10
    // nothing happens yet.
    if (player().location->isGatherMapLimited) {
        const auto berries = player().inventory->firstOwnedItem("berry");
        if (berries && berries->count() >= 11) {
            tabUnlocks->updateTabUnlocks();
            showHungryGuide();
        }
    } else {
        tabUnlocks->updateTabUnlocks();
    }
}

void GatheringViewController::addGatherJournalEntry(const std::vector<std::shared_ptr<Item>>& items)
{
    const std::vector<StatImpact> impacts{StatImpact{StatType::stamina, GameConfig::staminaCost(-1)}};
    player().stats->applyStatImpacts(impacts);
    std::string summary = "Gathered: ";
    // Items are listed as they were gathered, not merged: two tiles giving 2 and 1 of the same
    // item are read out as two entries.
    for (const auto& item : items) summary += " " + item->displayName() + " " + std::to_string(item->count()) + ".";
    player().journal->addEntryWithGains("Gathered.", ActionType::gather, impacts, items);
    if (kit::Accessibility::isVoiceOverRunning()) announceGathering(summary);
}

// One sound is chosen per tile, the rarest reason first: a rare find on the last tile, then a
// critical, then a neighbour, then a plain tile. A critical on a tile that also hands over a rare
// find is therefore not heard.
void GatheringViewController::playGatherFeedback(bool isBonus, bool isCritical, std::optional<GatheredRareItems> rareFind,
                                                 bool isLastOfWave)
{
    auto& sounds = AudioSoundEffectsFacade::shared();
    const bool vibrationOn = UserDefaultsFacade::boolValue(VibrationFacade::vibrationOnOffKey, true);
    if (rareFind && isLastOfWave) {
        VibrationFacade().vibrate(2);
        switch (*rareFind) {
        case GatheredRareItems::enchants: sounds.playSound("sonavel_enchantment", true); break;
        case GatheredRareItems::gems: sounds.playSound("sonavel_gems", true); break;
        case GatheredRareItems::superfood: sounds.playSound("sonavel_veryGood", false); break;
        case GatheredRareItems::tames: sounds.playSound("sonavel_gremlin1", true); break;
        }
    } else if (isCritical) {
        sounds.playSound("sonavel_critical", true);
        VibrationFacade().vibrate(2);
    } else if (isBonus) {
        sounds.playSound("sonavel_pop2", false);
        if (vibrationOn) VibrationFacade().vibrateOnce();
    } else {
        sounds.playSound("sonavel_pop", false);
        if (vibrationOn) VibrationFacade().impactOnce(kit::ImpactStyle::light);
    }
}

// The items start from the tile mined by hand, even when a neighbour yielded them. Tile frames are
// relative to the gather area, so its origin is added: a centre at (90, 150) becomes (90, 210) on
// the page. They end 40 below the bottom edge, out of sight.
void GatheringViewController::animateGatheredItems(const std::vector<std::shared_ptr<Item>>& items)
{
    const auto* tile = tileAt(lastManuallyGatheredRow, lastManuallyGatheredColumn);
    if (!tile) return;
    const auto centre = tile->frame().center();
    const auto area = gatherAreaView->frame().origin;
    const auto bounds = view().bounds();
    itemAnimator->animateItems(items, kit::Point{area.x + centre.x, area.y + centre.y},
                               kit::Point{0.3 * bounds.width(), bounds.height() + 40});
}

// Called only after a tile has been gathered, so a square that is bare from the start does not
// bring up the message. The totals cover this page's finished waves, not what an earlier visit
// took from the same stored grid.
void GatheringViewController::checkAreaCleared()
{
    for (const auto& row : viewGrid) {
        for (const auto& tile : row) {
            if (tile->isFarmable) return;
        }
    }
    std::string totals = "Total items gathered in this area:\n";
    for (const auto& merged : ItemFacade::mergeByItemId(itemsGatheredInCurrentPage))
        totals += merged->displayName + " " + std::to_string(merged->count) + "\n";
    SpiritGuideInfo info;
    info.summaryText = "Great work " + player().customisation->playerName + "! You completely cleared this area.\n\n" +
                       totals + "\nCome back to find a new local area to farm.\n\n" +
                       "Careful though, gathering so long could attract enemies.";
    info.closeButtonNonDefaultImageName = "smallGood";
    info.narrationType = SpiritMessageType::clearedGatherMap;
    spiritGuideClearedArea->delegate = this;
    spiritGuideClearedArea->show(info);
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", true);
    player().temporaryState.isJustClearedGatherArea = true;
    // With the close button gone, the player leaves by closing the guide's message, which also
    // drops the used-up grid.
    showCloseButton(false);
}

}
