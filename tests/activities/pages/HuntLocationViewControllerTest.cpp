/*
 * Checks the page on which a player chooses where to hunt: the places it offers for the land
 * underfoot, the header above them, and the fight that a choice opens. Each test stands the player
 * on a square of the wanted land before the page is made, then reads the page as a screen reader
 * would. The page is pushed over a plain controller, so a started hunt shows up as a third page on
 * the stack. One test leaves the stack out to show that a choice then has no effect.
 */
#include "activities/pages/HuntLocationViewController.hpp"

#include "activities/ActivitiesTest.hpp"
#include "activities/pages/GatheringPages.hpp"
#include "combat/Enemy.hpp"
#include "combat/pages/CombatPages.hpp"
#include "combat/pages/EnemyViewController.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "support/ScreenDriver.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"

#include <algorithm>
#include <string>

namespace tarnix {

using G = GatherHuntEnvironType;

class HuntLocationViewControllerTest : public ActivitiesTest {
protected:
    // The base class prepares the state first. The combat pages and the enemy encounters are
    // needed too, because choosing a place goes straight into a fight with an enemy already
    // picked.
    void SetUp() override
    {
        ActivitiesTest::SetUp();
        installEnemyEncounters();
        registerCombatPages(kit::Storyboards::shared());
        registerGatheringPages(kit::Storyboards::shared());
        // Each sound name is reported as present, so the sound check does not depend on which
        // files are installed.
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        kit::Accessibility::setVoiceOverRunning(true);
    }

    // Puts the player on the first square of that land in The Beyond.
    static void standOn(MapEnvironType land)
    {
        // Searches row by row and stops at the first match, so a land gives the same square each
        // time as long as the map is unchanged.
        for (std::int64_t row = 0; row < 100; ++row) {
            for (std::int64_t column = 0; column < 100; ++column) {
                if (MapQueries::shared().mapEnviron(MapType::map1, row, column)->mapEnvironType != land) continue;
                standIn(MapType::map1, row, column);
                return;
            }
        }
        // FAIL returns from the function it stands in, which therefore has to return void.
        FAIL() << "no such square";
    }

    // Opened from the action page's stack.
    void open()
    {
        page = kit::Storyboard("Actions").instantiate<HuntLocationViewController>("HuntLocationViewController");
        // The empty controller stands for the action page, so the hunting page has something
        // beneath it to go back to.
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        stack->pushViewController(page, false);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }

    // Shared with the stack, so the tests can still read the page's fields while a fight covers
    // it.
    std::shared_ptr<HuntLocationViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(HuntLocationViewControllerTest, aForestReadsItsHeaderThenSixTreesAndThreeShrubs)
{
    standOn(MapEnvironType::forest);
    open();
    const auto lines = screen->screen();
    // Three header lines and nine places make twelve. ASSERT stops the test here, because the
    // lines below are read by index.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Hunt, heading");
    EXPECT_EQ(lines[1], "Back, button");
    EXPECT_EQ(lines[2], "Choose where to hunt\n(Shrubs often have the weakest prey)");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Trees, button"), 6);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shrub, button"), 3);
    EXPECT_EQ(page->huntingEnvironments.size(), 9u);
    const auto events = kit::Audio::events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const kit::AudioEvent& event) {
        return kit::Audio::describe(event).find("sonavel_fight") != std::string::npos;
    }));
}

// The hint about weak prey belongs to the plain shrub alone. The snowy, desert, burnt and never
// shrubs do not bring it, and neither does an empty list.
TEST_F(HuntLocationViewControllerTest, onlyPlainShrubsBringTheWeakestPreyLine)
{
    EXPECT_EQ(HuntLocationViewController::headerText({G::snowyShrub, G::desertShrub, G::burntShrub, G::neverShrub}),
              "Choose where to hunt");
    EXPECT_EQ(HuntLocationViewController::headerText({}), "Choose where to hunt");
    standOn(MapEnvironType::snowShrubbery);
    open();
    EXPECT_TRUE(screen->has("Choose where to hunt"));
    EXPECT_EQ(std::count(page->huntingEnvironments.begin(), page->huntingEnvironments.end(), G::snowyShrub), 9);
    EXPECT_TRUE(screen->has("Snowy Shrub"));
    // Holds although nine places read "Snowy Shrub", because the label has to match as a whole.
    EXPECT_FALSE(screen->has("Shrub"));
}

TEST_F(HuntLocationViewControllerTest, aSquareWithoutHuntingShowsNoPlaces)
{
    standOn(MapEnvironType::village);
    open();
    EXPECT_TRUE(page->huntingEnvironments.empty());
    EXPECT_EQ(screen->screen(), (std::vector<std::string>{"Hunt, heading", "Back, button", "Choose where to hunt"}));
}

TEST_F(HuntLocationViewControllerTest, choosingAPlaceStartsItsHuntAboveThePage)
{
    standOn(MapEnvironType::forest);
    open();
    // Six places carry this label, and whichever is tapped leads to a hunt among trees.
    ASSERT_TRUE(screen->tap("Trees"));
    // The fight is looked for once the queued work has run, not straight after the tap.
    screen->runPending();
    auto* fight = dynamic_cast<EnemyViewController*>(stack->topViewController());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->localEnvironType, G::trees);
    ASSERT_NE(fight->enemy, nullptr);
    // The opener, this page and the fight: the hunt is pushed on top and does not replace the page
    // it came from.
    EXPECT_EQ(stack->viewControllers().size(), 3u);
    EXPECT_EQ(stack->viewControllers()[1].get(), page.get());
}

TEST_F(HuntLocationViewControllerTest, withoutAStackNothingOpens)
{
    standOn(MapEnvironType::forest);
    page = kit::Storyboard("Actions").instantiate<HuntLocationViewController>("HuntLocationViewController");
    // Loads the page without a stack, so its places exist when the hunt is started by hand.
    page->view();
    page->startHunt(kit::IndexPath::forItem(0, 0));
    // Item 40 lies far beyond a forest's nine places, so the index must not be used to read the
    // list unchecked.
    page->startHunt(kit::IndexPath::forItem(40, 0));
    EXPECT_EQ(page->navigationController(), nullptr);
}

}
