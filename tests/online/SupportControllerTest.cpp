// The supporter score from the three support flags.
#include "online/SupportController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarnix {
namespace {

// Sets support flags in the user defaults and checks the score that SupportController adds up from
// them. The controller is used through static calls and the flags are its only input here, so each
// case depends on what the defaults hold at that moment.
class SupportControllerTest : public testsupport::GameTest {};

}

TEST_F(SupportControllerTest, theScoreAddsThePointsOfTheActionsDone)
{
    struct Case {
        std::vector<SupportAction> done;
        std::int64_t score;
    };
    // Together with the 50 for shareApp alone in the next test, these totals fix each action's
    // points: joinCommunity 70 - 50 = 20, reviewApp 60, and all three 130.
    const std::vector<Case> cases{
        {{}, 0},
        {{SupportAction::reviewApp}, 60},
        {{SupportAction::joinCommunity, SupportAction::shareApp}, 70},
        {{SupportAction::joinCommunity, SupportAction::reviewApp, SupportAction::shareApp}, 130},
    };
    for (const auto& [done, score] : cases) {
        SCOPED_TRACE(score);
        // Wipes the flags of the previous case, which would otherwise add their points to this
        // one.
        kit::UserDefaults::standard().removePersistentDomain();
        for (const auto action : done) UserDefaultsFacade::setBool(SupportController::supportProvidedKey(action), true);
        EXPECT_EQ(SupportController::supporterScore(), score);
    }
}

TEST_F(SupportControllerTest, flagsAreReadAsYesOrNoAndReadingStoresNothing)
{
    EXPECT_EQ(SupportController::supportProvidedKey(SupportAction::joinCommunity), "SupportProvidedjoinCommunityKey");
    EXPECT_EQ(SupportController::supporterScore(), 0);
    // Checked after a score was computed, so reading an unset flag must not write a default.
    EXPECT_FALSE(UserDefaultsFacade::hasValue("SupportProvidedshareAppKey"));

    // A stored false earns nothing although the key exists, while the text "yes" reads as true,
    // leaving shareApp's 50 as the score.
    UserDefaultsFacade::setBool("SupportProvidedreviewAppKey", false);
    UserDefaultsFacade::setString("SupportProvidedshareAppKey", "yes");
    EXPECT_FALSE(SupportController::isSupportProvided(SupportAction::reviewApp));
    EXPECT_EQ(SupportController::supporterScore(), 50);
}

}
