/*
 * Checks buttons described wholly by their constructor arguments: their shape, colours, title,
 * spoken label and what a tap does. Colours are taken from the theme whenever the button renders,
 * so a change of the day and night setting shows only after render() is called again. A tap opens
 * the destination if there is one and otherwise runs the action.
 */
#include "ui/CustomButtonDeclarative.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Resources.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/ThemeColor.hpp"

#include <gtest/gtest.h>

namespace tarnix {

using testsupport::GameTest;

namespace {

// Forces the night look whatever the clock says. Buttons already built keep their day colours
// until they render again.
void makeNight()
{
    UserDefaultsFacade::setInteger("dayNightCycleTypeKey", 2);
}

}

class CustomButtonDeclarativeTest : public GameTest {};

TEST_F(CustomButtonDeclarativeTest, declarativeButtonWithoutTitleOrBulletIsAnEmptyRoundedShape)
{
    CustomButtonDeclarative button(std::nullopt, std::nullopt, true, false, nullptr, nullptr);
    EXPECT_EQ(button.frame().size.height, 44);
    EXPECT_EQ(button.layer.cornerRadius, 10);
    EXPECT_EQ(button.backgroundColor, themeColor());
    EXPECT_EQ(button.accessibilityLabel(), "");
    EXPECT_FALSE(button.shownTitle());
    EXPECT_TRUE(button.accessibilityActivate());   // a tap with no action does nothing
}

TEST_F(CustomButtonDeclarativeTest, declarativeButtonColoursFollowTheThemeAtEachRender)
{
    CustomButtonDeclarative strong("Roll", "dice", true, false, nullptr, nullptr);
    CustomButtonDeclarative light("Close Game", std::nullopt, false, true, nullptr, nullptr);
    // The shown title is padded with a space on each side, but the spoken label below keeps the
    // bare words.
    EXPECT_EQ(light.shownTitle(), " Close Game ");
    EXPECT_EQ(light.accessibilityLabel(), "Close Game");
    EXPECT_EQ(light.titleColor, themeColor());

    // Both buttons were built by day, so the night colours expected below can only come from the
    // two render calls.
    makeNight();
    strong.render();
    light.render();
    EXPECT_EQ(strong.backgroundColor, kit::Color::black());
    EXPECT_EQ(strong.titleColor, kit::Color::systemYellow());
    EXPECT_EQ(strong.layer.borderColor, kit::Color::white());
    EXPECT_EQ(light.backgroundColor, kit::Color::white());
    EXPECT_EQ(light.titleColor, kit::Color::black());
    EXPECT_EQ(light.layer.borderColor, kit::Color::black());
}

TEST_F(CustomButtonDeclarativeTest, declarativeButtonWithADestinationOpensItAndNeverRunsTheAction)
{
    auto root = std::make_shared<kit::ViewController>();
    auto navigation = std::make_shared<kit::NavigationController>(root);
    kit::testing::ScreenDriver screen(navigation);
    // Both buttons count into the same variable, so a count still at 1 after the second tap shows
    // that the Rules action did not run.
    int actions = 0;
    auto rules = std::make_shared<kit::ViewController>();
    rules->setTitle("Scoring Rules");
    // Given both an action and a destination, to show which one wins.
    root->view().addNew<CustomButtonDeclarative>("Rules", std::nullopt, false, false, [&actions] { ++actions; },
                                                 [rules] { return rules; });
    root->view().addNew<CustomButtonDeclarative>("Close Game", std::nullopt, false, true, [&actions] { ++actions; },
                                                 nullptr);

    ASSERT_TRUE(screen.tap("Close Game"));
    EXPECT_EQ(actions, 1);
    ASSERT_TRUE(screen.tap("Rules"));
    // Lets the pending work of the navigation finish before the top controller is read.
    screen.runPending();
    EXPECT_EQ(navigation->topViewController(), rules.get());
    EXPECT_EQ(actions, 1);
}

}
