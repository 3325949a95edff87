/*
 * Checks the developer test flags against the defaults store they are read from. One table pairs
 * each flag's key with its query, and the tests walk it to show that flags start off, switch
 * independently and read stored values of other types by the store's conversion rules.
 */
#include "core/AppTestSettings.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"

#include <string>
#include <vector>

using testsupport::GameTest;
using tarnix::AppTestSettings;

namespace {

struct Flag {
    std::string_view key;
    bool (*query)();
};

const std::vector<Flag> flags = {
    {AppTestSettings::isEventForcedKey, &AppTestSettings::isEventForced},
    {AppTestSettings::isStatsInvincibleOnKey, &AppTestSettings::isStatsInvincibleOn},
    {AppTestSettings::isStatsStrongManOnKey, &AppTestSettings::isStatsStrongManOn},
    {AppTestSettings::isPlayerGatherRatesX10Key, &AppTestSettings::isPlayerGatherRatesX10},
};

kit::UserDefaults& defaults()
{
    return kit::UserDefaults::standard();
}

}

class AppTestSettingsTest : public GameTest {};

TEST_F(AppTestSettingsTest, freshInstallReadsEveryFlagOffAndStoresNothing)
{
    for (const auto& [key, query] : flags) {
        EXPECT_FALSE(query()) << key;
        EXPECT_FALSE(defaults().hasValue(std::string(key))) << key;
    }
    // The key texts are spelled out because values are stored under them: a changed text would no
    // longer find a flag already saved.
    EXPECT_EQ(AppTestSettings::isEventForcedKey, "isEventForcedKey");
    EXPECT_EQ(AppTestSettings::isStatsInvincibleOnKey, "isStatsInvincibleOnKey");
    EXPECT_EQ(AppTestSettings::isStatsStrongManOnKey, "isStatsStrongManOnKey");
    EXPECT_EQ(AppTestSettings::isPlayerGatherRatesX10Key, "isPlayerGatherRatesX10Key");
}

TEST_F(AppTestSettingsTest, eachFlagSwitchesOnlyItselfAndSwitchingTwiceRestoresIt)
{
    for (const auto& [key, query] : flags) {
        SCOPED_TRACE(key);
        // As the developer menu switches: store the negation of what the query says.
        defaults().setBool(!query(), std::string(key));
        EXPECT_TRUE(query());
        // Earlier passes switched their flags back off, so exactly one query may answer true here,
        // the one whose key was just written.
        for (const auto& other : flags) {
            EXPECT_EQ(other.query(), other.key == key) << other.key;
        }
        defaults().setBool(!query(), std::string(key));
        EXPECT_FALSE(query());
    }
}

TEST_F(AppTestSettingsTest, valuesOfOtherTypesReadAsTheStoreConvertsThem)
{
    const std::string key(AppTestSettings::isStatsStrongManOnKey);
    // Any nonzero number counts as on, so 2.5 does too. A date or a list reads as off, even a list
    // holding "true".
    struct Case { kit::DefaultsValue value; bool on; };
    const std::vector<Case> cases = {
        {std::int64_t{1}, true}, {std::int64_t{0}, false}, {2.5, true}, {std::string("YES"), true},
        {std::string("true"), true}, {std::string("no"), false}, {std::string(""), false},
        {kit::Date{1e9}, false}, {std::vector<std::string>{"true"}, false},
    };
    for (const auto& [value, on] : cases) {
        // The trace gives the index of the value's type, not of the case, so the four string cases
        // share one number.
        SCOPED_TRACE(value.index());
        defaults().set(value, key);
        EXPECT_EQ(AppTestSettings::isStatsStrongManOn(), on);
    }
}
