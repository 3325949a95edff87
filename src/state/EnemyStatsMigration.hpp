#pragma once

namespace tarnix {

// Moves the per-enemy counters that older versions kept in the settings store into the
// encounter records, once per device. The old keys stay where they are.
void migrateEnemyStats();

inline constexpr const char* enemyStatsMigrationKey = "EnemyStatsMigration_v1_2025_08_24";

}
