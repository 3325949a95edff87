/*
 * Colours the navigation bars, the status bar strip and the tab bar for danger, for no danger and
 * for the normal look, then reads the colours back. Danger is an optional flag: true and false
 * give the navigation bars and the strip fixed colours, while no value gives them the theme's
 * colour. The tab bar and the window take the theme's colour, which depends on the stored day and
 * night setting and the installed banner colour.
 */
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/BarsColorer.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

using testsupport::GameTest;
using tarnix::BarsColorer;

namespace {

// Three tabs with a plain page between the two stacks. Only the stacks are kept as members, since
// theirs are the navigation bars to be checked.
struct Tabs {
    std::shared_ptr<kit::TabBarController> controller = std::make_shared<kit::TabBarController>();
    std::shared_ptr<kit::NavigationController> actions =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<kit::NavigationController> map =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    Tabs()
    {
        // A tab that is not a stack is left alone.
        controller->setViewControllers({actions, std::make_shared<kit::ViewController>(), map});
    }
};

// Differs from the other colours expected here, so finding it shows that it came from the
// installed source.
const kit::Color banner = kit::Color::rgba(0.1, 0.2, 0.3);

}

class BarsColorerTest : public GameTest {};

TEST_F(BarsColorerTest, dangerReddensTheNavigationBarsButNotTheTabBar)
{
    tarnix::installBannerColorSource([] { return banner; });
    // With 1 stored the theme is the banner colour; the 2 stored further down turns it black.
    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");
    Tabs tabs;
    // Puts the tabs in a key window, whose background is checked too.
    kit::testing::ScreenDriver screen(tabs.controller);
    const BarsColorer colorer(tabs.controller.get());

    // An assertion that fails in here leaves only this lambda, and the test goes on with its next
    // step.
    auto expectNavigation = [&](kit::Color color) {
        for (auto* stack : {tabs.actions.get(), tabs.map.get()}) {
            const kit::NavigationBar& bar = stack->navigationBar();
            EXPECT_EQ(bar.barTintColor, color);
            ASSERT_TRUE(bar.standardAppearance);
            EXPECT_EQ(bar.standardAppearance->backgroundColor, color);
            // Both states must look alike, or the bar could change colour as the page scrolls.
            EXPECT_EQ(bar.scrollEdgeAppearance, bar.standardAppearance);
            EXPECT_EQ(bar.titleTextAttributes.font, tarnix::FontConfig::titleFont());
            EXPECT_EQ(bar.titleTextAttributes.color, kit::Color::white());
            EXPECT_FALSE(bar.isTranslucent);
        }
        EXPECT_EQ(tarnix::statusBarView()->backgroundColor, color);
    };
    auto expectTabBarThemed = [&](kit::Color theme) {
        kit::TabBar& bar = tabs.controller->tabBar();
        EXPECT_EQ(bar.barTintColor, theme);
        EXPECT_EQ(bar.tintColor, kit::Color::lightGray());
        EXPECT_EQ(bar.unselectedItemTintColor, kit::Color::white());
        ASSERT_TRUE(bar.standardAppearance);
        EXPECT_EQ(bar.standardAppearance->backgroundColor, theme);
        EXPECT_EQ(bar.standardAppearance->normal.titleTextAttributes.color, kit::Color::white());
        EXPECT_EQ(bar.standardAppearance->selected.iconColor, kit::Color::lightGray());
        EXPECT_EQ(screen.window().backgroundColor, theme);
    };

    colorer.colourBars(true);
    expectNavigation(kit::Color::red());
    expectTabBarThemed(banner);

    colorer.colourBars(false);
    // Green means that danger is known to be absent; it is not the theme's colour.
    expectNavigation(kit::Color::rgba(0, 200.0 / 255, 0));

    // Nightfall, then the normal look: black everywhere.
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    // With no value the navigation bars follow the theme, so they now match the tab bar.
    colorer.colourBars(std::nullopt);
    expectNavigation(kit::Color::black());
    expectTabBarThemed(kit::Color::black());
}

TEST_F(BarsColorerTest, statusBarStripIsMadeOnceAndReadsAsNothing)
{
    kit::testing::ScreenDriver screen(std::make_shared<kit::ViewController>());
    // Read before the strip exists, to show later that it adds no line for the screen reader.
    const auto before = screen.screen();
    const auto strip = tarnix::statusBarView();
    // The second call must return the same strip, not lay another over it.
    EXPECT_EQ(tarnix::statusBarView(), strip);
    EXPECT_EQ(strip->superview(), &screen.window());
    EXPECT_EQ(screen.screen(), before);
}

TEST_F(BarsColorerTest, barsWithoutAWindowOrTabsAreLeftAlone)
{
    // Having no tab controller must be harmless.
    BarsColorer(nullptr).colourBars(true);
    Tabs tabs;
    BarsColorer(tabs.controller.get()).colourBars(true);
    // These tabs were never put in a window, yet their navigation bars still take the danger
    // colour.
    EXPECT_EQ(tabs.actions->navigationBar().barTintColor, kit::Color::red());
}
