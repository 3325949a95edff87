/*
 * Supplies the body parts enemies are built from and the pairing of breeds with biomes. The breed
 * list and the two point tables are read with one shared index, so a breed added or moved in one
 * must be added or moved in all three. The four catalogue methods walk that index and make new
 * part objects on each call. The biome lookups use a table of their own and search it in either
 * direction.
 */
#include "combat/ProceduralEnemyParts.hpp"

#include <array>

namespace tarnix {
namespace {

using Source = EnemyAnatomySource;
using Anatomy = EnemyAnatomyType;

// The breeds in the order every list of the catalogue holds them.
constexpr std::array<Source, 5> catalogueOrder{Source::barbarian, Source::ghoul, Source::diabolos, Source::lich, Source::werewolf};

// The origin is the body's place on the canvas; the other points are joints measured within the
// body's picture.
struct BodyPoints {
    kit::Point origin, head, leftArm, rightArm, leftLeg, rightLeg;
};

// Rows are filled by position, and here the right arm comes before the left, unlike in BodyPoints.
struct LimbPoints {
    kit::Point head, rightArm, leftArm, leftLeg, rightLeg;
};

// By breed in catalogue order.
constexpr std::array<BodyPoints, 5> bodyPoints{{
    {{150, 125}, {447, 193}, {447, 159}, {246, 163}, {341, 520}, {217, 510}},
    {{250, 325}, {190, 20}, {250, 90}, {110, 50}, {210, 290}, {135, 300}},
    {{150, 225}, {383, 118}, {316, 123}, {266, 131}, {282, 392}, {209, 391}},
    {{150, 250}, {320, 28}, {377, 112}, {210, 120}, {300, 380}, {186, 410}},
    {{100, 175}, {450, 100}, {445, 170}, {235, 210}, {390, 495}, {290, 490}},
}};

// Joints within each limb's own picture. Breeds mix freely: a barbarian body joins its head at
// (150 + 447, 125 + 193) = (597, 318), so a ghoul head with its joint at (155, 195) is laid at
// (442, 123).
constexpr std::array<LimbPoints, 5> limbPoints{{
    {{151, 246}, {185, 50}, {77, 42}, {111, 52}, {112, 50}},
    {{155, 195}, {185, 50}, {50, 45}, {40, 40}, {75, 45}},
    {{60, 180}, {140, 63}, {70, 65}, {50, 47}, {180, 62}},
    {{155, 195}, {150, 45}, {40, 30}, {83, 47}, {83, 47}},
    {{80, 115}, {125, 65}, {80, 65}, {65, 65}, {100, 65}},
}};

// Both lookups stop at the first match, so a biome or breed listed twice would hide its later row.
constexpr std::array<std::pair<BiomeType, Source>, 5> biomeBreeds{{
    {BiomeType::grasslands, Source::barbarian},
    {BiomeType::snow, Source::ghoul},
    {BiomeType::desert, Source::diabolos},
    {BiomeType::lava, Source::lich},
    {BiomeType::videvazuz, Source::werewolf},
}};

std::shared_ptr<const BaseEnemyAnatomy> limb(Anatomy type, Source breed, kit::Point jointPoint)
{
    return std::make_shared<EnemyLimbsAnatomyDetails>(type, breed, jointPoint);
}

// The member pointer picks the column of limbPoints, which lets one loop build arms and legs
// alike. Type and pointer must name the same limb; the compiler can't check it.
struct LimbKind {
    Anatomy type;
    kit::Point LimbPoints::*jointPoint;
};

// For each breed, a pair of limbs in the order given.
std::vector<EnemyAnatomyParts> limbPairs(LimbKind first, LimbKind second)
{
    std::vector<EnemyAnatomyParts> pairs;
    for (std::size_t i = 0; i < catalogueOrder.size(); ++i) {
        pairs.push_back({limb(first.type, catalogueOrder[i], limbPoints[i].*first.jointPoint),
                         limb(second.type, catalogueOrder[i], limbPoints[i].*second.jointPoint)});
    }
    return pairs;
}

}

EnemyAnatomyParts ProceduralEnemyParts::heads()
{
    EnemyAnatomyParts parts;
    for (std::size_t i = 0; i < catalogueOrder.size(); ++i) {
        parts.push_back(limb(Anatomy::head, catalogueOrder[i], limbPoints[i].head));
    }
    return parts;
}

EnemyAnatomyParts ProceduralEnemyParts::bodies()
{
    EnemyAnatomyParts parts;
    for (std::size_t i = 0; i < catalogueOrder.size(); ++i) {
        const auto& p = bodyPoints[i];
        // All six arguments are points, so two swapped ones would still compile and merely
        // misplace the limbs.
        parts.push_back(std::make_shared<EnemyBodyAnatomyDetails>(catalogueOrder[i], p.origin, p.head, p.leftArm,
                                                                  p.rightArm, p.leftLeg, p.rightLeg));
    }
    return parts;
}

std::vector<EnemyAnatomyParts> ProceduralEnemyParts::arms()
{
    return limbPairs({Anatomy::armRight, &LimbPoints::rightArm}, {Anatomy::armLeft, &LimbPoints::leftArm});
}

std::vector<EnemyAnatomyParts> ProceduralEnemyParts::legs()
{
    return limbPairs({Anatomy::legLeft, &LimbPoints::leftLeg}, {Anatomy::legRight, &LimbPoints::rightLeg});
}

// A biome without a row gets the barbarian, whereas biomeOfBreed answers a missing breed with
// nullopt.
EnemyAnatomySource biomeBreed(BiomeType biome)
{
    for (const auto& [candidate, breed] : biomeBreeds) {
        if (candidate == biome) return breed;
    }
    return Source::barbarian;
}

std::optional<BiomeType> biomeOfBreed(EnemyAnatomySource breed)
{
    for (const auto& [biome, candidate] : biomeBreeds) {
        if (candidate == breed) return biome;
    }
    return std::nullopt;
}

}
