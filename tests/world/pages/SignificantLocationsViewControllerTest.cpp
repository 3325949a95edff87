/*
 * Drives the key locations page through a simulated screen reader and checks what it says and what
 * it changes. Most tests call open(), which puts the page on a navigation stack and attaches a
 * screen driver, then compare the spoken rows that rows() picks out of the screen. Realm, square
 * and defaults live in shared state, so a test that needs other values sets them before the page
 * is opened. Choosing a row is checked through the shared player's destination and the depth of
 * the stack, where 1 means only the root is left and 2 means the page is still there.
 */
#include "world/pages/SignificantLocationsViewController.hpp"

#include "combat/Dragon.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Switch.hpp"
#include "kit/TabBarController.hpp"
#include "kit/UserDefaults.hpp"
#include "support/ScreenDriver.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapKeyLocation.hpp"
#include "world/pages/WorldPageTest.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnix {

namespace {

// Ends the spoken label of a place row. rows() knows a place by it, so if the page's wording
// differs by one character no rows are found.
constexpr const char* selectHint = ". Select to set as destination, then select Auto Travel button on Map page";

}

// The player starts on (6, 6) of Zozarudad, whose dragon the first read puts on (47, 47).
class SignificantLocationsViewControllerTest : public WorldPageTest {
protected:
    // The page on top of a stack whose root stands for the map page.
    void open()
    {
        page = kit::Storyboard("Main").instantiate<SignificantLocationsViewController>("SignificantLocationsViewController");
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        stack->pushViewController(page, false);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }

    // The rows as the screen reader reads them.
    std::vector<std::string> rows() const
    {
        // Lines without the hint, such as the heading and the switch, are dropped. The rest are
        // cut where the hint starts, so "Avalon Farm. 4 squares..." comes back without it, in
        // screen order.
        std::vector<std::string> found;
        for (const auto& line : screen->screen()) {
            if (line.find(selectHint) != std::string::npos) found.push_back(line.substr(0, line.find(selectHint)));
        }
        return found;
    }


    std::shared_ptr<SignificantLocationsViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(SignificantLocationsViewControllerTest, readsTheHeadingTheOrderSwitchThenTheNearestPlacesFirst)
{
    open();
    const auto lines = screen->screen();
    // Gives the index of the first exact match, or lines.size() when the text is absent, which is
    // why the heading is asserted to be below the size before its neighbours are compared.
    const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    const auto heading = at("Vazuzaravr's location is Vertical 7, Horizontal 7.");
    ASSERT_LT(heading, static_cast<long>(lines.size()));
    EXPECT_EQ(at("Order destinations by distance or alphabetically"), heading + 1);
    EXPECT_EQ(at("Order by distance, on, button"), heading + 2);
    EXPECT_EQ(page->title(), "Key Map Locations");

    const auto listed = rows();
    // Must stop the test when rows are short, because the next check builds a range up to begin()
    // + 6.
    ASSERT_GE(listed.size(), 6u);
    // Spoken positions are one above the stored indexes, and distance is the row steps plus the
    // column steps. The farm at 8, 10 seen from 7, 7 is 1 + 3 = 4 squares.
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 6),
              (std::vector<std::string>{
                  "Closest Grassland. You are located here. Vertical 7, Horizontal 7",
                  "Closest Ocean. 1 square North. Vertical 6, Horizontal 7",
                  "Closest Shrubbery. 1 square East. Vertical 7, Horizontal 8",
                  "Closest Forest. 2 squares South East. Vertical 8, Horizontal 8",
                  "Closest Mountain. 3 squares South East. Vertical 8, Horizontal 9",
                  "Avalon Farm. 4 squares South East. Vertical 8, Horizontal 10",
              }));
    // Every key place, one closest square for each kind of land Zozarudad has, and the dragon.
    const auto count = [&](const std::string& start) {
        return std::count_if(listed.begin(), listed.end(), [&](const std::string& row) { return row.rfind(start, 0) == 0; });
    };
    // From (6, 6) to (47, 47) is 41 rows plus 41 columns, hence 82.
    EXPECT_EQ(count("Dragon. 82 squares South East. Vertical 48, Horizontal 48"), 1);
    EXPECT_EQ(count("Closest Lava"), 0);
    // 29 key places, the closest squares, and 1 for the dragon.
    EXPECT_EQ(listed.size(), 29u + closestLocations(MapType::map1).size() + 1u);
    // The comparison is strict, so places at equal distance may stand in either order.
    EXPECT_TRUE(std::is_sorted(page->sortedLocations.begin(), page->sortedLocations.end(),
                               [](const auto& a, const auto& b) { return a->distanceFromPlayer < b->distanceFromPlayer; }));

    // The heading takes the focus a moment after the page appears.
    screen->advance(0.2);
    ASSERT_FALSE(screen->focusMoves().empty());
    EXPECT_EQ(screen->focusMoves().back(), "Vazuzaravr's location is Vertical 7, Horizontal 7.");
}

TEST_F(SignificantLocationsViewControllerTest, theOrderSwitchListsByNameWithTheDragonFirstAndIsRemembered)
{
    open();
    ASSERT_TRUE(screen->tap("Order by distance"));
    EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("orderAutoTravelLocationsByNearestKey"));
    auto listed = rows();
    // The 29 key places and the dragon; the closest squares are left out when ordering by name.
    ASSERT_EQ(listed.size(), 30u);
    EXPECT_EQ(listed.front(), "Dragon. 82 squares South East. Vertical 48, Horizontal 48");
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const auto& row) { return row.rfind("Closest", 0) == 0; }), 0);

    // The old driver is released before open() replaces the page and stack it was showing. The new
    // page can then only know the order from the saved setting.
    screen.reset();
    open();
    EXPECT_FALSE(page->orderSwitch->isOn());
    EXPECT_EQ(rows().size(), 30u);
}

TEST_F(SignificantLocationsViewControllerTest, rowsSpeakInTheWordsTheSettingsChoose)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(false, "mapStartsAtZeroOrOneKey");
    defaults.setBool(false, "mapSaysVerticalFirstKey");
    defaults.setString("Across", "horizontalMapDescriptorKey");
    defaults.setString("Down", "verticalMapDescriptorKey");
    open();
    EXPECT_TRUE(screen->has("Vazuzaravr's location is Across 6, Down 6."));
    // The square north of (6, 6) is row 5, column 6. Counting from zero and naming the horizontal
    // first gives "Across 6, Down 5".
    EXPECT_EQ(rows().at(1), "Closest Ocean. 1 square North. Across 6, Down 5");
}

TEST_F(SignificantLocationsViewControllerTest, theGeneratedRealmListsItsSevenKeyPlacesInItsOneKingdom)
{
    standIn(MapType::mapInfinite, 4, 4);
    open();
    // standIn() sets just the realm, row and column, so the layout has to exist by the time the
    // page is open.
    ASSERT_TRUE(location().infiniteLocation->mapLayout);
    const auto important = std::count_if(page->sortedLocations.begin(), page->sortedLocations.end(), [](const auto& place) {
        return place->locationType == MapSignificantLocationType::Important;
    });
    EXPECT_EQ(important, 7);
    const auto listed = rows();
    // Each name keeps its full stop and space, so a longer name with the same beginning does not
    // count.
    for (const char* name : {"Zentorn Castle. ", "Zentorn Farm. ", "Zentorn Home. ", "Zentorn Shrine. ",
                             "Zentorn University. ", "Zentorn Village. ", "Zentorn Members Area. "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const auto& row) { return row.rfind(name, 0) == 0; }), 1);
    }
}

TEST_F(SignificantLocationsViewControllerTest, choosingAPlaceMakesItTheDestinationAndGoesBack)
{
    open();
    const std::string farm = "Avalon Farm. 4 squares South East. Vertical 8, Horizontal 10";
    ASSERT_TRUE(screen->tap(farm + selectHint));
    const auto& destination = Player::shared().temporaryState.autoTravelDestination;
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->mapEnviron->mapEnvironType, MapEnvironType::farm);
    // The row says Vertical 8, Horizontal 10, while the destination holds the zero-based 7 and 9.
    EXPECT_EQ(destination->location.rowIndex, 7);
    EXPECT_EQ(destination->location.columnIndex, 9);
    screen->runPending();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->lastAnimated(), true);
}

TEST_F(SignificantLocationsViewControllerTest, theSquareThePlayerStandsOnCannotBeChosen)
{
    open();
    // Drops sounds from opening the page, since soundsPlayed() returns everything since the last
    // clear and exactly one is expected.
    kit::Audio::clearEvents();
    ASSERT_TRUE(screen->tap("Closest Grassland. You are located here. Vertical 7, Horizontal 7" + std::string(selectHint)));
    screen->runPending();
    EXPECT_FALSE(Player::shared().temporaryState.autoTravelDestination);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(screen->announcements(), std::vector<std::string>{"Cannot select this location since you are already here"});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound: sonavel_bad"});
}

TEST_F(SignificantLocationsViewControllerTest, leavingForAnotherTabLeavesTheMapPageOnTop)
{
    page = kit::Storyboard("Main").instantiate<SignificantLocationsViewController>("SignificantLocationsViewController");
    stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    auto tabs = std::make_shared<kit::TabBarController>();
    // The driver has to sit on the tab bar for tapTab() to reach the second tab, so this test
    // builds its own stack instead of calling open().
    tabs->setViewControllers({stack, std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>())});
    screen = std::make_unique<kit::testing::ScreenDriver>(tabs);
    stack->pushViewController(page, false);
    screen->runPending();
    // Shows that the page was really on screen first; otherwise a stack of 1 at the end would
    // prove nothing.
    EXPECT_TRUE(screen->has("Order by distance"));
    EXPECT_TRUE(screen->tapTab(1));
    screen->runPending();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}
