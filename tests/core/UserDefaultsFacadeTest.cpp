/*
 * Checks typed reads of stored settings, where a read of a missing key also writes the default it
 * was given. Tests go through the facade and then look at the shared store directly, to tell a
 * value that was saved from one that was only returned.
 */
#include "kit/UserDefaults.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/GameTest.hpp"

using tarnix::UserDefaultsFacade;
using testsupport::GameTest;

class UserDefaultsFacadeTest : public GameTest {};

TEST_F(UserDefaultsFacadeTest, firstReadStoresTheDefaultAndLaterReadsKeepIt)
{
    EXPECT_TRUE(UserDefaultsFacade::boolValue("musicOnOffKey", true));
    EXPECT_TRUE(kit::UserDefaults::standard().hasValue("musicOnOffKey"));
    // The default is now false, so true can only come from the store.
    EXPECT_TRUE(UserDefaultsFacade::boolValue("musicOnOffKey", false));

    EXPECT_EQ(UserDefaultsFacade::integerValue("count", 7), 7);
    EXPECT_EQ(UserDefaultsFacade::integerValue("count", 9), 7);
    EXPECT_FLOAT_EQ(UserDefaultsFacade::floatValue("volume", 0.25f), 0.25f);
    EXPECT_DOUBLE_EQ(UserDefaultsFacade::doubleValue("ratio", 1.5), 1.5);
    EXPECT_EQ(UserDefaultsFacade::stringValue("name", "Ada"), "Ada");
    EXPECT_EQ(UserDefaultsFacade::stringValue("name", "Bob"), "Ada");
    EXPECT_EQ(UserDefaultsFacade::dateValue("when", kit::Date{100}).secondsSince1970, 100);
    EXPECT_EQ(UserDefaultsFacade::dateValue("when", kit::Date{200}).secondsSince1970, 100);
}

TEST_F(UserDefaultsFacadeTest, readsOfAnotherStoredTypeConvertAndAreNotRewritten)
{
    UserDefaultsFacade::setDate("stamp", kit::Date{5});
    // A date read as text gives this fixed text rather than the default x, and the next read shows
    // the date is still there.
    EXPECT_EQ(UserDefaultsFacade::stringValue("stamp", "x"), "Error 67");
    EXPECT_EQ(UserDefaultsFacade::dateValue("stamp", kit::Date{1}).secondsSince1970, 5);

    UserDefaultsFacade::setString("level", "12");
    // Text that is no date yields the default 3, but unlike a missing key the stored 12 is not
    // replaced.
    EXPECT_EQ(UserDefaultsFacade::dateValue("level", kit::Date{3}).secondsSince1970, 3);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("level"), "12");
}

TEST_F(UserDefaultsFacadeTest, hasValueNeverCreatesAKey)
{
    EXPECT_FALSE(UserDefaultsFacade::hasValue("unknown"));
    // Asked twice because a first call that stored something would make the second one true.
    EXPECT_FALSE(UserDefaultsFacade::hasValue("unknown"));
    EXPECT_TRUE(kit::UserDefaults::standard().keys().empty());
}
