/*
 * Checks how the shared notification center delivers posts: callbacks are registered under a name,
 * run in the order they were added, and are taken out by the token addObserver returns. The
 * callbacks write into locals captured by reference, and the tests compare those locals after each
 * post. The expected counts assume that a test starts with no observers left in the center.
 */
#include "kit/NotificationCenter.hpp"
#include "kit/Reset.hpp"
#include "support/GameTest.hpp"

#include <string>
#include <vector>

using testsupport::GameTest;

namespace {

kit::NotificationCenter& center()
{
    return kit::NotificationCenter::defaultCenter();
}

}

class NotificationCenterTest : public GameTest {};

TEST_F(NotificationCenterTest, postCallsObserversOfThatNameInRegistrationOrder)
{
    std::vector<std::string> calls;
    auto first = center().addObserver("levelUp", [&] { calls.push_back("first"); });
    center().addObserver("goldChanged", [&] { calls.push_back("gold"); });
    center().addObserver("levelUp", [&] { calls.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_EQ(center().observerCount("levelUp"), 2u);

    center().post("levelUp");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    center().removeObserver(first);
    center().removeObserver(first);       // twice, and unknown tokens, are harmless
    center().removeObserver(12345);
    center().post("levelUp");
    center().post("nobodyListens");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(center().observerCount("levelUp"), 1u);
}

TEST_F(NotificationCenterTest, observersChangedDuringAPostTakeEffectAtOnceForRemovalAndNextPostForAdding)
{
    std::vector<std::string> calls;
    // Both tokens are filled in only when addObserver returns. The callbacks capture them by
    // reference, so they read the real values once the post runs.
    kit::NotificationCenter::Token self = 0;
    kit::NotificationCenter::Token victim = 0;
    center().addObserver("tick", [&] {
        calls.push_back("remover");
        center().removeObserver(victim);
        center().addObserver("tick", [&] { calls.push_back("added"); });
    });
    self = center().addObserver("tick", [&] {
        calls.push_back("self");
        center().removeObserver(self);    // removes itself while it runs
    });
    victim = center().addObserver("tick", [&] { calls.push_back("victim"); });

    center().post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "self"}));
    calls.clear();
    // The remover runs again and adds another observer, which has to wait in its turn, so "added"
    // appears once and not twice.
    center().post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST_F(NotificationCenterTest, resetHookDropsEveryObserver)
{
    int calls = 0;
    center().addObserver("tick", [&] { ++calls; });
    kit::ResetHooks::runAll();
    center().post("tick");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center().observerCount("tick"), 0u);
}
