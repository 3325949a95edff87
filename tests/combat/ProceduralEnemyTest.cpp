/*
 * Checks how six body parts become one enemy: its score, purity, name, id and breed, its spoken
 * description and its layered picture. partsInPoolOrder() supplies head, body, left leg, right
 * leg, right arm and left arm, and the constructor reads the list in the order given, so most
 * results depend on that order. Pictures are found by name in the shared resources, which the
 * tests fill themselves. The last tests hold the catalogue's own order and the pairing of breeds
 * with biomes in place.
 */
#include "combat/CombatTest.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "kit/Resources.hpp"
#include "support/ProceduralEnemies.hpp"

#include <gmock/gmock.h>

#include <string>

namespace tarnix {

using S = EnemyAnatomySource;
using testsupport::partsInPoolOrder;

class ProceduralEnemyTest : public CombatTest {
protected:
    // Every part picture of the catalogue, as if they shipped.
    static void shipAllPartPictures()
    {
        for (auto breed : kit::allCases<EnemyAnatomySource>()) {
            for (auto part : kit::allCases<EnemyAnatomyType>()) {
                kit::Resources::shared().add(std::string(kit::rawValue(breed)) + "_" +
                                             std::string(kit::rawValue(part)) + ".png");
            }
        }
    }
};

// The first part sets the breed, and the score counts what matches: head 2, body 2, right arm 1. A
// score of 5 is a purebred, 4 a crossbreed, and less a mongrel. Ghoul head and body with barbarian
// limbs make 2 + 2 = 4. The legs and the left arm add nothing to score, name or id.
TEST_F(ProceduralEnemyTest, partsDecideScorePurityNameAndId)
{
    struct Case {
        S head, body, limbs;
        std::int64_t score;
        EnemyPurity purity;
        std::string name, enemyId;
    };
    const std::vector<Case> cases{
        {S::werewolf, S::werewolf, S::werewolf, 5, EnemyPurity::Purebred, "Purebred Werewolf", "ALLWerewolf"},
        {S::ghoul, S::ghoul, S::barbarian, 4, EnemyPurity::Crossbreed, "Ghoulundead + Axe Crossbreed",
         "HghoulBghoulAbarbarian"},
        {S::ghoul, S::barbarian, S::lich, 2, EnemyPurity::Mongrel, "Ghoulbarian + Staff", "HghoulBbarbarianAlich"},
        // Two breeds only, yet a mongrel: the head counts 2 and the right arm 1.
        {S::lich, S::ghoul, S::lich, 3, EnemyPurity::Mongrel, "Lichundead + Staff", "HlichBghoulAlich"},
        {S::diabolos, S::diabolos, S::werewolf, 4, EnemyPurity::Crossbreed, "Diabolos Beast Crossbreed",
         "HdiabolosBdiabolosAwerewolf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProceduralEnemy enemy(partsInPoolOrder(c.head, c.body, c.limbs), 60);
        EXPECT_EQ(enemy.commonPartsScore, c.score);
        EXPECT_EQ(enemy.purity, c.purity);
        EXPECT_EQ(enemy.name, c.name);
        EXPECT_EQ(enemy.enemyId, c.enemyId);
        EXPECT_EQ(enemy.breed, c.head);
        EXPECT_EQ(enemy.enemyIndex, 60);
    }
}

TEST_F(ProceduralEnemyTest, theOrderOfThePartsMakesTheNameIdAndBreed)
{
    auto parts = partsInPoolOrder(S::ghoul, S::barbarian, S::lich);
    // After both swaps the list runs body, right arm, left leg, right leg, head, left arm. Name
    // and id are joined in that order, and the breed is now the body's, so callers that want the
    // usual "Ghoulbarian + Staff" have to pass the head first.
    std::swap(parts[0], parts[1]);   // the body first
    std::swap(parts[1], parts[4]);   // the right arm before the head
    const ProceduralEnemy enemy(parts, 1);
    EXPECT_EQ(enemy.name, "barian + StaffGhoul");
    EXPECT_EQ(enemy.enemyId, "BbarbarianAlichHghoul");
    EXPECT_EQ(enemy.breed, S::barbarian);
    EXPECT_EQ(enemy.purity, EnemyPurity::Mongrel);
}

// Each of the six parts takes a draw, even those that are not spoken. The first draw, 1, gives the
// head "Rotting", the second, 8, the body "Brutish", and the fifth, 8, belongs to the right arm
// and gives "Dusty" for all limbs. Skipping the silent draws would shift the arm's word.
TEST_F(ProceduralEnemyTest, everyPartDrawsAnAdjectiveForTheDescription)
{
    // Head, body, left leg, right leg, right arm, left arm: only three are spoken.
    script({1, 8, 0, 0, 8, 0});
    const ProceduralEnemy enemy(partsInPoolOrder(S::ghoul, S::barbarian, S::lich), 52);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(enemy.enemyPartsDescription, "With its Rotting Ghoul head. Brutish Barbarian body. Dusty Lich limbs.");
    EXPECT_EQ(ProceduralEnemy::buildPartsDescription({}), "");
    script({9});
    EXPECT_EQ(ProceduralEnemy::randomPartAdjective(S::diabolos), "Ashen");
}

// Later layers cover earlier ones. The left arm lies behind everything and the right arm in front,
// so the layer order differs from the order in which the parts are given.
TEST_F(ProceduralEnemyTest, thePictureLaysEveryPartOnItsAnchorBackToFront)
{
    shipAllPartPictures();
    const auto parts = partsInPoolOrder(S::barbarian, S::barbarian, S::barbarian);
    const auto picture = ProceduralEnemy::compositeImage(parts);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->canvasSize, (kit::Size{900, 1100}));
    std::vector<std::pair<std::string, kit::Point>> laid;
    for (const auto& layer : picture->layers) laid.emplace_back(layer.image.name, layer.origin);
    using P = kit::Point;
    EXPECT_THAT(laid, testing::ElementsAre(std::pair{"barbarian_armLeft.png", P{520, 242}},
                                           std::pair{"barbarian_legLeft.png", P{380, 593}},
                                           std::pair{"barbarian_legRight.png", P{255, 585}},
                                           std::pair{"barbarian_body.png", P{150, 125}},
                                           std::pair{"barbarian_head.png", P{446, 72}},
                                           std::pair{"barbarian_armRight.png", P{211, 238}}));
}

TEST_F(ProceduralEnemyTest, aMissingPlaceGivesNoPictureAndAMissingPictureIsLeftOut)
{
    // A part that is not in the list means no picture at all, while a part whose image is not
    // found only leaves out its layer. With no images added, the result is therefore an empty
    // canvas and not a missing one.
    auto parts = partsInPoolOrder(S::ghoul, S::lich, S::werewolf);
    EXPECT_TRUE(ProceduralEnemy::compositeImage(parts));   // no pictures ship: a clear canvas
    EXPECT_TRUE(ProceduralEnemy::compositeImage(parts)->layers.empty());
    EXPECT_FALSE(ProceduralEnemy::compositeImage({}));

    for (const auto* name : {"ghoul_head.png", "lich_body.png", "werewolf_armLeft.png", "werewolf_armRight.png",
                             "werewolf_legLeft.png"}) {
        kit::Resources::shared().add(name);
    }
    parts = partsInPoolOrder(S::ghoul, S::lich, S::werewolf);
    const auto withoutRightLegPicture = ProceduralEnemy::compositeImage(parts);
    ASSERT_TRUE(withoutRightLegPicture);
    EXPECT_EQ(withoutRightLegPicture->layers.size(), 5u);

    auto withoutRightLeg = parts;
    // Position 3 is the right leg in pool order. Its image was absent before as well, so only the
    // missing part can turn the result from five layers into none.
    withoutRightLeg.erase(withoutRightLeg.begin() + 3);
    EXPECT_FALSE(ProceduralEnemy::compositeImage(withoutRightLeg));
    // A second part for one place replaces the first.
    auto twoHeads = parts;
    // The front of the catalogue is the barbarian head, whose image was not added. Six places less
    // the right leg and the head leave 4 layers; had the ghoul head been kept, there would be 5.
    twoHeads.push_back(ProceduralEnemyParts::heads().front());
    const auto replaced = ProceduralEnemy::compositeImage(twoHeads);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->layers.size(), 4u);   // the barbarian head has no picture
}

// The lookup is exact about capitals, and the two types differ: purities are written with a
// capital, breeds without, as in the picture name "ghoul_head.png".
TEST_F(ProceduralEnemyTest, purityFromItsCapitalisedNameOnly)
{
    EXPECT_EQ(kit::fromRawValue<EnemyPurity>("Purebred"), EnemyPurity::Purebred);
    EXPECT_EQ(kit::fromRawValue<EnemyPurity>("Crossbreed"), EnemyPurity::Crossbreed);
    EXPECT_EQ(kit::fromRawValue<EnemyPurity>("Mongrel"), EnemyPurity::Mongrel);
    EXPECT_FALSE(kit::fromRawValue<EnemyPurity>("crossbreed"));
    EXPECT_FALSE(kit::fromRawValue<EnemyAnatomySource>("Ghoul"));
}

TEST_F(ProceduralEnemyTest, theCatalogueKeepsItsBreedOrderAndItsPairsSides)
{
    const std::vector<S> order{S::barbarian, S::ghoul, S::diabolos, S::lich, S::werewolf};
    const auto breedsOf = [](const EnemyAnatomyParts& parts) {
        std::vector<S> breeds;
        for (const auto& part : parts) breeds.push_back(part->anatomySource);
        return breeds;
    };
    EXPECT_EQ(breedsOf(ProceduralEnemyParts::heads()), order);
    EXPECT_EQ(breedsOf(ProceduralEnemyParts::bodies()), order);
    const auto arms = ProceduralEnemyParts::arms();
    const auto legs = ProceduralEnemyParts::legs();
    // Both sizes are asserted first, since the loop below indexes the lists without a check of its
    // own.
    ASSERT_EQ(arms.size(), 5u);
    ASSERT_EQ(legs.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(breedsOf(arms[k]), (std::vector<S>{order[k], order[k]}));
        // Arms come right then left, but legs left then right. The right arm is the one that
        // counts for name and score, so the sides cannot be swapped freely.
        EXPECT_EQ(arms[k][0]->enemyAnatomyType, EnemyAnatomyType::armRight);
        EXPECT_EQ(arms[k][1]->enemyAnatomyType, EnemyAnatomyType::armLeft);
        EXPECT_EQ(breedsOf(legs[k]), (std::vector<S>{order[k], order[k]}));
        EXPECT_EQ(legs[k][0]->enemyAnatomyType, EnemyAnatomyType::legLeft);
        EXPECT_EQ(legs[k][1]->enemyAnatomyType, EnemyAnatomyType::legRight);
    }


    for (auto biome : kit::allCases<BiomeType>()) {
        // Going from biome to breed and back must return the same biome, which fails as soon as
        // two biomes share a breed.
        EXPECT_EQ(biomeOfBreed(biomeBreed(biome)), biome);
    }
    EXPECT_EQ(biomeBreed(BiomeType::videvazuz), S::werewolf);
    EXPECT_EQ(biomeBreed(BiomeType::snow), S::ghoul);
}

}
