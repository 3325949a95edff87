#include "kit/Analytics.hpp"
#include "support/GameTest.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

using testsupport::GameTest;

class AnalyticsTest : public GameTest {};

TEST_F(AnalyticsTest, analyticsEventsGoToALocalFileOnlyOnceConfigured)
{
    kit::Analytics::logEvent("ZV_early", {{"gemCount", "0-10"}});
    EXPECT_FALSE(std::filesystem::exists(kit::Analytics::logFile()));

    kit::Analytics::configure();
    kit::Analytics::logEvent("ZV_gems_owned", {{"gemCount", "20-30"}});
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
