/*
 * Checks which analytics events are kept, and when they reach the log file as one JSON object per
 * line. Events go to an in-memory list and to the file; the run loop's hold on low-priority work
 * delays the file but not the list.
 */
#include "kit/Analytics.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

using testsupport::GameTest;

class AnalyticsTest : public GameTest {
protected:
    // Parses each line by itself and keeps the file's order, so a comparison also shows events
    // lost, repeated or swapped. A file that does not exist gives an empty list.
    std::vector<std::string> loggedNames() const
    {
        std::ifstream file(kit::Analytics::logFile());
        std::vector<std::string> names;
        for (std::string line; std::getline(file, line);) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
};

TEST_F(AnalyticsTest, analyticsEventsGoToALocalFileOnlyOnceConfigured)
{
    // Logged before configure, this event is dropped for good: it is missing from the two events
    // counted below as well.
    kit::Analytics::logEvent("ZV_early", {{"gemCount", "0-10"}});
    EXPECT_FALSE(std::filesystem::exists(kit::Analytics::logFile()));

    kit::Analytics::configure();
    kit::Analytics::logEvent("ZV_gems_owned", {{"gemCount", "20-30"}});
    // The byte 0xFF is not valid UTF-8, which JSON text needs, so it is written as the replacement
    // character, EF BF BD, while the quotes survive the round trip.
    kit::Analytics::logEvent("ZV_task_progress", {{"task", "bad \xff text \"quoted\""}});

    ASSERT_EQ(kit::Analytics::events().size(), 2u);
    EXPECT_EQ(kit::Analytics::logFile(), dataDir / "analytics.jsonl");
    std::ifstream file(kit::Analytics::logFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "ZV_gems_owned");
    EXPECT_EQ(lines[0]["parameters"]["gemCount"], "20-30");
    EXPECT_DOUBLE_EQ(lines[0]["date"].get<double>(), testsupport::fixedStartSeconds);
    EXPECT_EQ(lines[1]["parameters"]["task"], "bad \xEF\xBF\xBD text \"quoted\"");
}

// The first screen and each answer are made with the work that can wait held: the events
// logged meanwhile are written after, in their order, and the last answer's at the end.
TEST_F(AnalyticsTest, eventsLoggedWhileTheScreenIsMadeAreWrittenOnceItIsOut)
{
    kit::Analytics::configure();
    auto& loop = kit::RunLoop::main();
    loop.holdLowPriorityWork(true);
    kit::Analytics::logEvent("ZV_first", {});
    kit::Analytics::logEvent("ZV_second", {});
    loop.runPending();
    EXPECT_FALSE(std::filesystem::exists(kit::Analytics::logFile()));
    EXPECT_EQ(kit::Analytics::events().size(), 2u);

    loop.holdLowPriorityWork(false);
    kit::Analytics::logEvent("ZV_third", {});
    loop.runPending();
    EXPECT_EQ(loggedNames(), (std::vector<std::string>{"ZV_first", "ZV_second", "ZV_third"}));

    loop.holdLowPriorityWork(true);
    // The event is logged under a hold and written by an explicit call; the turn after the release
    // must not write it a second time.
    kit::Analytics::logEvent("ZV_quit", {});
    kit::Analytics::writeWaitingEvents();
    loop.holdLowPriorityWork(false);
    loop.runPending();
    EXPECT_EQ(loggedNames(), (std::vector<std::string>{"ZV_first", "ZV_second", "ZV_third", "ZV_quit"}));
}
