#include "state/EnemyStatsMigration.hpp"

#include "kit/UserDefaults.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/PersistenceController.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace tarnix {
namespace {

constexpr std::string_view migrationSeenCountPrefix = "EnemySeenCountKey";
constexpr std::string_view migrationKilledCountPrefix = "EnemyKilledCountKey";
constexpr std::string_view migrationSeenFlagPrefix = "EnemySeenKey";
constexpr std::string_view migrationKilledFlagPrefix = "EnemyKilledKey";

// Every enemy id that any old key names.
std::set<std::string> legacyEnemyIds()
{
    std::set<std::string> ids;
    for (const auto& key : kit::UserDefaults::standard().keys()) {
        for (const auto prefix : {migrationSeenCountPrefix, migrationKilledCountPrefix, migrationSeenFlagPrefix, migrationKilledFlagPrefix}) {
            if (key.starts_with(prefix)) ids.insert(key.substr(prefix.size()));
        }
    }
    return ids;
}

// The records count in 32 bits; an old counter outside that range (or below 0) is
// brought to its nearest end.
std::int64_t legacyCount(std::string_view prefix, const std::string& id)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    return std::clamp<std::int64_t>(UserDefaultsFacade::integerValue(std::string(prefix) + id, 0), 0, largest);
}

}

void migrateEnemyStats()
{
    // Opening the store comes first, so that a launch with an unusable store is told here.
    auto& context = PersistenceController::shared().viewContext();
    // Moved into a store in memory the counters would be lost: they wait for a start that saves.
    if (PersistenceController::shared().isPlayingWithoutSaving()) return;
    auto& defaults = kit::UserDefaults::standard();
    if (defaults.boolForKey(enemyStatsMigrationKey)) return;
    bool moved = false;
    for (const auto& id : legacyEnemyIds()) {
        const auto seenCount = legacyCount(migrationSeenCountPrefix, id);
        const auto killedCount = legacyCount(migrationKilledCountPrefix, id);
        const bool wasSeen = UserDefaultsFacade::hasValue(std::string(migrationSeenFlagPrefix) + id);
        const bool wasKilled = UserDefaultsFacade::hasValue(std::string(migrationKilledFlagPrefix) + id);
        const auto killed = std::max<std::int64_t>(killedCount, wasKilled ? 1 : 0);
        const auto seen = std::max({seenCount, killed, std::int64_t{wasSeen ? 1 : 0}});
        if (seen < 1) continue;
        moved = true;
        auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(id);
        encounter->seenCount = std::max(seen, encounter->seenCount);
        encounter->killedCount = std::max(killed, encounter->killedCount);
    }
    // A failed save is not retried: the flag below is set all the same. With no old count
    // nothing was moved, here or as the enemies were made (they read the same keys): the
    // records made meanwhile hold nothing yet and go with the game's next save.
    if (moved && context.hasChanges()) (void)context.save();
    defaults.setBool(true, enemyStatsMigrationKey);
    defaults.synchronize();
}

}
