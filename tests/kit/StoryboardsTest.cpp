#include "kit/FatalStop.hpp"
#include "kit/NavigationController.hpp"
#include "kit/PlaceholderViewController.hpp"
#include "kit/Storyboards.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testsupport::GameTest;

namespace {

class StatsPage : public kit::ViewController {};

}

class StoryboardsTest : public GameTest {};

TEST_F(StoryboardsTest, instantiatingMakesANewPageEachTimeOfTheAskedClass)
{
    auto& storyboards = kit::Storyboards::shared();
    storyboards.registerScene("More", "StatsViewController", [] { return std::make_shared<StatsPage>(); });
    auto first = kit::Storyboard("More").instantiate<StatsPage>("StatsViewController");
    auto second = storyboards.instantiate<StatsPage>("More", "StatsViewController");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->storyboardIdentifier, "StatsViewController");
}

TEST_F(StoryboardsTest, anUnknownSceneOrAnotherClassIsAProgrammingError)
{
    auto& storyboards = kit::Storyboards::shared();
    storyboards.registerScene("More", "StatsViewController", [] { return std::make_shared<kit::ViewController>(); });
    try {
        storyboards.instantiate("Actions", "StatsViewController");
        FAIL() << "an unknown scene was made";
    } catch (const kit::FatalStopped& stop) {
        EXPECT_THAT(stop.reason, HasSubstr("No scene \"StatsViewController\" in storyboard \"Actions\""));
    }
    EXPECT_THROW(storyboards.instantiate<StatsPage>("More", "StatsViewController"), kit::FatalStopped);
}

TEST_F(StoryboardsTest, aPlaceholderPageShowsItsTitleAndGoesBack)
{
    kit::Storyboards::shared().registerPlaceholder("Actions", "GatheringViewController", "Gathering");
    auto root = std::make_shared<kit::ViewController>();
    root->setTitle("Home");
    auto navigation = std::make_shared<kit::NavigationController>(root);
    kit::testing::ScreenDriver screen(navigation);
    navigation->pushViewController(kit::Storyboard("Actions").instantiate("GatheringViewController"), true);
    EXPECT_THAT(screen.screen(), ElementsAre("Gathering, heading", "Home, button", "Gathering, heading", "Back, button"));

    EXPECT_TRUE(screen.tap("Back"));
    EXPECT_EQ(navigation->topViewController(), root.get());
}
