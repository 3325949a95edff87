/*
 * Turns the present health and stats of the player and one enemy into coloured label text and two
 * bars. The methods for the fight's situations each choose one stat per side and whether the step
 * favours the player, and showBoth passes that to the two update methods, which refresh their bar
 * and rebuild their whole label. Player values are read afresh from the shared player on each
 * call, while the enemy is the one kept since construction. A null bar or label is skipped.
 */
#include "combat/pages/ConflictStatsSection.hpp"

#include "combat/Enemy.hpp"
#include "kit/Accessibility.hpp"
#include "kit/ProgressView.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSkill.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/HealthBarColors.hpp"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

kit::Color statsGreen() { return kit::Color::rgba(0, 200.0 / 255, 0); }

// Favourable means good for the player on both sides, so the two highlighted lines of a step share
// one colour.
kit::Color highlight(bool isFavourable) { return isFavourable ? statsGreen() : kit::Color::systemRed(); }

StatType attackStat(bool isRanged) { return isRanged ? StatType::attackRanged : StatType::attackMelee; }

void showOnBar(kit::ProgressView* bar, float fraction)
{
    if (!bar) return;
    bar->setProgress(fraction);
    bar->progressTintColor = HealthBarColors::color(fraction);
}

}

std::string spokenLine(const kit::AttributedString& text)
{
    auto spoken = text.string();
    std::replace(spoken.begin(), spoken.end(), '\n', ' ');
    return kit::spokenText(spoken);
}

ConflictStatsSection::ConflictStatsSection(CustomLabel* playerStatsLabel, CustomLabel* enemyStatsLabel,
                                           kit::ProgressView* playerHealthBar, kit::ProgressView* enemyHealthBar,
                                           std::shared_ptr<Enemy> enemy)
    : playerStatsLabel(playerStatsLabel), enemyStatsLabel(enemyStatsLabel), playerHealthBar(playerHealthBar),
      enemyHealthBar(enemyHealthBar), enemy(std::move(enemy))
{
    // The parameter of the same name has been moved from by now, so the member must be read
    // through this.
    if (this->enemy) {
        // With 40 here, a later health of 10 fills a quarter of the bar.
        enemyMaxHealth = this->enemy->health->currentValue();
        conflictCalculator.emplace(this->enemy);
        if (enemyHealthBar) enemyHealthBar->setAccessibilityLabel(this->enemy->displayName + "'s health");
    }
    if (playerHealthBar) playerHealthBar->setAccessibilityLabel(Player::shared().customisation->playerName + "'s health");
}

float ConflictStatsSection::healthFraction(std::int64_t health, std::int64_t maximum)
{
    // A maximum of 0 would divide by zero: such a bar shows empty.
    if (maximum <= 0) return 0;
    // Both values become floats before the division, as whole numbers would turn 30 of 40 into 0
    // instead of 0.75. A health of 50 of 40 is held at 1, and -5 at 0.
    return std::clamp(static_cast<float>(health) / static_cast<float>(maximum), 0.0f, 1.0f);
}

std::vector<std::shared_ptr<PlayerSkill>> ConflictStatsSection::skills(bool isRanged)
{
    const auto& stats = *Player::shared().stats;
    return isRanged ? stats.rangedFightSkills() : stats.meleeFightSkills();
}

void ConflictStatsSection::showBoth(bool isRanged, StatType playerStat, StatType enemyStat, bool isFavourable)
{
    updatePlayerStats(skills(isRanged), playerStat, isFavourable);
    // Without an enemy its label and bar keep what they last showed.
    if (enemy) updateEnemyStats(*enemy, enemyStat, isFavourable);
}

void ConflictStatsSection::showAttackComparison(bool isRanged)
{
    // Without an enemy there is no calculator, and the step counts as unfavourable.
    const bool stronger = conflictCalculator && conflictCalculator->isPlayerAttackStronger(isRanged);
    showBoth(isRanged, attackStat(isRanged), StatType::defence, stronger);
}

void ConflictStatsSection::showDefenceComparison(bool isRanged)
{
    // The calculator answers for the enemy, so the answer is turned round to suit the player. Here
    // isRanged chooses only the skills and the stat to highlight, not the comparison.
    const bool weaker = conflictCalculator && !conflictCalculator->isEnemyAttackStronger();
    showBoth(isRanged, StatType::defence, attackStat(isRanged), weaker);
}

void ConflictStatsSection::showPlayerHit(bool isRanged)
{
    // A blow that landed needs no comparison: the player's attack and the enemy's health are both
    // shown as good news. showEnemyHit is the mirror image, with both in red.
    showBoth(isRanged, attackStat(isRanged), StatType::health, true);
}

void ConflictStatsSection::showEnemyHit(bool isRanged)
{
    showBoth(isRanged, StatType::health, attackStat(isRanged), false);
}

void ConflictStatsSection::showStealthComparison(bool isRanged)
{
    const bool stealthier = conflictCalculator && conflictCalculator->isPlayerStealthier();
    showBoth(isRanged, StatType::stealth, StatType::stealth, stealthier);
}

void ConflictStatsSection::updatePlayerStats(const std::vector<std::shared_ptr<PlayerSkill>>& skills,
                                             StatType highlightedStat, bool isFavourable)
{
    // The bar comes before the label's null check, so it moves even when there is no label.
    updatePlayerHealthBar();
    const auto colour = highlight(isFavourable);
    const auto lineColour = [&](StatType stat) { return stat == highlightedStat ? colour : ColorConfig::black(); };
    const auto& player = Player::shared();
    // Health gets its own line ahead of the skills, so showEnemyHit has a line to highlight.
    kit::AttributedString text = AttributedStringFacade::iconText(
        "health", "Health: " + std::to_string(player.stats->health->currentValue()) + ".\n",
        lineColour(StatType::health), std::nullopt, false);
    for (const auto& skill : skills) {
        text += AttributedStringFacade::iconText(skill->imageName(),
                                                 skill->displayName() + ": " + std::to_string(skill->value()) + ".\n",
                                                 lineColour(skill->statType()), std::nullopt, false);
    }
    if (!playerStatsLabel) return;
    playerStatsLabel->setAttributedText(text);
    playerStatsLabel->setAccessibilityLabel(player.customisation->playerName + " stats: " + spokenLine(text));
}

void ConflictStatsSection::updatePlayerHealthBar()
{
    const auto& health = *Player::shared().stats->health;
    showOnBar(playerHealthBar, healthFraction(health.currentValue(), health.maximumValue()));
}

void ConflictStatsSection::updateEnemyStats(const Enemy& shown, StatType highlightedStat, bool isFavourable)
{
    updateEnemyHealthBar();
    const auto colour = highlight(isFavourable);
    kit::AttributedString text;
    for (const auto& stat : shown.allStats()) {
        const auto lineColour = stat->statType() == highlightedStat ? colour : ColorConfig::black();
        text += AttributedStringFacade::textWithTrailingImage(
            stat->label() + ": " + std::to_string(stat->currentValue()) + " ", lineColour, stat->key());
        // The line break follows the picture, which keeps each picture on the line of its own
        // stat.
        text += kit::AttributedString("\n");
    }
    if (!enemyStatsLabel) return;
    enemyStatsLabel->setAttributedText(text);
    enemyStatsLabel->setAccessibilityLabel(shown.displayName + " stats: " + spokenLine(text));
}

void ConflictStatsSection::updateEnemyHealthBar()
{
    if (!enemy) return;
    // A full mark that was never set counts as 0, which gives an empty bar.
    showOnBar(enemyHealthBar, healthFraction(enemy->health->currentValue(), enemyMaxHealth.value_or(0)));
}

}
