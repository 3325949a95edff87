// The map page as the map tab's first page: its lock, what a screen reader reads (the
// heading, the squares around the player, the controls), every kind of square's words and
// pictures in each realm, the markers and their corrections, re-centring, and the reload
// when the realm or its squares change.
#include "world/pages/MapViewController.hpp"

#include "combat/Dragon.hpp"
#include "combat/Enemy.hpp"
#include "core/EventFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/RunLoop.hpp"
#include "quests/Hints.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Stats.hpp"
#include "core/UnlockKeys.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/LockedViewPresenter.hpp"
#include "items/ClothingItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/BlurView.hpp"
#include "kit/ImageView.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Resources.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/UserDefaults.hpp"
#include "state/PlayerCustomisation.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/ThemeColor.hpp"
#include "world/MapKeyLocation.hpp"
#include "world/MapQueries.hpp"
#include "world/pages/MapCollectionViewCell.hpp"
#include "world/pages/SignificantLocationsViewController.hpp"
#include "world/pages/WorldPageTest.hpp"

#include <algorithm>
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace tarnix {
namespace {

// Advice added to the labels of the top left and bottom right squares, which are where a
// re-centred map can leave a listener.
const std::string recentreAdvice = "If you like, use re-center map button to re-center on your current location.";
// Starts with a space because it follows the full stop that ends a square's place. It is used when
// travel is allowed from the player's square, and hintEnding when it is not.
const std::string travelEnding = " Select to re-center map here before confirming travel";
const std::string hintEnding = " Select to show hint about each environment in the heading";

// Takes the row first, as the page's own calls do, and swaps the two for coordinatesText, which
// takes the column first. The wording follows stored settings, so expected texts are built here
// instead of being written out.
std::string spoken(std::int64_t row, std::int64_t column)
{
    return MapQueries::shared().coordinatesText(column, row);
}

// A generated map of one land with a few things placed on it.
MapLayout generatedMap(MapEnvironType land, std::size_t rows = 50)
{
    // The width stays 50 whatever the number of rows, so a short map is still a full one across.
    return makeLayout(std::vector<std::vector<MapEnvironType>>(rows, std::vector<MapEnvironType>(50, land)));
}

// Tests set the player, the dragon and the stored settings, then call open, which builds the tabs
// and shows the map. The page takes up later changes when it is shown again, so a test that makes
// one afterwards calls revisit before looking. What was shown is then checked through the labels a
// screen reader gets, the markers' centres and the page's own members.
class MapViewControllerTest : public WorldPageTest {
protected:
    void TearDown() override
    {
        // The screen goes before the base class tears the game down, so that the driver does not
        // outlast the state its pages show.
        screen.reset();
        WorldPageTest::TearDown();
    }

    // Both steps are needed: the map item alone, or the stored key alone, leaves the page covered.
    static void unlock()
    {
        Player::shared().inventory->addItem(std::make_shared<UtilityItem>(UtilityItemType::map, 1), 1);
        kit::UserDefaults::standard().setBool(true, mapTabUnlockedKey);
    }
    // Snow and desert squares open, so that a player set down on them is not stuck there.
    static void giveWarmthAndCold()
    {
        // The heat source opens snow and the cool source opens desert. Without them a player
        // placed among such squares counts as unable to move and is sent back to the start.
        Player::shared().inventory->addItem(std::make_shared<MagicItem>(MagicItemType::heatSource, 1), 1);
        Player::shared().inventory->addItem(std::make_shared<MagicItem>(MagicItemType::coolSource, 1), 1);
    }
    // The start square is grassland, from which travel needs boots. Tests that expect travel
    // wording or the travel buttons there call this first.
    static void giveBoots() { Player::shared().inventory->addItem(std::make_shared<ClothingItem>(ClothingItemType::boots, 1), 1); }

    // The map tab beside a first tab whose stack starts with the action page, then shown.
    void open()
    {
        auto actions = std::make_shared<kit::ViewController>();
        actions->storyboardIdentifier = "ActionsViewController";
        actions->setTitle("Actions");
        // A new page for each call, so a test that loops over cases gets a first showing every
        // time.
        page = kit::Storyboard("Main").instantiate<MapViewController>("MapViewController");
        tabs = std::make_shared<CustomTabBarViewController>();
        // The order is relied on: tab 0 is the action tab that journeys and alerts lead to, and
        // tab 1 is the map.
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(actions),
                                  std::make_shared<kit::NavigationController>(page)});
        screen = std::make_unique<kit::testing::ScreenDriver>(tabs);
        // The map is shown by tapping its tab, so its appearing runs as it does in play and not
        // merely its loading.
        showMap();
    }
    void showMap()
    {
        // A failed ASSERT here leaves this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(screen->tapTab(1));
        // Runs the work that showing the page has queued, so that labels and alerts are in place
        // before a test reads them.
        screen->runPending();
    }
    // Leaves the map and comes back to the same page object, which is how changes made elsewhere
    // reach it.
    void revisit()
    {
        ASSERT_TRUE(screen->tapTab(0));
        showMap();
    }

    // What a screen reader reads of the map tab's stack (the bar and the page), label by label.
    std::vector<std::string> pageLabels() const
    {
        std::vector<std::string> labels;
        // Walks from the navigation controller's view, so the bar comes first: the title is at
        // index 0 and the left button at index 1. Tests rely on this order when they read by
        // index.
        for (auto* element : kit::accessibleElements(page->navigationController()->view())) {
            labels.push_back(kit::spokenText(element->accessibilityLabel()));
        }
        return labels;
    }
    // The squares the grid shows, row by row.
    std::vector<std::string> squareLabels() const
    {
        std::vector<std::string> labels;
        // With the player away from the edges, 25 squares show, five by five, so index 12 (2 * 5 +
        // 2) is the middle one.
        for (auto* cell : page->collectionView->visibleCells()) labels.push_back(cell->accessibilityLabel());
        return labels;
    }
    // In the grid's own points: column * 40 + 20 across and row * 40 + 20 down.
    kit::Point playerMarkerCentre() const { return page->playerLocationImageView->center(); }

    std::shared_ptr<MapViewController> page;
    std::shared_ptr<CustomTabBarViewController> tabs;
    // Reset before open is called again within one test, so that two screens are not up together.
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(MapViewControllerTest, staysCoveredUntilTheMapIsHeldAndAnythingIsStoredUnderItsKey)
{
    struct Case {
        bool holdsMap;
        // Empty means nothing stored at all, which the page treats differently from a stored
        // false.
        std::optional<bool> stored;
        bool unlocked;
    };
    // The third case is the telling one: a stored false still unlocks, because the key's presence
    // counts and not its value.
    for (const auto& [holdsMap, stored, unlocked] : std::vector<Case>{
             {false, true, false}, {true, std::nullopt, false}, {true, false, true}, {true, true, true}}) {
        SCOPED_TRACE(testing::Message() << holdsMap << " " << stored.value_or(-1));
        screen.reset();
        Player::shared().reset();
        // The stored settings are apart from the player, so the reset above does not clear what
        // the case before has stored.
        kit::UserDefaults::standard().removeObject(mapTabUnlockedKey);
        if (holdsMap) Player::shared().inventory->addItem(std::make_shared<UtilityItem>(UtilityItemType::map, 1), 1);
        if (stored) kit::UserDefaults::standard().setBool(*stored, mapTabUnlockedKey);
        open();
        auto* alert = dynamic_cast<kit::AlertController*>(screen->topPage());
        if (unlocked) {
            EXPECT_FALSE(alert);
            // On an unlocked page the blur view is not merely hidden but absent.
            EXPECT_FALSE(page->lockedView->hideBlurBackgroundView);
            continue;
        }
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Map not unlocked");
        EXPECT_EQ(alert->message(), "In the craft tab, unlock & craft a Map to access this page");
        // ASSERT, because the next line reads through this pointer.
        ASSERT_TRUE(page->lockedView->hideBlurBackgroundView);
        EXPECT_FALSE(page->lockedView->hideBlurBackgroundView->hidden);
        // Accepting the alert leaves for the action tab, and the cover is let go with it.
        ASSERT_TRUE(screen->chooseAlertAction("OK"));
        EXPECT_EQ(tabs->selectedIndex(), 0);
        EXPECT_FALSE(page->lockedView->hideBlurBackgroundView);
    }
}

TEST_F(MapViewControllerTest, readsTheRealmTheHeadingTheSquaresAroundThePlayerAndTheControls)
{
    unlock();
    // Without boots the start square would give the hint wording and no travel controls.
    giveBoots();
    // Distances add rows and columns: from (6, 6) to (47, 47) is 41 + 41 = 82.
    Dragon::shared().saveLocation({47, 47, MapType::map1});
    open();
    const std::string description = "Vazuzaravr's current location is Grassland in Avalon at " + spoken(6, 6)
        + ". Dragon is 82 squares away, at " + spoken(47, 47) + ".";
    // For land without a kingdom's name and for a player who may travel. Sea and mountain get the
    // same ending, since it depends on where the player stands and not on the square described.
    const auto square = [](const std::string& name, std::int64_t row, std::int64_t column) {
        return name + " at " + spoken(row, column) + "." + travelEnding;
    };
    // The bar's title and its two buttons, then the page's heading.
    std::vector<std::string> expected = {
        "Zozarudad Map",
        "Return to Actions Homepage",
        "Set auto-travel location or view key places on the map.",
        "Travel 1 square in any direction.",
    };
    // Rows 4 to 8 and columns 4 to 8: the player's square in the middle.
    const std::vector<std::vector<const char*>> names = {
        {"Ocean", "Ocean", "Ocean", "Ocean", "Ocean"},
        {"Ocean", "Ocean", "Ocean", "Ocean", "Ocean"},
        {"Ocean", "Ocean", nullptr, "Shrubbery", "Grassland"},
        {"Ocean", "Ocean", "Ocean", "Forest", "Mountain"},
        {"Ocean", "Ocean", "Grassland", "Grassland", "Mountain"},
    };
    for (std::int64_t row = 4; row <= 8; ++row) {
        for (std::int64_t column = 4; column <= 8; ++column) {
            // The table starts at row 4, column 4, hence the subtraction. The null entry is the
            // player's own square, (6, 6), which reads the whole description in place of a name.
            const char* name = names[static_cast<std::size_t>(row - 4)][static_cast<std::size_t>(column - 4)];
            expected.push_back(name ? square(name, row, column) : description);
        }
    }
    // The controls follow the squares. The last one repeats the player's description, so its label
    // changes whenever the player or the dragon moves.
    expected.insert(expected.end(),
                    {"Manually travel to investigated square. Select a square on the map to investigate it first.",
                     "Set an Auto-Travel location. This resets when changing maps or leaving the game for a while.",
                     "Re-center the map with Vazuzaravr's location in the middle. " + description});
    EXPECT_EQ(pageLabels(), expected);
    // The whole list is compared, so a second announcement on showing would fail here.
    EXPECT_EQ(screen->announcements(), std::vector<std::string>{"Map page."});
    EXPECT_THAT(screen->screen(), testing::IsSupersetOf({"Zozarudad Map, heading", "Travel 1 square in any direction., heading"}));
    // The tab keeps its short title although the page's heading names the realm.
    EXPECT_EQ(tabs->tabBar().buttons().at(1)->title(), "Map");
}

TEST_F(MapViewControllerTest, withoutBootsThePlayerTravelsOnlyFromLandThatIsNeitherGrasslandNorTheStart)
{
    unlock();
    // Row 6, column 8 shows that grassland bars travel away from the start as well, and column 7
    // that other land does not.
    const std::vector<std::tuple<std::int64_t, std::int64_t, bool, bool>> cases{
        // row, column, boots, allowed
        {6, 6, false, false},   // the start, on grassland
        {6, 8, false, false},   // grassland
        {6, 7, false, true},    // shrubbery
        {6, 6, true, true},
    };
    for (const auto& [row, column, boots, allowed] : cases) {
        SCOPED_TRACE(testing::Message() << row << "," << column << " boots " << boots);
        // The reset empties the inventory, map included, so the page has to be unlocked again.
        Player::shared().reset();
        unlock();
        if (boots) giveBoots();
        // Placed before opening, because isTravelAllowed is read straight after the first showing.
        standIn(MapType::map1, row, column);
        open();
        EXPECT_EQ(page->isTravelAllowed, allowed);
        const auto labels = pageLabels();
        // When travel is barred the bar has no right button, so the heading moves up to index 2.
        EXPECT_EQ(labels.at(2), allowed ? "Set auto-travel location or view key places on the map." : "Select a location for hints.");
        // The warning is read once and comes last; when travel is allowed it is not read at all.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Craft some Wooden Boots to travel"), allowed ? 0 : 1);
        EXPECT_EQ(labels.back() == "Craft some Wooden Boots to travel", !allowed);
        // Looks at the square below the player, which is ocean, mountain or forest in these cases.
        // The ending is the same for all three, because only the player's own square decides it.
        EXPECT_EQ(page->squareLabel(row + 1, column).ends_with(allowed ? travelEnding : hintEnding), true);
        screen.reset();
    }
}

TEST_F(MapViewControllerTest, theHeadingSaysHowFarOneJourneyGoes)
{
    unlock();
    open();
    // The first case shows that the range is ignored when travel is not allowed. The second shows
    // that a range of 0 still reads as one square, with the singular.
    const std::vector<std::tuple<bool, std::int64_t, std::string>> cases{
        {false, 5, "Select a location for hints."},
        {true, 0, "Travel 1 square in any direction."},
        {true, 1, "Travel 1 square in any direction."},
        {true, 2, "Travel 2 squares in any direction."},
        {true, 50, "Travel 50 squares in any direction."},
    };
    for (const auto& [allowed, range, text] : cases) {
        SCOPED_TRACE(range);
        EXPECT_EQ(kit::spokenText(page->headingText(allowed, range).string()), text);
    }
}

TEST_F(MapViewControllerTest, everySquareSaysWhatAndWhereItIsInEachRealm)
{
    struct Case {
        MapType realm;
        Location settlement;
        std::string settlementWords;
        Location plain;
        // Open land has no kingdom before its name, so these words begin with the space that would
        // have followed one.
        std::string plainWords;
        // The first realm adds no "within" part, which leaves two spaces before "at" in its words.
        std::string playerWords;   // land, kingdom and realm words of the player's square
        std::string ending;        // by whether the player, without boots, may travel from there
    };
    auto& infinite = *location().infiniteLocation;
    // Open land throughout, so that the village and the jungle placed next are the only different
    // squares.
    infinite.mapLayout = generatedMap(MapEnvironType::neverdoraland);
    infinite.mapLayout->at(10).at(12) = std::make_shared<MapEnviron>(MapEnvironType::village);
    infinite.mapLayout->at(20).at(20) = std::make_shared<MapEnviron>(MapEnvironType::videvazuzForest);
    // Without boots the player stands on grassland in the first realm and gets the hint ending.
    // Row 9, column 9 of the other two is snow and open fields, which allow travel.
    const std::vector<Case> cases{
        {MapType::map1, {22, 26}, "Clearburn Castle", {7, 7}, " Forest", "Grassland in Avalon  at", hintEnding},
        {MapType::map2, {14, 15}, "Ganadon Castle", {14, 16}, " Snow Field", "Snow Field in Ganadon within The Beyond at",
         travelEnding},
        {MapType::mapInfinite, {10, 12}, "Zentorn Village", {20, 20}, " Glowing Jungle",
         "The Fields in Zentorn within The Infinite at", travelEnding},
    };
    unlock();
    // In the second realm the player stands on snow and would be sent back to the start without a
    // heat source.
    giveWarmthAndCold();
    for (const auto& [realm, settlement, settlementWords, plain, plainWords, playerWords, ending] : cases) {
        SCOPED_TRACE(realmName(realm));
        standIn(realm, 9, 9);
        // From (9, 9) to (30, 40) is 21 + 31 = 52 squares.
        Dragon::shared().saveLocation({30, 40, realm});
        open();
        // Stops the case if the player was moved to another realm, since the squares read below
        // would be the wrong ones.
        ASSERT_EQ(page->mapTypeLoaded, realm);
        const auto description = page->playerLocationDescription();
        EXPECT_EQ(description, "Vazuzaravr's current location is " + playerWords + " " + spoken(9, 9)
                                   + ". Dragon is 52 squares away, at " + spoken(30, 40) + ".");
        EXPECT_EQ(page->squareLabel(9, 9), description);
        // The corner's advice replaces the land's name and place altogether.
        EXPECT_EQ(page->squareLabel(0, 0),
                  "You have re-centered the map on the top left square of the entire map. " + recentreAdvice);
        EXPECT_EQ(page->squareLabel(49, 49),
                  "You have re-centered the map on the bottom right square of the entire map. " + recentreAdvice);
        EXPECT_EQ(page->squareLabel(settlement.rowIndex, settlement.columnIndex),
                  settlementWords + " at " + spoken(settlement.rowIndex, settlement.columnIndex) + "." + ending);
        EXPECT_EQ(page->squareLabel(plain.rowIndex, plain.columnIndex),
                  plainWords + " at " + spoken(plain.rowIndex, plain.columnIndex) + "." + ending);
        // The land is taken from the loaded layout, as it differs by realm. The dragon's words go
        // in front of it and leave two spaces after "at".
        const auto dragonSquare = page->mapLayout[30][40];
        EXPECT_EQ(page->squareLabel(30, 40),
                  "Dragon located at  " + dragonSquare->displayName() + " at " + spoken(30, 40) + "." + ending);

        // The player on a corner hears where they are, not the corner's advice.
        standIn(realm, 0, 0);
        // The page is not shown again here: squareLabel reads the player's place at the moment it
        // is called.
        EXPECT_EQ(page->squareLabel(0, 0), page->playerLocationDescription());
        screen.reset();
    }
}

TEST_F(MapViewControllerTest, eachSquareShowsItsLandAndWhatStandsOnIt)
{
    using E = MapEnvironType;
    unlock();
    open();
    // Land whose type alone gives the picture. Several types share one: a bridge and a seaport lie
    // on ocean, and a forest lies on the ground of its biome. The none type gives a text that is
    // no picture's name.
    const std::vector<std::pair<E, std::string>> lands{
        {E::atlantis, "ocean"},  {E::bridge, "ocean"},        {E::seaport, "ocean"},        {E::desertForest, "desert"},
        {E::lake, "lake"},       {E::videvazuzOcean, "videvazuzOcean"}, {E::volcano, "volcano"}, {E::shrubbery, "grassland"},
        {E::lavaForest, "lavaFlats"}, {E::videvazuzShrubbery, "neverdoraland"}, {E::snowForest, "snowField"},
        {E::none, "error: .none is not a valid background"},
    };
    for (const auto& [type, name] : lands) {
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        // The place is the same for every type, so a difference in the result comes from the type.
        EXPECT_EQ(page->backgroundImageName(MapEnviron(type), {10, 10, MapType::map1}), name);
    }
    // Settled squares stand on their kingdom's land.
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t, std::string>> kingdoms{
        {MapType::map1, 5, 5, "grassland"},    // Avalon
        {MapType::map1, 20, 5, "grassland"},   // Barncombe
        {MapType::map1, 20, 25, "grassland"},  // Clearburn
        {MapType::map1, 5, 40, "snowField"},   // Damerel
        {MapType::map1, 40, 5, "desert"},      // Everwarn
        {MapType::map2, 25, 25, "grassland"},  // Frogart
        {MapType::map2, 5, 5, "snowField"},    // Ganadon
        {MapType::map2, 40, 40, "desert"},     // Hillkeep
        {MapType::map2, 40, 5, "lavaFlats"},   // Ivanland
    };
    // The square is a castle each time, so the realm, row and column alone decide which kingdom's
    // land is drawn.
    for (const auto& [realm, row, column, name] : kingdoms) {
        SCOPED_TRACE(testing::Message() << realmName(realm) << " " << row << "," << column);
        EXPECT_EQ(page->backgroundImageName(MapEnviron(MapEnvironType::castle), {row, column, realm}), name);
    }
    // The Infinite's settlements stand on the first land of its biome in the player's map.
    auto& infinite = *location().infiniteLocation;
    const MapEnviron village(E::village);
    const Location inTheInfinite{3, 3, MapType::mapInfinite};
    // With no generated map there is nothing to search, and the default land is used.
    infinite.mapLayout.reset();
    EXPECT_EQ(page->backgroundImageName(village, inTheInfinite), "neverdoraland");
    // A map full of volcanoes has squares but none that counts as a biome's land, so the default
    // is used again.
    infinite.mapLayout = generatedMap(E::volcano);
    EXPECT_EQ(page->backgroundImageName(village, inTheInfinite), "neverdoraland");
    // The search goes row by row: the snow at row 2, column 7 is met before the desert at row 3,
    // column 1, although the desert's column is smaller.
    infinite.mapLayout->at(2).at(7) = std::make_shared<MapEnviron>(E::snowField);
    infinite.mapLayout->at(3).at(1) = std::make_shared<MapEnviron>(E::desert);
    EXPECT_EQ(page->backgroundImageName(village, inTheInfinite), "snowField");

    // Things that stand on land get a second picture. Ocean and mountain are shown by the
    // background alone and give none.
    EXPECT_EQ(MapViewController::foregroundImageName(E::castle), "castle");
    EXPECT_EQ(MapViewController::foregroundImageName(E::videvazuzForest), "videvazuzForest");
    EXPECT_EQ(MapViewController::foregroundImageName(E::ocean), std::nullopt);
    EXPECT_EQ(MapViewController::foregroundImageName(E::mountain), std::nullopt);
}

TEST_F(MapViewControllerTest, aCellShowsItsPicturesAndANoneSquareShowsNoLand)
{
    // A cell shows a picture only if the resources hold its name, so the names needed are added
    // before the page opens.
    for (const char* name : {"ocean", "grassland", "shrubbery", "forest"}) kit::Resources::shared().add(name);
    unlock();
    auto& infinite = *location().infiniteLocation;
    infinite.mapLayout = generatedMap(MapEnvironType::grassland);
    // The two special squares lie left and right of the player at (10, 10), so both have visible
    // cells.
    infinite.mapLayout->at(10).at(9) = std::make_shared<MapEnviron>(MapEnvironType::none);
    infinite.mapLayout->at(10).at(11) = std::make_shared<MapEnviron>(MapEnvironType::shrubbery);
    standIn(MapType::mapInfinite, 10, 10);
    open();
    // The item is the column and the section the row, here fixed at 10. The result is null if the
    // square has no cell or a cell of another type.
    const auto cell = [&](int column) {
        return dynamic_cast<MapCollectionViewCell*>(page->collectionView->cellForItem(kit::IndexPath::forItem(column, 10)));
    };
    ASSERT_TRUE(cell(9) && cell(11));
    // The none square's background name is not among the pictures added, so nothing is drawn.
    EXPECT_FALSE(cell(9)->backgroundImageView->shownImage());
    EXPECT_FALSE(cell(9)->foregroundImageView->shownImage());
    // Shrubbery needs two layers: grassland behind and the shrubbery itself in front.
    ASSERT_TRUE(cell(11)->backgroundImageView->shownImage());
    EXPECT_EQ(cell(11)->backgroundImageView->shownImage()->name, "grassland");
    ASSERT_TRUE(cell(11)->foregroundImageView->shownImage());
    EXPECT_EQ(cell(11)->foregroundImageView->shownImage()->name, "shrubbery");
    // A none square has neither kingdom nor name, so only spaces stand before "at". The player is
    // on grassland without boots, hence the hint ending.
    EXPECT_EQ(cell(9)->accessibilityLabel(), "  at " + spoken(10, 9) + "." + hintEnding);
}

TEST_F(MapViewControllerTest, aPlayerOrDragonOffTheGridIsPutBackOnItForTheNextPlacing)
{
    unlock();
    giveBoots();
    // Rows and columns run from 0 to 49. The cases go one past the end and one below the start,
    // for the row and for the column.
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t>> outside{
        {MapType::map1, 50, 3}, {MapType::map2, 3, 50}, {MapType::mapInfinite, -1, 4}, {MapType::map1, 4, -1},
    };
    for (const auto& [realm, row, column] : outside) {
        SCOPED_TRACE(testing::Message() << realmName(realm) << " " << row << "," << column);
        standIn(realm, row, column);
        Dragon::shared().saveLocation({column, row, realm});   // outside too, the other way round
        // Kept for the comparison below: going back to the start makes a new infinite location,
        // without a generated map, and does not empty the old one.
        const auto oldInfinite = location().infiniteLocation;
        open();
        // The start is the first realm, row 6, column 6. The dragon goes back to (47, 47).
        EXPECT_EQ(location().mapIndex, 0);
        EXPECT_EQ(location().rowIndex, 6);
        EXPECT_EQ(location().columnIndex, 6);
        EXPECT_NE(location().infiniteLocation, oldInfinite);
        EXPECT_FALSE(location().infiniteLocation->mapLayout);
        const auto dragon = Dragon::shared().currentLocation();
        EXPECT_EQ(dragon.rowIndex, 47);
        EXPECT_EQ(dragon.columnIndex, 47);
        // The markers stay where they were placed until they are placed again.
        EXPECT_EQ(playerMarkerCentre(), (kit::Point{40.0 * static_cast<double>(column) + 20, 40.0 * static_cast<double>(row) + 20}));
        // The second showing places both markers afresh: 6 * 40 + 20 = 260 and 47 * 40 + 20 =
        // 1900.
        revisit();
        EXPECT_EQ(page->mapTypeLoaded, MapType::map1);
        EXPECT_EQ(playerMarkerCentre(), (kit::Point{260, 260}));
        EXPECT_EQ(page->dragonLocationImageView->center(), (kit::Point{1900, 1900}));
        screen.reset();
    }
}

TEST_F(MapViewControllerTest, aGeneratedMapOfFiveRowsOrFewerIsNotChecked)
{
    unlock();
    location().infiniteLocation->mapLayout = generatedMap(MapEnvironType::neverdoraland, 5);
    // Beyond the last column, beside a square the player may move to.
    standIn(MapType::mapInfinite, 4, 50);
    // Outside as well: row 9 of a map of five rows, and column 70 of 50.
    Dragon::shared().saveLocation({9, 70, MapType::mapInfinite});
    open();
    // Index 2 is the infinite realm, so the player has stayed where they were put, and the dragon
    // likewise.
    EXPECT_EQ(location().mapIndex, 2);
    EXPECT_EQ(location().columnIndex, 50);
    EXPECT_EQ(Dragon::shared().currentLocation().columnIndex, 70);
}

TEST_F(MapViewControllerTest, reCentringBringsThePlayerBackIntoTheMiddleAndSaysWhereTheyAre)
{
    unlock();
    giveBoots();
    open();
    const auto around = squareLabels();
    ASSERT_EQ(around.size(), 25u);
    // Index 12 is the middle of the five by five squares.
    EXPECT_EQ(around[12], page->playerLocationDescription());

    // Placing the marker also scrolls the grid, so the marked square becomes the middle one.
    page->placeDestinationMarker({21, 17, MapType::map1});
    EXPECT_FALSE(page->destinationImageView->hidden);
    EXPECT_FALSE(page->isDestinationAtPlayer());
    const auto there = squareLabels();
    ASSERT_EQ(there.size(), 25u);
    // Row 21, column 17 is 26 squares from the player, far beyond one journey, yet the label still
    // offers travel. Whether the square can be reached is judged on the tap.
    EXPECT_EQ(there[12], "Barncombe Shrine at " + spoken(21, 17) + "." + travelEnding);

    // The button is found by the words it speaks, as a listener would find it.
    ASSERT_TRUE(screen->tap(kit::spokenText(page->reCentreMapButton->accessibilityLabel())));
    EXPECT_EQ(squareLabels(), around);
    // The destination marker goes back onto the player, where it is hidden, so no earlier choice
    // is left for the travel button.
    EXPECT_TRUE(page->destinationImageView->hidden);
    EXPECT_TRUE(page->isDestinationAtPlayer());
    EXPECT_EQ(screen->announcements().back(), page->playerLocationDescription());
}

// The grid's cells stay from one showing to the next unless a square would say something
// else: a change made elsewhere is heard at the next showing all the same.
TEST_F(MapViewControllerTest, aRevisitSaysWhatChangedMeanwhileAndOtherwiseKeepsTheCells)
{
    unlock();
    // Far from the squares on show, so the dragon adds nothing to their labels until a case moves
    // it.
    Dragon::shared().saveLocation({47, 47, MapType::map1});
    open();
    const auto cells = page->collectionView->visibleCells();
    revisit();
    // Compares the cells themselves and not their words: a reload would have handed out others or
    // a different order.
    EXPECT_EQ(page->collectionView->visibleCells(), cells);

    auto& defaults = kit::UserDefaults::standard();
    struct Case {
        const char* change;
        std::function<void()> make;
        std::string heard;   // in one of the squares
    };
    // The changes pile up from case to case, so their order matters. "Horizontal 4, Row 4" needs
    // both the count from 0 and the horizontal-first order set by the two cases before it. The
    // first square on show is row 4, column 4, which gives the numbers.
    const std::vector<Case> cases{
        {"counting from 0", [&] { defaults.setBool(false, "mapStartsAtZeroOrOneKey"); }, "Vertical 4, Horizontal 4."},
        {"horizontal first", [&] { defaults.setBool(false, "mapSaysVerticalFirstKey"); }, "Horizontal 4, Vertical 4."},
        {"a descriptor", [&] { defaults.setString("Row", "verticalMapDescriptorKey"); }, "Horizontal 4, Row 4."},
        {"the dragon near", [] { Dragon::shared().saveLocation({4, 8, MapType::map1}); }, "Dragon located at"},
        {"boots", [] { giveBoots(); }, travelEnding},
        {"another name", [] { Player::shared().customisation->playerName = "Eve"; }, "Eve's current location"},
        {"the player moved", [] { standIn(MapType::map1, 7, 7); }, "current location is Forest"},
    };
    for (const auto& [change, make, heard] : cases) {
        SCOPED_TRACE(change);
        make();
        revisit();
        EXPECT_THAT(squareLabels(), testing::Contains(testing::HasSubstr(heard)));
        // One changed square is not enough. Each visible cell is compared with what the page would
        // say now, so a cell left with old words fails.
        for (auto* cell : page->collectionView->visibleCells()) {
            const auto at = page->collectionView->indexPathForCell(*cell);
            ASSERT_TRUE(at);
            // The section is the row and the item the column, the order squareLabel takes.
            EXPECT_EQ(cell->accessibilityLabel(), page->squareLabel(at->section, at->item()));
        }
    }
}

TEST_F(MapViewControllerTest, aNewRealmOrARedrawReloadsTheGridAndForgetsTheAutoTravelPlace)
{
    unlock();
    giveBoots();
    // The player is later set down in the second realm and on generated snow maps, and must not be
    // sent back to the start from there.
    giveWarmthAndCold();
    auto& state = Player::shared().temporaryState;
    // A redraw asked for before the first showing is done by the first load.
    state.isInfiniteMapRefreshNeeded = true;
    open();
    EXPECT_FALSE(state.isInfiniteMapRefreshNeeded);
    const auto castle = std::make_shared<MapKeyLocation>(Location{22, 26, MapType::map1},
                                                         std::make_shared<MapEnviron>(MapEnvironType::castle), ThroneType::c,
                                                         MapSignificantLocationType::Important);
    // Set after opening, because the first load of a realm forgets the destination.
    state.autoTravelDestination = castle;
    revisit();
    // Nothing about the realm or its squares has changed, so this showing keeps the destination.
    EXPECT_EQ(state.autoTravelDestination, castle);
    // From (6, 6) to (22, 26) is 16 + 20 = 36 squares. The castle is named without its kingdom
    // here.
    EXPECT_THAT(pageLabels(), testing::Contains("Auto-Travel closer to Castle 36 squares away."));
    EXPECT_THAT(pageLabels(), testing::Contains("Change current auto-travel location."));

    // Through a portal to The Beyond.
    state.matchGameOptions.emplace();
    state.matchGameAnswer.emplace();
    standIn(MapType::map2, 39, 18);
    revisit();
    EXPECT_EQ(page->mapTypeLoaded, MapType::map2);
    EXPECT_EQ(pageLabels().front(), "The Beyond Map");
    EXPECT_FALSE(state.autoTravelDestination);
    EXPECT_FALSE(state.matchGameOptions);
    EXPECT_FALSE(state.matchGameAnswer);
    EXPECT_EQ(squareLabels()[12], page->playerLocationDescription());
    // One section for each row of the new realm.
    EXPECT_EQ(page->collectionView->numberOfSections(), 50);

    // A kill that opens a hidden square of the same realm redraws it too.
    state.autoTravelDestination = castle;
    state.isAtlantisOrHiveMapSectionRefreshNeeded = true;
    revisit();
    EXPECT_FALSE(state.isAtlantisOrHiveMapSectionRefreshNeeded);
    EXPECT_FALSE(state.autoTravelDestination);

    // So does a new generated map, which the grid then shows.
    Player::shared().inventory->addItem(std::make_shared<MountItem>(MountItemType::dragonMount, 1), 1);
    // This first map goes with a change of realm, which would reload the grid by itself.
    location().infiniteLocation->generateMap(BiomeType::snow);
    standIn(MapType::mapInfinite, 10, 10);
    revisit();
    // Now the player is already shown in this realm, so the flag that generateMap raises is the
    // one reason left to reload.
    location().infiniteLocation->generateMap(BiomeType::snow);
    ASSERT_TRUE(state.isInfiniteMapRefreshNeeded);
    revisit();
    EXPECT_FALSE(state.isInfiniteMapRefreshNeeded);
    // Compares whole layouts, so the page must hold the second map's squares and not the first's.
    EXPECT_EQ(page->mapLayout, *location().infiniteLocation->mapLayout);
    EXPECT_EQ(pageLabels().front(), "The Infinite Map");
}

TEST_F(MapViewControllerTest, theHeadingAndWarningFollowTheRealmAndTheNight)
{
    unlock();
    location().infiniteLocation->mapLayout = generatedMap(MapEnvironType::neverdoraland);
    standIn(MapType::mapInfinite, 10, 10);
    auto& customisation = *Player::shared().customisation;
    // A colour unlike the white and black that the page uses itself, so the heading's source is
    // plain.
    customisation.bannerColor = kit::Color::purple();
    // Fixes the time of day, so that the result does not depend on when the test runs.
    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");   // always day
    open();
    ASSERT_TRUE(page->headingLabel);
    // By day the heading in the infinite realm takes the player's banner colour.
    EXPECT_EQ(page->headingLabel->backgroundColor, kit::Color::purple());
    EXPECT_EQ(page->noBootsWarningLabel->textColor, ColorConfig::white());
    EXPECT_EQ(page->headingTextColor(), ColorConfig::white());

    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");   // always night
    revisit();
    // At night black takes the banner's place, and the text stays white.
    EXPECT_EQ(page->headingLabel->backgroundColor, kit::Color::black());
    EXPECT_EQ(page->headingLabel->textColor, ColorConfig::white());

    // The setting is still night, but the first realm does not turn its heading black and keeps
    // black text.
    standIn(MapType::map1, 6, 6);
    revisit();
    EXPECT_NE(page->headingLabel->backgroundColor, kit::Color::black());
    EXPECT_EQ(page->headingLabel->textColor, ColorConfig::black());
    EXPECT_EQ(page->noBootsWarningLabel->textColor, ColorConfig::black());
}

TEST_F(MapViewControllerTest, theFirstUnlockedVisitAsksForAReviewOnLeaving)
{
    open();   // locked: no review
    // Accepting the alert also leaves the map, and this leaving must not count as the first
    // unlocked visit.
    ASSERT_TRUE(screen->chooseAlertAction("OK"));
    EXPECT_EQ(kit::ReviewPrompt::requestCount(), 0);
    unlock();
    // The same page object is shown again, now unlocked, so being locked earlier does not use up
    // the request.
    showMap();
    ASSERT_TRUE(screen->tapTab(0));
    // The request comes on leaving and not on showing.
    EXPECT_EQ(kit::ReviewPrompt::requestCount(), 1);
    revisit();
    ASSERT_TRUE(screen->tapTab(0));
    // Still 1: a second unlocked visit adds none.
    EXPECT_EQ(kit::ReviewPrompt::requestCount(), 1);
}

TEST_F(MapViewControllerTest, theBarButtonsLeadToTheActionTabAndTheKeyPlaces)
{
    unlock();
    // The key places button is in the bar only when the player may travel from their square.
    giveBoots();
    open();
    ASSERT_TRUE(screen->tap("Set auto-travel location or view key places on the map."));
    auto& stack = *page->navigationController();
    // The key places are pushed onto the map's own stack, so the map stays below them.
    ASSERT_EQ(stack.viewControllers().size(), 2u);
    EXPECT_TRUE(dynamic_cast<SignificantLocationsViewController*>(stack.topViewController()));
    // The return button belongs to the map's bar, so the key places have to be closed before it
    // can be tapped.
    ASSERT_TRUE(screen->goBack());
    ASSERT_TRUE(screen->tap("Return to Actions Homepage"));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(MapViewControllerTest, theAutoTravelButtonNamesThePlaceAndHowFarItIs)
{
    unlock();
    giveBoots();
    auto& state = Player::shared().temporaryState;
    open();
    // The first place is one column away and takes the singular. The dragon's has no environ, so
    // its kind gives the name, and it is 41 + 41 = 82 squares away.
    const std::vector<std::pair<std::shared_ptr<MapKeyLocation>, std::string>> cases{
        {std::make_shared<MapKeyLocation>(Location{6, 7, MapType::map1}, std::make_shared<MapEnviron>(MapEnvironType::shrubbery),
                                          std::nullopt, MapSignificantLocationType::Nearest),
         "Auto-Travel closer to Shrubbery 1 square away."},
        {std::make_shared<MapKeyLocation>(Location{47, 47, MapType::map1}, nullptr, std::nullopt,
                                          MapSignificantLocationType::Dragon),
         "Auto-Travel closer to Dragon 82 squares away."},
    };
    for (const auto& [destination, label] : cases) {
        SCOPED_TRACE(label);
        state.autoTravelDestination = destination;
        // The button takes its words when the page is shown. The realm is unchanged, so the
        // destination outlives the visit.
        revisit();
        EXPECT_THAT(pageLabels(), testing::Contains(label));
    }

    // Without a screen reader neither auto-travel nor the key places are offered.
    kit::Accessibility::setVoiceOverRunning(false);
    // The choice of controls is made on showing too, so the page has to be visited again after the
    // setting changes.
    revisit();
    EXPECT_TRUE(page->autoTravelButton->hidden);
    EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
    // Re-centring is of use to sighted players as well and stays.
    EXPECT_FALSE(page->reCentreMapButton->hidden);
}

TEST_F(MapViewControllerTest, aGeneratedMapWithNoSquaresShowsNone)
{
    unlock();
    // Opened on the first realm first, so that the empty map meets a page which already shows 25
    // squares.
    open();
    EXPECT_EQ(squareLabels().size(), 25u);
    // A damaged save's generated map has no rows: the player cannot move there, so is taken
    // back to the start square, whose realm shows at once.
    location().infiniteLocation->mapLayout = MapLayout{};
    standIn(MapType::mapInfinite, 3, 3);
    revisit();
    auto* alert = dynamic_cast<kit::AlertController*>(screen->topPage());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Player cannot move");
    EXPECT_EQ(location().mapIndex, 0);
    // The page has loaded the first realm within the same showing, without another visit.
    EXPECT_EQ(page->mapTypeLoaded, MapType::map1);
    EXPECT_EQ(squareLabels().size(), 25u);
    // The grid has its full 50 * 40 = 2000 points back, and not the size of the empty map.
    EXPECT_EQ(page->collectionView->contentSize, (kit::Size{2000, 2000}));
}


// Taps, journeys and auto-travel, on a generated realm of open land with what each case
// needs placed on it.
class MapViewControllerTravelTest : public MapViewControllerTest {
protected:
    void SetUp() override
    {
        MapViewControllerTest::SetUp();
        unlock();
        giveBoots();
        // The layout comes before the player is placed: the page checks on showing that the player
        // can move, and needs open squares around (10, 10).
        location().infiniteLocation->mapLayout = generatedMap(MapEnvironType::neverdoraland);
        standIn(MapType::mapInfinite, 10, 10);
        // 30 rows and 30 columns off, so the dragon is not among the squares the tests tap unless
        // one moves it.
        Dragon::shared().saveLocation({40, 40, MapType::mapInfinite});
    }
    static void place(std::int64_t row, std::int64_t column, MapEnvironType type)
    {
        // Puts a new object in the square and leaves the old one as it was. at() throws for a
        // place outside the map, so a wrong number stops the test.
        location().infiniteLocation->mapLayout->at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) =
            std::make_shared<MapEnviron>(type);
    }
    void tapSquare(std::int64_t row, std::int64_t column)
    {
        // Calls the grid's selection method directly, so a square can be tapped without being
        // scrolled into view.
        page->didSelectItemAt(*page->collectionView, kit::IndexPath::forItem(static_cast<int>(column), static_cast<int>(row)));
    }
    // Null when the top page is not an alert, which tests use to show that none came up.
    kit::AlertController* alert() const { return dynamic_cast<kit::AlertController*>(screen->topPage()); }
    void closeAlert() { ASSERT_TRUE(screen->chooseAlertAction("OK")); }
    static std::vector<std::string> announcements()
    {
        std::vector<std::string> texts;
        for (const auto& post : kit::Accessibility::posts()) {
            // Other kinds of post are left out, so back() gives the latest spoken announcement.
            if (post.kind == kit::AccessibilityNotification::announcement) texts.push_back(post.text);
        }
        return texts;
    }
    static std::string heading(const MapViewController& map) { return kit::spokenText(map.headingLabel->text()); }
    static double interval()
    {
        // An event may be active while the test runs and shortens the journey, so the wait is
        // worked out from it and not written as 4 seconds. The first argument leaves the clan
        // award out.
        const auto event = EventFacade().activeEvent();
        return MapViewController::travelInterval(false, event ? std::optional(event->eventType) : std::nullopt);
    }
};

TEST_F(MapViewControllerTravelTest, aBarredSquareSaysWhyOnTapAndRefusesTheJourneyWithItsAlert)
{
    struct Case {
        MapEnvironType land;
        // 1 for land that bars the way itself. The case of 2 is open land, so distance is its one
        // obstacle: without a mount the range is one square.
        std::int64_t rowsAway;
        TravelStatus status;
        std::string title;
        std::string message;
    };
    // Taken from the enemy itself, so the expected message follows its name.
    const std::string sandLord = Enemy(EnemyType::sandLord, MapType::map1, false).displayName;
    const std::vector<Case> cases{
        {MapEnvironType::desert, 1, TravelStatus::desertBlocked, "You need magical cooling",
         "Create a magic cold source to travel in the Desert Biomes"},
        {MapEnvironType::neverdoraland, 2, TravelStatus::outOfRange, "Marker too far from Player",
         "Select a nearer location. Upgrade mounts at farms to travel further each turn."},
        {MapEnvironType::none, 1, TravelStatus::offMap, "Cannot travel off map", "You cannot travel beyond this Realm"},
        {MapEnvironType::portal, 1, TravelStatus::portalBlocked, "Cannot penetrate the Portal",
         "Kill the " + sandLord + " to access the Portal to Another Realm"},
        {MapEnvironType::ocean, 1, TravelStatus::seaBlocked, "You need ocean transport", "To travel by sea you need to visit a Port"},
        {MapEnvironType::snowField, 1, TravelStatus::snowBlocked, "You need magical warmth",
         "Create a magic heat source to travel in the Snow Biomes. Magic section is within the 'Camp' tab"},
        {MapEnvironType::lava, 1, TravelStatus::lavaBlocked, "Cannot travel on Lava",
         "The heat around Lava is too great to travel through it. You can only fly over it."},
    };
    for (const auto& [land, rowsAway, status, title, message] : cases) {
        SCOPED_TRACE(message);
        // The obstacle is the square straight below the player, put there before the page opens.
        place(10 + rowsAway, 10, land);
        open();
        // The tap already judges the square. It stores the status, puts the hint in the heading,
        // speaks it and plays the bad sound.
        tapSquare(10 + rowsAway, 10);
        EXPECT_EQ(page->markerTravelStatus, status);
        const std::string hint = MapViewController::travelStatusHint(status);
        EXPECT_EQ(heading(*page), hint);
        // The words between the opening and the hint depend on the land, so the two ends are
        // checked apart.
        EXPECT_THAT(announcements().back(), testing::StartsWith("Selecting invalid travel destination "));
        EXPECT_THAT(announcements().back(), testing::HasSubstr(". " + hint + ". You can re-center the map on Vazuzaravr's"));
        EXPECT_THAT(soundsPlayed(), testing::Contains("sound: sonavel_bad"));
        // The press relies on the status stored by the tap and answers with an alert, leaving the
        // player where they were.
        page->travelButtonPressed();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title(), title);
        EXPECT_EQ(alert()->message(), message);
        closeAlert();
        EXPECT_FALSE(page->isTravelling);
        EXPECT_EQ(location().rowIndex, 10);
        // Puts open land back, so that the next case meets its own obstacle and no other.
        place(10 + rowsAway, 10, MapEnvironType::neverdoraland);
        screen.reset();
    }
}

TEST_F(MapViewControllerTravelTest, nothingStartsWithoutADestinationOrWithAPageOpenOnTheActionTab)
{
    open();
    // Nothing has been tapped, so the destination is still the player's own square.
    page->travelButtonPressed();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Select a location to travel to");
    EXPECT_EQ(alert()->message(), "Please select an allowed nearby location on the map before trying to travel there");
    closeAlert();

    // A diagonal neighbour is within a range of 1, although its distance by rows and columns is 2.
    tapSquare(11, 11);
    EXPECT_EQ(page->markerTravelStatus, TravelStatus::allowed);
    EXPECT_EQ(announcements().back(),
              "Selecting allowed travel destination:  The Fields. Use travel button or hold down to move here.");
    // The cast holds because open puts a navigation controller into each tab.
    auto* actions = static_cast<kit::NavigationController*>(tabs->viewControllers().front().get());
    // With a second page on the action tab's stack, the valid destination chosen above is refused.
    actions->pushViewController(std::make_shared<kit::ViewController>(), false);
    page->travelButtonPressed();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Actions still outstanding");
    EXPECT_EQ(alert()->message(), "Please close all current activities on the Actions Homepage tab, before trying to travel");
    closeAlert();
    EXPECT_EQ(location().rowIndex, 10);
}

// A tapped square's heading is one line of the square's hints, drawn at random.
bool isHintOf(const std::string& heading, const HintGroup& group)
{
    // An empty heading is ruled out first, because find reports an empty text in every line. The
    // heading needs to be only part of a hint line.
    return !heading.empty() && std::any_of(group.hints.begin(), group.hints.end(), [&](const auto& line) {
        return line.string().find(heading) != std::string::npos;
    });
}

TEST_F(MapViewControllerTravelTest, theOwnAndTheDragonsSquaresAreNeverChosen)
{
    // Next to the player, where open land would be allowed, so its refusal is not a matter of
    // range.
    Dragon::shared().saveLocation({11, 10, MapType::mapInfinite});
    open();
    tapSquare(10, 10);
    EXPECT_EQ(heading(*page), "This is You");
    // The marker has not left the player's square, so pressing travel afterwards would find no
    // destination.
    EXPECT_TRUE(page->isDestinationAtPlayer());
    tapSquare(11, 10);
    EXPECT_TRUE(isHintOf(heading(*page), Hints().dragonHints()));
    EXPECT_EQ(announcements().back(), "Dragon is located here at " + spoken(11, 10) + ".");
    EXPECT_TRUE(page->isDestinationAtPlayer());
}

TEST_F(MapViewControllerTravelTest, aTiredPlayerIsSentToTheActionTabAndChoosesNothing)
{
    open();
    // Takes the full 100 stamina after the page has opened, so the tap is what notices it.
    Player::shared().stats->applyStatImpacts({{StatType::stamina, -100}});
    tapSquare(11, 10);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    // The land's hint still goes into the heading, although the tap leads away from the map.
    const auto environ = MapQueries::shared().mapEnviron(MapType::mapInfinite, 11, 10);
    ASSERT_TRUE(environ);
    EXPECT_TRUE(isHintOf(heading(*page), Hints().environHints(*environ)));
    EXPECT_TRUE(page->isDestinationAtPlayer());
}

TEST_F(MapViewControllerTravelTest, aJourneyMovesAtOnceAndArrivesOneIntervalLaterWithItsCosts)
{
    // Two rows down and one column across: three squares to pay for.
    place(12, 11, MapEnvironType::videvazuzForest);
    // Two rows are more than a player on foot can cross in one journey, so a mount is needed for
    // this square.
    Player::shared().inventory->addItem(std::make_shared<MountItem>(MountItemType::landMount2, 1), 1);
    open();
    // Kept before the journey, so that the gain is measured and not the total.
    const auto xp = Player::shared().stats->xp;
    tapSquare(12, 11);
    page->travelButtonPressed();
    EXPECT_TRUE(page->isTravelling);
    // The player's place changes with the press. Only the costs, the rewards and the change of tab
    // wait for the timer.
    EXPECT_EQ(location().rowIndex, 12);
    EXPECT_EQ(location().columnIndex, 11);
    EXPECT_EQ(kit::spokenText(page->travelUpdatesLabel->text()), "Travelling to Glowing Jungle...");
    EXPECT_EQ(page->navigationItem().title(), "Travelling");
    // The bar is off on the way, so the player cannot leave the map before arriving.
    EXPECT_FALSE(tabs->tabBar().userInteractionEnabled);
    EXPECT_THAT(announcements(), testing::Contains("You are currently travelling"));
    // A second press while on the way does nothing.
    page->travelButtonPressed();
    // Auto-travel and the key places are barred on the way as well. Pending work is then run, so
    // that a page pushed late would be noticed.
    page->autoTravelButtonPressed();
    page->gotoSignificantLocationsPage();
    screen->runPending();
    EXPECT_FALSE(alert());
    EXPECT_EQ(page->navigationController()->topViewController(), page.get());

    // Stops just short of the arrival, to show that nothing has been settled early.
    advance(interval() - 0.01);
    EXPECT_FALSE(Player::shared().temporaryState.isJustFinishedJourney);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    advance(0.01);
    auto& state = Player::shared().temporaryState;
    EXPECT_TRUE(state.isJustFinishedJourney);
    EXPECT_TRUE(state.isJustUsedMount);
    EXPECT_FALSE(state.isJustTravelledTheSeas);
    // 2 rows + 1 column = 3 squares at 4 stamina each, so 100 - 12 = 88.
    EXPECT_EQ(Player::shared().stats->stamina->currentValue(), 100 - 3 * 4);
    EXPECT_EQ(Player::shared().stats->xp, xp + 2);
    // The entry is built by the game's own function, with the same loss of 12 as the stamina
    // above.
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->comment,
              PlayerJournal::textWithGains("Travelled to the Glowing Jungle",
                                           std::vector<StatImpact>{{StatType::stamina, -12}}, std::nullopt));
    // Arrival leads to the action tab, gives the tab bar back and lets go of the timer.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tabs->tabBar().userInteractionEnabled);
    EXPECT_FALSE(page->travelTimer);
    // No arrival repeats.
    advance(60);
    EXPECT_EQ(Player::shared().stats->xp, xp + 2);
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(MapViewControllerTravelTest, aLongPressOnTheMarkedSquareStartsTheJourney)
{
    open();
    tapSquare(11, 11);
    // A recogniser that has not begun, passed in by hand, must be ignored although a valid square
    // is marked.
    kit::LongPressGestureRecognizer press;
    page->holdDownCollectionViewCell(press);   // not begun: nothing
    EXPECT_FALSE(page->isTravelling);
    // Open land's label starts with a space, which substr(1) drops so that the words match what is
    // spoken.
    ASSERT_TRUE(screen->longPress(page->squareLabel(11, 11).substr(1), 1.0));
    EXPECT_TRUE(page->isTravelling);
    EXPECT_EQ(location().rowIndex, 11);
}

TEST_F(MapViewControllerTravelTest, theIntervalFollowsTheClanAwardAndTheEvent)
{
    struct Case {
        bool clan;
        std::optional<EventType> event;
        double seconds;
    };
    // Four seconds at first. The clan award halves it, fast travel halves it and the sleigh
    // divides it by three. They combine by multiplying: 4 / 2 / 3 = 2 / 3.
    for (const auto& [clan, event, seconds] : std::vector<Case>{{false, std::nullopt, 4},
                                                               {false, EventType::fastTravel, 2},
                                                               {true, std::nullopt, 2},
                                                               {true, EventType::fastTravel, 1},
                                                               {false, EventType::christmasGiftsSleigh, 4.0 / 3},
                                                               {true, EventType::christmasGiftsSleigh, 2.0 / 3}}) {
        EXPECT_DOUBLE_EQ(MapViewController::travelInterval(clan, event), seconds);
    }
}

TEST_F(MapViewControllerTravelTest, theStaminaOfAJourneyFollowsTheMagicAndTheBoots)
{
    struct Case {
        std::optional<MagicItemType> magic;
        bool bootsB;
        std::int64_t squares;
        std::int64_t change;
    };
    // Plainly 4 a square, and 50 squares cost 200 although the player has at most 100. The first
    // magic bonus makes it 3 a square (2 squares, 6) and the second 2 (3 squares, 6). With bootsB
    // and no magic the first square is free and each further one costs 1, so 5 squares cost 4.
    for (const auto& [magic, bootsB, squares, change] : std::vector<Case>{
             {std::nullopt, false, 1, -4}, {std::nullopt, false, 50, -200}, {std::nullopt, true, 1, 0},
             {std::nullopt, true, 2, -1}, {std::nullopt, true, 5, -4}, {MagicItemType::staminaBonus, false, 2, -6},
             {MagicItemType::staminaBonusB, false, 3, -6}, {MagicItemType::staminaBonusB, true, 3, -1}}) {
        SCOPED_TRACE(squares);
        // A new inventory for each case, so that the items of one do not lower the cost of the
        // next.
        Player::shared().inventory = std::make_shared<PlayerInventory>();
        if (magic) Player::shared().inventory->addItem(std::make_shared<MagicItem>(*magic, 1), 1);
        if (bootsB) Player::shared().inventory->addItem(std::make_shared<ClothingItem>(ClothingItemType::bootsB, 1), 1);
        EXPECT_EQ(MapViewController::journeyStaminaChange(squares), change);
    }
}

TEST_F(MapViewControllerTravelTest, autoTravelHopsTowardTheChosenPlaceAndForgetsItOnArrival)
{
    // The village is four columns to the right over open land. The castle is four rows down with
    // the ocean square directly between.
    place(10, 14, MapEnvironType::village);
    place(14, 10, MapEnvironType::castle);
    place(11, 10, MapEnvironType::ocean);
    auto& state = Player::shared().temporaryState;
    open();
    // None chosen: the key places open.
    page->autoTravelButtonPressed();
    // The key places are pushed as pending work, so it has to run before the stack is read.
    screen->runPending();
    EXPECT_TRUE(dynamic_cast<SignificantLocationsViewController*>(page->navigationController()->topViewController()));
    ASSERT_TRUE(screen->goBack());
    screen->runPending();

    // Behind the sea: no step is possible.
    state.autoTravelDestination = std::make_shared<MapKeyLocation>(
        Location{14, 10, MapType::mapInfinite}, std::make_shared<MapEnviron>(MapEnvironType::castle), ThroneType::z,
        MapSignificantLocationType::Important);
    // The squares beside the ocean are open, but auto-travel does not go round it. It stops with
    // the hint for what bars the way.
    page->autoTravelButtonPressed();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Cannot auto-travel any further");
    EXPECT_EQ(alert()->message(), MapViewController::travelStatusHint(TravelStatus::seaBlocked));
    closeAlert();
    EXPECT_EQ(location().rowIndex, 10);

    // Four squares away with a range of 3: one hop of three, then the last square.
    Player::shared().inventory->addItem(std::make_shared<MountItem>(MountItemType::landMount1, 1), 1);
    const auto village = std::make_shared<MapKeyLocation>(
        Location{10, 14, MapType::mapInfinite}, std::make_shared<MapEnviron>(MapEnvironType::village), ThroneType::z,
        MapSignificantLocationType::Important);
    state.autoTravelDestination = village;
    // With a range of 3 the first hop goes from column 10 to 13, one short of the village at 14.
    page->autoTravelButtonPressed();
    EXPECT_THAT(announcements(), testing::Contains("Travelling towards Village"));
    EXPECT_EQ(location().columnIndex, 13);
    advance(interval());
    // Arriving short of the place keeps it, so the next press goes on from there.
    EXPECT_EQ(state.autoTravelDestination, village);
    // The arrival led to the action tab, so the map is shown again. The realm is the same and the
    // destination stays.
    showMap();
    page->autoTravelButtonPressed();
    EXPECT_EQ(location().columnIndex, 14);
    // Reaching the place is announced, and the destination forgotten, at the press. The journey
    // itself still ends one interval later.
    EXPECT_THAT(announcements(), testing::Contains("Reached Village"));
    EXPECT_FALSE(state.autoTravelDestination);
    advance(interval());
    EXPECT_TRUE(state.isJustFinishedJourney);
}

TEST_F(MapViewControllerTravelTest, aStuckPlayerGoesBackToTheStartAndSeesTheFirstRealmAtOnce)
{
    // The four straight neighbours. The diagonal ones are still open land, so being stuck is
    // judged by these four alone.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{9, 10}, {11, 10}, {10, 9}, {10, 11}}) {
        place(row, column, MapEnvironType::lava);
    }
    open();
    // The check runs as the page is shown, without a tap.
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Player cannot move");
    EXPECT_EQ(alert()->message(), "Your player could not move so we have reset their location to the start of your "
                                  "Vazuzarav. Please report this if you have time");
    closeAlert();
    EXPECT_EQ(location().mapIndex, 0);
    EXPECT_EQ(location().rowIndex, 6);
    EXPECT_EQ(location().columnIndex, 6);
    // No revisit is made: the page loads the first realm itself and centres it on the player.
    EXPECT_EQ(page->mapTypeLoaded, MapType::map1);
    EXPECT_EQ(squareLabels()[12], page->playerLocationDescription());
    // A square of the first realm is chosen from the new place, in the first realm.
    tapSquare(7, 7);
    // The marker takes its realm from the player's new place, so a journey cannot start toward the
    // realm just left.
    EXPECT_EQ(page->destinationMarkerLocation->mapType, MapType::map1);
}

TEST_F(MapViewControllerTravelTest, aSettlementIsNamedInABubbleForSightedPlayOnly)
{
    place(11, 11, MapEnvironType::village);
    open();
    screen->runPending();
    tapSquare(11, 11);
    EXPECT_TRUE(page->locationDescriptionView->hidden);
    // The setting is read at each tap, so the page need not be shown again.
    kit::Accessibility::setVoiceOverRunning(false);
    tapSquare(11, 11);
    EXPECT_FALSE(page->locationDescriptionView->hidden);
    EXPECT_EQ(page->locationDescriptionLabel->text(), "Zentorn Village");
    // The square starts at (11 * 40, 11 * 40) = (440, 440), and the bubble begins one square
    // higher, at y = 400.
    EXPECT_EQ(page->locationDescriptionView->frame().origin, (kit::Point{440, 400}));
    // Open land has no bubble, and tapping it takes the earlier one away.
    tapSquare(12, 12);
    EXPECT_TRUE(page->locationDescriptionView->hidden);
}

}
}
