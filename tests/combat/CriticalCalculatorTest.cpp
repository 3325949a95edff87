/*
 * Checks how a critical hit is decided: first a free chance of one in 102, then, if that fails, a
 * chance from the best charged ring for the activity. The rings lie in the fighter's inventory,
 * and the calculator is told only the activity. Scripted draws steer both chances, and the ring's
 * charges show which of them granted the hit.
 */
#include "combat/CombatTest.hpp"
#include "combat/CriticalCalculator.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/PlayerInventory.hpp"

#include <string>
#include <vector>

namespace tarnix {

class CriticalCalculatorTest : public CombatTest {
protected:
    // Hands back the ring it put in the inventory, so that a test can watch the charges fall on
    // that same object.
    std::shared_ptr<EnchantmentItem> giveRing(EnchantmentItemType type, std::int64_t power, std::int64_t charges)
    {
        auto ring = std::make_shared<EnchantmentItem>(type, 1);
        ring->power = power;
        ring->charges = charges;
        fighter->inventory().addItem(ring, 1);
        return ring;
    }
};

TEST_F(CriticalCalculatorTest, aChargedRingOfTheActivityAddsItsChanceAndPaysACharge)
{
    const auto meleeRing = giveRing(EnchantmentItemType::enchant1, 100, 3);
    giveRing(EnchantmentItemType::enchant1, 40, 5);    // weaker: the best ring is used
    giveRing(EnchantmentItemType::enchant2, 100, 0);   // no charges: as good as none

    struct CriticalCase {
        std::string name;
        CriticalActivity activity;
        std::vector<std::int64_t> draws;
        bool critical;
        std::int64_t chargesLeft;   // of the melee ring
    };
    const std::vector<CriticalCase> cases{
        {"one in 102 for nothing", CriticalActivity::fight, {0}, true, 3},
        {"the ring's 1 in 2 falls", CriticalActivity::fight, {1, 0}, true, 2},
        {"the ring's draw fails", CriticalActivity::fight, {1, 1}, false, 2},
        {"fishing has no charged rod ring", CriticalActivity::fishing, {1}, false, 2},
        {"fishing still has its free chance", CriticalActivity::fishing, {0}, true, 2},
        {"gathering has no hand ring", CriticalActivity::gathering, {5}, false, 2},
    };
    // The rows run in order on the same rings: the second pays a charge, so the later ones expect
    // 2. Power 100 leaves 102 - 100 = 2 numbers to draw from and 0 grants; a failed draw costs no
    // charge.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.draws);
        EXPECT_EQ(CriticalCalculator::isCriticalHit(c.activity), c.critical);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(meleeRing->charges, c.chargesLeft);
    }
}

TEST_F(CriticalCalculatorTest, aRingBeyondFullPowerGrantsWithoutADraw)
{
    // Only a damaged save holds one: 102 - power leaves no range to draw from.
    const auto ring = giveRing(EnchantmentItemType::enchant3, 150, 1);
    // The single 1 fails the free chance, so the hit must come from the ring.
    script({1});
    EXPECT_TRUE(CriticalCalculator::isCriticalHit(CriticalActivity::gathering));
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(ring->charges, 0);
    script({1});
    EXPECT_FALSE(CriticalCalculator::isCriticalHit(CriticalActivity::gathering));   // spent
}

}
