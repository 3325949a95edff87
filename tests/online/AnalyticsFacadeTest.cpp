// Usage events: configured once, kept in the local file, and the boss-kill and gem
// bracket values.
#include "online/AnalyticsFacade.hpp"

#include "combat/Enemy.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Analytics.hpp"
#include "kit/Application.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Events can be read back two ways, from the list kit::Analytics keeps in memory and from its log
// file on disk, so a test can tell that what was logged really reached the file.
class AnalyticsFacadeTest : public StateFixture {
protected:
    // "name parameter=value" for every event in the local file, in order.
    static std::vector<std::string> fileEvents()
    {
        std::vector<std::string> lines;
        // An event with two parameters gives two lines here and one without parameters gives none,
        // so the length of the result is a count of parameters, not of events.
        for (const auto& event : kit::Analytics::events())
            for (const auto& [key, value] : event.parameters) lines.push_back(event.name + " " + key + "=" + value);
        return lines;
    }
    static std::size_t fileLines()
    {
        // If the file cannot be opened the first getline fails and the count stays 0.
        std::ifstream file(kit::Analytics::logFile());
        std::size_t count = 0;
        for (std::string line; std::getline(file, line);) ++count;
        return count;
    }
    static Enemy boss(EnemyType type, EnemyFamily family)
    {
        Enemy enemy(type, MapType::map1, true);
        // The family is not among the constructor arguments used here, so it is set afterwards,
        // before the enemy is handed to the code under test.
        enemy.family = family;
        return enemy;
    }
};

}

TEST_F(AnalyticsFacadeTest, eventsLandInTheLocalFileUnlessThisIsADevelopersMachine)
{
    AnalyticsFacade::configure();
    AnalyticsFacade::logEvent("ZV_shopPurchase", "shopPackPurchase", "Gem Pouch");
    EXPECT_THAT(fileEvents(), ElementsAre("ZV_shopPurchase shopPackPurchase=Gem Pouch"));
    EXPECT_EQ(fileLines(), 1u);
    EXPECT_FALSE(AnalyticsFacade::analyticsExcluded());

    // Without the reset the Gem Pouch event and the configured state would carry over, and the two
    // checks on an unconfigured, empty analytics below would fail. The device name is set before
    // configure so that the whole second pass runs as a developer's machine.
    kit::Analytics::reset();
    kit::Application::shared().deviceName = std::string(AnalyticsFacade::developerDeviceNames[1]);
    AnalyticsFacade::configure();
    AnalyticsFacade::logEvent("ZV_gemsToSwapItem", "item", "Raft");
    EXPECT_TRUE(AnalyticsFacade::analyticsExcluded());
    EXPECT_FALSE(kit::Analytics::isConfigured());
    EXPECT_THAT(kit::Analytics::events(), IsEmpty());
}

TEST_F(AnalyticsFacadeTest, gemsAreReportedInBracketsOfTen)
{
    // The lower end belongs to the bracket and the upper end does not: 9 is still 0-10, while 10
    // is already 10-20. The largest value rounds down to 9223372036854775800, where adding ten
    // would overflow, so the upper end stops at the maximum itself.
    for (const auto& [gems, bracket] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "0-10"}, {9, "0-10"}, {10, "10-20"}, {27, "20-30"}, {37, "30-40"},
             {std::numeric_limits<std::int64_t>::max(), "9223372036854775800-9223372036854775807"},
         }) {
        SCOPED_TRACE(gems);
        EXPECT_EQ(AnalyticsFacade::gemCountRange(gems), bracket);
    }
}

TEST_F(AnalyticsFacadeTest, aBeatenBossSendsItsFourEventsOnlyInItsOwnFormOnceTheLevelIsKnown)
{
    AnalyticsFacade::configure();
    logBossKillAnalytics(boss(EnemyType::demon, EnemyFamily::normal));   // the level not noted yet
    EXPECT_THAT(fileEvents(), IsEmpty());

    Player::shared().stats->levelAtLastActionPageVisit = 7;
    // 5400 seconds are one and a half hours, and the event carries whole hours, rounded down to 1.
    Player::shared().journal->secondsPlaying = 5400;   // three half-hours: one hour
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::coin, 120), 120);
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::gem, 27), 27);
    // The same boss in its normal family does send events further down, so here the family alone
    // holds them back. The shark after it has the right family but is not one of the four reported
    // bosses.
    for (const auto family : {EnemyFamily::wraith, EnemyFamily::flame, EnemyFamily::procedural})
        logBossKillAnalytics(boss(EnemyType::argus, family));
    logBossKillAnalytics(boss(EnemyType::shark, EnemyFamily::normal));
    EXPECT_THAT(fileEvents(), IsEmpty());

    logBossKillAnalytics(boss(EnemyType::sandLord, EnemyFamily::normal));
    // ElementsAre also fixes the order of sending: coins, level, gems, hours.
    EXPECT_THAT(fileEvents(), ElementsAre("ZV_coinsWhenBoss3Kill boss3KillCoins=120", "ZV_lvlWhenBoss3Kill boss3KillLvl=7",
                                          "ZV_gemCountWhenBoss3Kill boss3KillGemCount=27",
                                          "ZV_hrsPlayedWhenBoss3Kill boss3KillHrsPlayed=1"));
    EXPECT_EQ(fileLines(), 4u);

    // Clears the sandLord events from above, which would otherwise put a Boss3 entry at the head
    // of the coin list.
    kit::Analytics::reset();
    AnalyticsFacade::configure();
    // The order of this list matters, since it pairs each type with its number in the event name:
    // demon 1, snowQueen 2, sandLord 3, argus 4.
    for (const auto type : {EnemyType::demon, EnemyType::snowQueen, EnemyType::sandLord, EnemyType::argus})
        logBossKillAnalytics(boss(type, EnemyFamily::normal));
    std::vector<std::string> coinEvents;
    for (const auto& event : kit::Analytics::events())
        if (event.name.find("coins") != std::string::npos) coinEvents.push_back(event.name);
    EXPECT_THAT(coinEvents, ElementsAre("ZV_coinsWhenBoss1Kill", "ZV_coinsWhenBoss2Kill", "ZV_coinsWhenBoss3Kill",
                                        "ZV_coinsWhenBoss4Kill"));
}

}
