/*
 * Builds an enemy's name and id in one pass over its parts, then adjusts them by purity. Only
 * head, body and right arm contribute, so enemies that differ just in the left arm or the legs
 * share both name and id. The breed words come from a fixed table, while the id is made of a
 * letter for the place and the breed's raw value.
 */
#include "combat/ProceduralEnemyNameGenerator.hpp"

#include "combat/ProceduralEnemy.hpp"

#include <cctype>

namespace tarnix {
namespace {

struct BreedWords {
    EnemyAnatomySource breed;
    const char* head;
    const char* body;
    const char* rightArm;
};

// The blanks in front of the arm words are part of the name ("Ghoulundead + Axe").
constexpr std::array<BreedWords, 5> breedWords{{
    {EnemyAnatomySource::barbarian, "Bar", "barian", " + Axe"},
    {EnemyAnatomySource::diabolos, "Diab", "olos", " Fiend"},
    {EnemyAnatomySource::lich, "Lich", "seer", " + Staff"},
    {EnemyAnatomySource::werewolf, "Were", "wolf", " Beast"},
    {EnemyAnatomySource::ghoul, "Ghoul", "undead", " Soul"},
}};

// A breed without a row falls back to the first one, so the returned reference is valid for any
// input; it points into the constant table.
const BreedWords& nameWordsOf(EnemyAnatomySource breed)
{
    for (const auto& words : breedWords) {
        if (words.breed == breed) return words;
    }
    return breedWords.front();
}

// "werewolf" reads "Werewolf": the first letter upper case, the rest lower case.
std::string capitalised(std::string_view word)
{
    std::string result;
    for (char character : word) {
        // toupper and tolower are undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(character);
        result += static_cast<char>(result.empty() ? std::toupper(byte) : std::tolower(byte));
    }
    return result;
}

}

std::array<std::string, 2> ProceduralEnemyNameGenerator::generateNames(const EnemyAnatomyParts& anatomyParts,
                                                                       EnemyPurity purity)
{
    std::string name;
    std::string enemyId;
    // Pieces are joined in list order, so the head must precede the body: a werewolf head, lich
    // body and ghoul right arm read "Wereseer Soul".
    for (const auto& part : anatomyParts) {
        const auto& words = nameWordsOf(part->anatomySource);
        const std::string breed(kit::rawValue(part->anatomySource));
        switch (part->enemyAnatomyType) {
        case EnemyAnatomyType::head:
            name += words.head;
            enemyId += "H" + breed;
            break;
        case EnemyAnatomyType::body:
            name += words.body;
            enemyId += "B" + breed;
            break;
        case EnemyAnatomyType::armRight:
            name += words.rightArm;
            enemyId += "A" + breed;
            break;
        case EnemyAnatomyType::armLeft:
        case EnemyAnatomyType::legLeft:
        case EnemyAnatomyType::legRight: break;
        }
    }
    // A Purebred drops the joined pieces and takes both texts from the first part's breed. A
    // Crossbreed changes only the name, as in "Lichseer + Axe Crossbreed"; its id stays as joined.
    switch (purity) {
    case EnemyPurity::Purebred: {
        const auto breed =
            anatomyParts.empty() ? std::string() : capitalised(kit::rawValue(anatomyParts.front()->anatomySource));
        name = "Purebred " + breed;
        enemyId = "ALL" + breed;
        break;
    }
    case EnemyPurity::Crossbreed: name += " Crossbreed"; break;
    case EnemyPurity::Mongrel: break;
    }
    return {name, enemyId};
}

}
