/*
 * Works out everything an enemy shows from its list of body parts. The constructor runs as a chain
 * in which each step needs the one before: the parts give a score, the score gives the purity, and
 * parts and purity together give the name and id; the description is then drawn from the parts
 * alone. The helpers are static and take the parts as an argument, so they can also be used
 * without an enemy. compositeImage stands outside the chain and draws the parts only when it is
 * called.
 */
#include "combat/ProceduralEnemy.hpp"

#include "combat/ProceduralEnemyNameGenerator.hpp"
#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"

#include <algorithm>
#include <cassert>

namespace tarnix {
namespace {

using Source = EnemyAnatomySource;

struct BreedAdjectives {
    Source breed;
    std::array<const char*, 10> adjectives;
};

// Rows are found by their breed field, so their order is free. A row must keep all ten entries: a
// missing one would be a null pointer that the draw could still pick.
constexpr std::array<BreedAdjectives, 5> partAdjectives{{
    {Source::barbarian, {"Scarred", "Muscular", "Battleworn", "Tattooed", "Blood-smeared", "Vein-bulging", "Weathered",
                    "Calloused", "Brutish", "Sun-leathered"}},
    {Source::diabolos, {"Demonic", "Infernal", "Hell-forged", "Barbed", "Charred", "Flame-scorched", "Shadowed", "Cursed",
                   "Malevolent", "Ashen"}},
    {Source::lich, {"Undead", "Skeletal", "Desiccated", "Ancient", "Mummified", "Brittle", "Withered", "Ethereal", "Dusty",
               "Brittle-boned"}},
    {Source::werewolf, {"Feral", "Shaggy", "Clawed", "Snarling", "Moon-cursed", "Blood-flecked", "Hairy", "Ragged",
                   "Savage", "Beastly"}},
    {Source::ghoul, {"Decaying", "Rotting", "Putrid", "Festering", "Pale", "Sunken", "Filthy", "Mottled", "Crumbling",
                "Worm-ridden"}},
}};

kit::Point plus(kit::Point a, kit::Point b)
{
    return {a.x + b.x, a.y + b.y};
}

kit::Point minus(kit::Point a, kit::Point b)
{
    return {a.x - b.x, a.y - b.y};
}

}

// The parameter hides the member of the same name and has been moved from by the time the body
// runs, hence this-> on every use of the parts.
ProceduralEnemy::ProceduralEnemy(EnemyAnatomyParts anatomyParts, std::int64_t enemyIndex)
    : enemyIndex(enemyIndex)
    , anatomyParts(std::move(anatomyParts))
{
    assert(!this->anatomyParts.empty());
    // Where assert is compiled out, an empty list keeps the default breed and ends with score 0, a
    // Mongrel.
    if (!this->anatomyParts.empty()) breed = this->anatomyParts.front()->anatomySource;
    commonPartsScore = computeCommonPartsScore(this->anatomyParts);
    // With one part for each place, 5 means that head, body and right arm share a breed, 4 that
    // only head and body do. A lich head and right arm on a ghoul body score 3 against 2, so 3, a
    // Mongrel.
    purity = commonPartsScore >= 5 ? EnemyPurity::Purebred
             : commonPartsScore == 4 ? EnemyPurity::Crossbreed
                                     : EnemyPurity::Mongrel;
    const auto names = ProceduralEnemyNameGenerator::generateNames(this->anatomyParts, purity);
    name = names[0];
    enemyId = names[1];
    enemyPartsDescription = buildPartsDescription(this->anatomyParts);
}

// Adds up each breed on its own and keeps the largest sum. The left arm and the legs add nothing,
// so a Purebred may still have a foreign leg.
std::int64_t ProceduralEnemy::computeCommonPartsScore(const EnemyAnatomyParts& anatomyParts)
{
    std::int64_t score = 0;
    for (const auto breed : kit::allCases<EnemyAnatomySource>()) {
        std::int64_t sum = 0;
        for (const auto& part : anatomyParts) {
            if (part->anatomySource != breed) continue;
            switch (part->enemyAnatomyType) {
            case EnemyAnatomyType::body:
            case EnemyAnatomyType::head: sum += 2; break;
            case EnemyAnatomyType::armRight: sum += 1; break;
            case EnemyAnatomyType::armLeft:
            case EnemyAnatomyType::legLeft:
            case EnemyAnatomyType::legRight: break;
            }
        }
        score = std::max(score, sum);
    }
    return score;
}

// Sentences follow the order of the list. The body and arm texts start with a blank, so the head
// has to come first or the description opens with one. The right arm speaks for all the limbs.
// Since adjectives are drawn, the same parts can be described differently each time.
std::string ProceduralEnemy::buildPartsDescription(const EnemyAnatomyParts& anatomyParts)
{
    std::string description;
    for (const auto& part : anatomyParts) {
        // Every part draws its adjective, even one that the sentence leaves out.
        const auto adjective = randomPartAdjective(part->anatomySource);
        const auto words = camelCaseToWords(kit::rawValue(part->anatomySource));
        switch (part->enemyAnatomyType) {
        case EnemyAnatomyType::head: description += "With its " + adjective + " " + words + " head."; break;
        case EnemyAnatomyType::body: description += " " + adjective + " " + words + " body."; break;
        case EnemyAnatomyType::armRight: description += " " + adjective + " " + words + " limbs."; break;
        case EnemyAnatomyType::armLeft:
        case EnemyAnatomyType::legLeft:
        case EnemyAnatomyType::legRight: break;
        }
    }
    return description;
}

std::string ProceduralEnemy::randomPartAdjective(EnemyAnatomySource breed)
{
    for (const auto& entry : partAdjectives) {
        if (entry.breed == breed) {
            // The draw is used directly as an index, so it must lie from 0 to 9.
            return entry.adjectives[static_cast<std::size_t>(randomInt(std::ssize(entry.adjectives)))];
        }
    }
    return {};
}

// Sorts the parts into six named places first, so the order of the list doesn't matter here; if
// two parts claim one place, the later one wins.
std::optional<kit::Image> ProceduralEnemy::compositeImage(const EnemyAnatomyParts& anatomyParts)
{
    std::shared_ptr<const EnemyBodyAnatomyDetails> body;
    std::shared_ptr<const EnemyLimbsAnatomyDetails> head, armLeft, armRight, legLeft, legRight;
    for (const auto& part : anatomyParts) {
        // A body is known by its class, not by its anatomy type, because only that class carries
        // the points where the limbs join.
        if (auto asBody = std::dynamic_pointer_cast<const EnemyBodyAnatomyDetails>(part)) {
            body = asBody;
            continue;
        }
        auto limb = std::dynamic_pointer_cast<const EnemyLimbsAnatomyDetails>(part);
        if (!limb) continue;
        switch (limb->enemyAnatomyType) {
        case EnemyAnatomyType::head: head = limb; break;
        case EnemyAnatomyType::armLeft: armLeft = limb; break;
        case EnemyAnatomyType::armRight: armRight = limb; break;
        case EnemyAnatomyType::legLeft: legLeft = limb; break;
        case EnemyAnatomyType::legRight: legRight = limb; break;
        case EnemyAnatomyType::body: break;   // a limb marked as a body has no place
        }
    }
    if (!body || !head || !armLeft || !armRight || !legLeft || !legRight) return std::nullopt;

    std::vector<kit::ImageLayer> layers;
    // A part without a picture adds no layer, yet it has already counted as filling its place.
    const auto lay = [&layers](const BaseEnemyAnatomy& part, kit::Point at) {
        if (part.image) layers.push_back({*part.image, at});
    };
    // Each limb is shifted so that its own joint falls on the body's matching joint. For a
    // barbarian body and left arm: (150, 125) + (447, 159) - (77, 42) puts the arm at (520, 242).
    const auto origin = body->origin;
    // Back to front: the left limbs behind the body, the head and the right arm over it.
    lay(*armLeft, minus(plus(origin, body->leftArmPoint), armLeft->jointPoint));
    lay(*legLeft, minus(plus(origin, body->leftLegPoint), legLeft->jointPoint));
    lay(*legRight, minus(plus(origin, body->rightLegPoint), legRight->jointPoint));
    lay(*body, origin);
    lay(*head, minus(plus(origin, body->headPoint), head->jointPoint));
    lay(*armRight, minus(plus(origin, body->rightArmPoint), armRight->jointPoint));
    return kit::Image::canvas({static_cast<double>(baseImageWidth), static_cast<double>(baseImageHeight)},
                              std::move(layers));
}

}
