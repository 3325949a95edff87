/*
 * Tests the registry that turns a storyboard name and a scene identifier into a page. A factory is
 * registered under both names, and instantiate() runs it and checks the result against the class
 * asked for. Mistakes surface as kit::FatalStopped, which the tests catch.
 */
#include "kit/FatalStop.hpp"
#include "kit/NavigationController.hpp"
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
    // The Storyboard object and the shared registry are two ways to the same factory.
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
        // The identifier is registered, but under "More": both names have to match.
        storyboards.instantiate("Actions", "StatsViewController");
        FAIL() << "an unknown scene was made";
    } catch (const kit::FatalStopped& stop) {
        EXPECT_THAT(stop.reason, HasSubstr("No scene \"StatsViewController\" in storyboard \"Actions\""));
    }
    // The scene exists, but its factory makes a plain ViewController, which is no StatsPage.
    EXPECT_THROW(storyboards.instantiate<StatsPage>("More", "StatsViewController"), kit::FatalStopped);
}

