/*
 * Checks how the player's class, equipment and saved settings turn into four skill values, and how
 * stamina costs shrink with owned items. Each test changes the shared player or inventory through
 * the fixture and then reads the skills back, with a base of 100 to which the class-scaled bonus
 * is added. Within a test the state builds up: weapons and items from earlier steps still count in
 * later ones, so the order of the steps matters.
 */
#include "core/AppTestSettings.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/FoodItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/EnumTable.hpp"
#include "state/GameConfig.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

class SkillsTest : public StateFixture {
protected:
    static void becomeClass(PlayerClass playerClass)
    {
        // Stores the position in the enum's case list, the same form a saved game holds, so
        // reordering the cases changes which class a stored number means.
        Player::shared().customisation->classIndex = static_cast<std::int64_t>(kit::casePosition(playerClass));
    }
    // A weapon of the type whose quality gives the wanted attack bonus.
    static std::shared_ptr<WeaponItem> equipped(WeaponItemType type, std::int64_t quality)
    {
        auto weapon = std::make_shared<WeaponItem>(type, 1);
        weapon->quality = quality;
        // Earlier weapons are not unequipped, so a test can hold several equipped weapons at once.
        weapon->isEquipped = true;
        return own(weapon);
    }
    // The order is melee, ranged, defence, stealth; the expected lists below depend on it.
    static std::vector<std::int64_t> values()
    {
        std::vector<std::int64_t> result;
        for (const auto& skill : Player::shared().stats->allSkills()) result.push_back(skill->value());
        return result;
    }
};

TEST_F(SkillsTest, withNothingOwnedEveryClassHasAllFourAtOneHundred)
{
    for (auto playerClass : kit::allCases<PlayerClass>()) {
        becomeClass(playerClass);
        EXPECT_EQ(values(), (std::vector<std::int64_t>{100, 100, 100, 100})) << kit::rawValue(playerClass);
    }
}

TEST_F(SkillsTest, classesScaleTheEquipmentBonusesAsInTheWorkedExamples)
{
    becomeClass(PlayerClass::berserker);
    // Pins the unscaled bonus first, so the class figures have a known base: 25 becomes 30 for the
    // berserker and 20 for the guardian.
    ASSERT_EQ(equipped(WeaponItemType::sword, 200)->attackBonus(), 25);
    EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 30);
    EXPECT_EQ(Player::shared().stats->attackMelee->value(), 130);

    becomeClass(PlayerClass::guardian);
    own(std::make_shared<ArmourItem>(ArmourItemType::shieldF, 1));
    EXPECT_EQ(DefenceSkill::armourDefenceBonus(), 150);
    EXPECT_EQ(Player::shared().stats->defence->value(), 250);
    EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 20);

    becomeClass(PlayerClass::berserker);   // the next read already knows
    EXPECT_EQ(DefenceSkill::armourDefenceBonus(), 100);
    EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 30);

    becomeClass(PlayerClass::healer);
    // The sword from the first step is still equipped; the bow is read by the ranged skill alone.
    ASSERT_EQ(equipped(WeaponItemType::bow, 107)->attackBonus(), 11);
    EXPECT_EQ(AttackRangedSkill::rangedWeaponBonus(), 9);

    becomeClass(PlayerClass::ranger);
    own(std::make_shared<ClothingItem>(ClothingItemType::cloakC, 1));
    own(std::make_shared<ClothingItem>(ClothingItemType::cloakE, 1));
    own(std::make_shared<ClothingItem>(ClothingItemType::bootsB, 1));
    // Only one cloak supplies the 120; the other cloak and the boots add nothing to the total of
    // 220.
    EXPECT_EQ(StealthSkill::cloakStealthBonus(), 120);
    EXPECT_EQ(Player::shared().stats->stealth->value(), 220);
}

TEST_F(SkillsTest, aWeakWeaponGivesANegativeBonusTruncatedTowardZero)
{
    becomeClass(PlayerClass::healer);
    ASSERT_EQ(equipped(WeaponItemType::sword, 0)->attackBonus(), -5);
    // Rounding is toward zero, so a fractional negative bonus loses its fraction and moves up; the
    // penalty then lowers the value to 100 - 4 = 96.
    EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), -4);
    EXPECT_EQ(Player::shared().stats->attackMelee->value(), 96);
}

TEST_F(SkillsTest, onlyTheRightEquippedWeaponAndTheBestShieldOrCloakCount)
{
    own(std::make_shared<WeaponItem>(WeaponItemType::swordF, 1));        // owned, not equipped
    equipped(WeaponItemType::bowB, 100);
    equipped(WeaponItemType::hammer, 100);
    equipped(WeaponItemType::staffC, 100);                               // later in the list
    own(std::make_shared<ArmourItem>(ArmourItemType::shieldB, 1));
    own(std::make_shared<ArmourItem>(ArmourItemType::shieldD, 1));
    own(std::make_shared<ArmourItem>(ArmourItemType::shield, 1));
    own(std::make_shared<ClothingItem>(ClothingItemType::cloakB, 1));
    // Melee takes 10 from the hammer and ranged 25 from the bow, while defence takes 75 from a
    // single shield out of the three, not from their sum.
    EXPECT_EQ(values(), (std::vector<std::int64_t>{110, 125, 175, 125}));
}

TEST_F(SkillsTest, savedPositionsOutsideTheirListsReadAsTheNewPlayersChoice)
{
    equipped(WeaponItemType::sword, 200);
    // 5 is the first position past the end of the class list, so it guards the upper bound
    // exactly.
    for (std::int64_t classIndex : {5, -1, 1000000}) {
        Player::shared().customisation->classIndex = classIndex;
        EXPECT_EQ(Player::shared().customisation->playerClass(), PlayerClass::knight);
        EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 25) << classIndex;
    }
    for (std::int64_t enhancementIndex : {6, -3}) {
        Player::shared().customisation->enhancementIndex = enhancementIndex;
        EXPECT_EQ(Player::shared().customisation->playerEnhancement(), PlayerEnhancement::undecided);
    }
    Player::shared().customisation->enhancementIndex = 4;
    EXPECT_EQ(Player::shared().customisation->playerEnhancement(), PlayerEnhancement::fishCatcher);

    // Unlike class and enhancement, a food position out of range gives no food at all; 13 is the
    // last valid one.
    for (std::int64_t foodIndex : {14, -1}) {
        inventory().battleFoodIndex = foodIndex;
        EXPECT_FALSE(inventory().battleFood()) << foodIndex;
    }
    inventory().battleFoodIndex = 13;
    EXPECT_EQ(inventory().battleFood(), FoodItemType::superFood6);
}

TEST_F(SkillsTest, strongManMultipliesOnlyTheAttackValues)
{
    equipped(WeaponItemType::sword, 200);
    equipped(WeaponItemType::bow, 100);
    own(std::make_shared<ArmourItem>(ArmourItemType::shield, 1));
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsStrongManOnKey), true);
    // The whole value is multiplied, not just the bonus: (100 + 25) * 10 = 1250 and (100 + 10) *
    // 10 = 1100. The bonuses themselves stay unscaled, as the two checks after this show.
    EXPECT_EQ(values(), (std::vector<std::int64_t>{1250, 1100, 110, 100}));
    EXPECT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 25);
    EXPECT_EQ(AttackRangedSkill::rangedWeaponBonus(), 10);
}

TEST_F(SkillsTest, staminaCostRoundsTheScaledCostDownInSinglePrecision)
{
    struct Case { std::int64_t impact; std::int64_t plain; std::int64_t bonus; std::int64_t bonusB; };
    // The columns fit scales of 0.8, 0.6 and 0.4. Costs are negative, so rounding down makes them
    // larger: -2 * 0.8 = -1.6 becomes -2, and -1 never shrinks to a free action.
    const std::vector<Case> cases = {{-10, -8, -6, -4}, {-5, -4, -3, -2}, {-2, -2, -2, -1}, {-1, -1, -1, -1}};
    for (const auto& c : cases) EXPECT_EQ(GameConfig::staminaCost(c.impact), c.plain) << c.impact;
    ownItemId("staminaBonus");
    for (const auto& c : cases) EXPECT_EQ(GameConfig::staminaCost(c.impact), c.bonus) << c.impact;
    ownItemId("staminaBonusB");
    for (const auto& c : cases) EXPECT_EQ(GameConfig::staminaCost(c.impact), c.bonusB) << c.impact;
    // With the first item gone the costs stay the same, so the second bonus works alone and does
    // not stack on the first.
    inventory().items.erase(inventory().items.begin());
    for (const auto& c : cases) EXPECT_EQ(GameConfig::staminaCost(c.impact), c.bonusB) << c.impact;
}

}
}
