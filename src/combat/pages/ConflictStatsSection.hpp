#pragma once
// The stats panel of a fight: the player's stats and the enemy's, each one label, and a
// health bar for each. After every step the fight page has it redraw both labels with the
// two stats the step compared coloured green (good for the player) or red (bad), and both
// bars refreshed.
#include "combat/ConflictCalculator.hpp"
#include "core/StatType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class AttributedString;
class ProgressView;
}

namespace tarnix {

class CustomLabel;
class Enemy;
class PlayerSkill;

// A fight text as one spoken line: the line breaks that lay it out are pauses, not words.
std::string spokenLine(const kit::AttributedString& text);

class ConflictStatsSection {
public:
    // Names both bars for a screen reader and takes the enemy's health now as its bar's full mark.
    ConflictStatsSection(CustomLabel* playerStatsLabel, CustomLabel* enemyStatsLabel, kit::ProgressView* playerHealthBar,
                         kit::ProgressView* enemyHealthBar, std::shared_ptr<Enemy> enemy);
    virtual ~ConflictStatsSection() = default;

    // The five situations; isRanged says whether the fight's current step is at range.
    virtual void showAttackComparison(bool isRanged);
    virtual void showDefenceComparison(bool isRanged);
    virtual void showPlayerHit(bool isRanged);
    virtual void showEnemyHit(bool isRanged);
    virtual void showStealthComparison(bool isRanged);
    virtual void updatePlayerStats(const std::vector<std::shared_ptr<PlayerSkill>>& skills, StatType highlightedStat,
                                   bool isFavourable);
    virtual void updatePlayerHealthBar();
    virtual void updateEnemyStats(const Enemy& enemy, StatType highlightedStat, bool isFavourable);
    virtual void updateEnemyHealthBar();

    // Health over the full mark, kept between 0 and 1; 0 when the full mark is 0 or less.
    static float healthFraction(std::int64_t health, std::int64_t maximum);

    CustomLabel* playerStatsLabel = nullptr;   // outlets of the fight page
    CustomLabel* enemyStatsLabel = nullptr;
    kit::ProgressView* playerHealthBar = nullptr;
    kit::ProgressView* enemyHealthBar = nullptr;
    std::optional<std::int64_t> enemyMaxHealth;   // the enemy's health when the section was made
    std::shared_ptr<Enemy> enemy;
    std::optional<ConflictCalculator> conflictCalculator;

private:
    static std::vector<std::shared_ptr<PlayerSkill>> skills(bool isRanged);
    void showBoth(bool isRanged, StatType playerStat, StatType enemyStat, bool isFavourable);
};

}
