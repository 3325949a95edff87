/*
 * Checks how a fight's two stat labels and two health bars are filled from the shared player and
 * one enemy. The labels and bars belong to the fixture and are lent to a ConflictStatsSection by
 * pointer, so they outlive the section each test builds. A test sets the stats, calls one update
 * of the section, then reads colours, spoken text or progress from the borrowed views.
 */
#include "combat/pages/ConflictStatsSection.hpp"

#include "combat/pages/CombatPageTest.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/ProgressView.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/CustomLabel.hpp"

namespace tarnix {

class ConflictStatsSectionTest : public CombatPageTest {
protected:
    // The colour of the line of the label that starts with the text.
    static std::optional<kit::Color> lineColour(const CustomLabel& label, const std::string& start)
    {
        // The first run that holds the text decides. A missing line gives nullopt, which equals no
        // colour, so the expectation fails instead of passing by accident.
        for (const auto& run : label.attributedText()->runs()) {
            if (run.text.find(start) != std::string::npos) return run.attributes.color;
        }
        return std::nullopt;
    }

    CustomLabel playerLabel;
    CustomLabel enemyLabel;
    kit::ProgressView playerBar;
    kit::ProgressView enemyBar;
};

TEST_F(ConflictStatsSectionTest, theAttackComparisonColoursTheTwoStatsItCompares)
{
    const auto green = kit::Color::rgba(0, 200.0 / 255, 0);
    // The colour tells how the player stands: against a defence of 1 the blow looks good and both
    // compared lines are green, against 100000 both are red.
    for (const auto& [enemyDefence, colour] : std::vector<std::pair<std::int64_t, kit::Color>>{
             {1, green}, {100000, kit::Color::systemRed()}}) {
        auto enemy = sturdyEnemy();
        enemy->defence->setCurrentValue(enemyDefence);
        ConflictStatsSection section(&playerLabel, &enemyLabel, &playerBar, &enemyBar, enemy);
        // The false asks for melee, so the player's label has a "Melee: " line where the stealth
        // test's true gives "Ranged: ".
        section.showAttackComparison(false);
        EXPECT_EQ(lineColour(playerLabel, "Melee: "), colour);
        EXPECT_EQ(lineColour(enemyLabel, "Defence: "), colour);
        for (const auto* other : {"Health: ", "Defence: ", "Stealth: "}) {
            EXPECT_EQ(lineColour(playerLabel, other), kit::Color::black()) << other;
        }
        for (const auto* other : {"Health: ", "Melee: ", "Stealth: "}) {
            EXPECT_EQ(lineColour(enemyLabel, other), kit::Color::black()) << other;
        }
    }
}

TEST_F(ConflictStatsSectionTest, labelsReadTheirOwnersStats)
{
    Player::shared().customisation->playerName = "Eve";
    auto enemy = sturdyEnemy();
    ConflictStatsSection section(&playerLabel, &enemyLabel, &playerBar, &enemyBar, enemy);
    section.showStealthComparison(true);
    EXPECT_EQ(playerLabel.accessibilityLabel(), "Eve stats: Health: 100. Ranged: 100. Defence: 100. Stealth: 100.");
    // Only the start is compared, because the enemy's health line carries more text after the
    // number.
    EXPECT_EQ(enemyLabel.accessibilityLabel().rfind(enemy->displayName + " stats: Health: 100000 ", 0), 0u);
    EXPECT_EQ(playerBar.accessibilityLabel(), "Eve's health");
    EXPECT_EQ(enemyBar.accessibilityLabel(), enemy->displayName + "'s health");
}

TEST_F(ConflictStatsSectionTest, healthBarsAreFullAtTheirMarkAndNeverDivideByZero)
{
    auto enemy = sturdyEnemy();
    enemy->health->setCurrentValue(40);   // a resumed fight: its bar starts full
    // The health set above becomes the mark of a full bar: 40 of 40 reads 1.0, and 10 of 40 later
    // reads 0.25.
    ConflictStatsSection section(&playerLabel, &enemyLabel, &playerBar, &enemyBar, enemy);
    section.updateEnemyHealthBar();
    EXPECT_DOUBLE_EQ(enemyBar.progress(), 1.0);
    enemy->health->setCurrentValue(10);
    section.updateEnemyHealthBar();
    EXPECT_FLOAT_EQ(static_cast<float>(enemyBar.progress()), 0.25f);

    section.enemyMaxHealth = 0;
    section.updateEnemyHealthBar();
    EXPECT_DOUBLE_EQ(enemyBar.progress(), 0.0);
    // A maximum of zero or less gives 0 before any division, health below zero gives 0, and 20 of
    // 10 is held at 1. Only the last row is a plain ratio, 20 / 100 = 0.2.
    for (const auto& [health, maximum, fraction] : std::vector<std::tuple<std::int64_t, std::int64_t, float>>{
             {5, 0, 0}, {5, -3, 0}, {-5, 10, 0}, {20, 10, 1}, {20, 100, 0.2f}}) {
        EXPECT_FLOAT_EQ(ConflictStatsSection::healthFraction(health, maximum), fraction);
    }

    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, 5), 5);
    // A fresh player has 100 health. With five achievements in the inventory, 115 still reads as a
    // bar that is exactly full.
    Player::shared().stats->health->setValue(115);
    section.updatePlayerHealthBar();
    EXPECT_DOUBLE_EQ(playerBar.progress(), 1.0);
}

}
