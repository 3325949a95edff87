/*
 * Sends named usage events to the analytics service unless this machine is excluded. configure
 * decides that once and sets a flag shared by the whole process, which logEvent checks before each
 * event. It has to run before the first event, because the flag starts out false.
 * logBossKillAnalytics gathers the player's figures and sends them through logEvent.
 */
#include "online/AnalyticsFacade.hpp"

#include "combat/Enemy.hpp"
#include "core/DeveloperAccess.hpp"
#include "core/Logger.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Analytics.hpp"
#include "kit/Application.hpp"
#include "kit/Reset.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"

#include <algorithm>
#include <optional>

namespace tarnix {
namespace {

struct Exclusion {
    // The hook keeps a bare pointer to this object, which holds because the one instance is the
    // static in excluded().
    Exclusion() { kit::ResetHooks::add("tarnix.AnalyticsFacade", [this] { excluded = false; }); }
    bool excluded = false;
};

bool& excluded()
{
    static Exclusion exclusion;
    return exclusion.excluded;
}

std::int64_t analyticsOwnedCount(std::string_view itemId)
{
    const auto item = Player::shared().inventory->firstOwnedItem(itemId);
    return item ? item->count() : 0;
}

std::optional<int> bossNumber(EnemyType type)
{
    // A type without a number makes logBossKillAnalytics send nothing.
    switch (type) {
    case EnemyType::demon: return 1;
    case EnemyType::snowQueen: return 2;
    case EnemyType::sandLord: return 3;
    case EnemyType::argus: return 4;
    default: return std::nullopt;
    }
}

}

void AnalyticsFacade::configure()
{
    const auto& name = kit::Application::shared().deviceName;
    // The name is optional, so it is tested before the search reads it.
    const bool isDeveloperMachine =
        isDebugBuild() && name &&
        std::find(developerDeviceNames.begin(), developerDeviceNames.end(), *name) != developerDeviceNames.end();
    if (isDeveloperMachine) {
        // The service is not started on this path, so the flag must be set to keep logEvent from
        // calling it.
        excluded() = true;
        Logger::log("Analytics are off on a developer's machine");
        return;
    }
    kit::Analytics::configure();
    Logger::log("Analytics configured");
}

bool AnalyticsFacade::analyticsExcluded()
{
    return excluded();
}

void AnalyticsFacade::logEvent(const std::string& name, const std::string& parameter, const std::string& value)
{
    if (!analyticsExcluded()) kit::Analytics::logEvent(name, {{parameter, value}});
}

std::string AnalyticsFacade::gemCountRange(std::int64_t gems)
{
    // Whole-number division drops the last digit, so 30 gems give "30-40", not "20-30". The
    // saturating sum keeps the upper end from overflowing near the largest count.
    const std::int64_t bracket = gems / 10 * 10;
    return std::to_string(bracket) + "-" + std::to_string(saturatingSum(bracket, 10));
}

void logBossKillAnalytics(const Enemy& enemy)
{
    auto& player = Player::shared();
    const auto level = player.stats->levelAtLastActionPageVisit;
    const auto boss = bossNumber(enemy.type);
    if (!level || !boss || enemy.family != EnemyFamily::normal) return;
    const auto gems = analyticsOwnedCount("gem");
    const auto coins = analyticsOwnedCount("coin");
    // Play time is cut to whole half-hours before halving: 7200 seconds are 120 minutes, 4
    // half-hours, 2 hours.
    const auto hoursPlayed = truncatedTowardZero(player.journal->secondsPlaying / 60 / 30) / 2;
    const auto number = std::to_string(*boss);
    // The boss's number goes into both names: the snow queen gives "ZV_coinsWhenBoss2Kill" with
    // the parameter "boss2KillCoins".
    AnalyticsFacade::logEvent("ZV_coinsWhenBoss" + number + "Kill", "boss" + number + "KillCoins", std::to_string(coins));
    AnalyticsFacade::logEvent("ZV_lvlWhenBoss" + number + "Kill", "boss" + number + "KillLvl", std::to_string(*level));
    AnalyticsFacade::logEvent("ZV_gemCountWhenBoss" + number + "Kill", "boss" + number + "KillGemCount",
                              std::to_string(gems));
    AnalyticsFacade::logEvent("ZV_hrsPlayedWhenBoss" + number + "Kill", "boss" + number + "KillHrsPlayed",
                              std::to_string(hoursPlayed));
}

}
