#pragma once
// An enemy of The Infinite, built from six body parts of the five breeds. Its parts decide
// its breed (that of the first part), its purity (how many of the main parts share one
// breed), its name, its id and the sentence that describes it. Nothing of it is saved:
// the enemy chooser rebuilds the same enemies from the catalogue on every run.
#include "combat/EnemyAnatomy.hpp"
#include "combat/ProceduralEnemyParts.hpp"
#include "kit/EnumTable.hpp"
#include "kit/Image.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

// How pure a breed an enemy is; the rarer, the grander its loot and its defeat.
enum class EnemyPurity { Purebred, Crossbreed, Mongrel };

class ProceduralEnemy {
public:
    // The list must hold at least one part; the chooser always gives six, listed as head,
    // body, left leg, right leg, right arm, left arm.
    ProceduralEnemy(EnemyAnatomyParts anatomyParts, std::int64_t enemyIndex);

    // The largest of the breeds' sums: a body or head counts 2, a right arm 1.
    static std::int64_t computeCommonPartsScore(const EnemyAnatomyParts& anatomyParts);
    // A sentence with a drawn adjective for the head, the body and the right arm.
    static std::string buildPartsDescription(const EnemyAnatomyParts& anatomyParts);
    // One of the breed's ten adjectives, drawn evenly.
    static std::string randomPartAdjective(EnemyAnatomySource breed);
    // The parts laid on a clear 900 by 1100 canvas; none unless every one of the six
    // places is filled. A part without a picture is left out.
    static std::optional<kit::Image> compositeImage(const EnemyAnatomyParts& anatomyParts);

    static constexpr std::int64_t baseImageHeight = 1100;
    static constexpr std::int64_t baseImageWidth = 900;

    std::string name;
    std::string enemyId;   // keys the encounter record
    EnemyPurity purity = EnemyPurity::Mongrel;
    EnemyAnatomySource breed = EnemyAnatomySource::barbarian;
    std::int64_t commonPartsScore = 0;
    std::int64_t enemyIndex = 0;   // given by the chooser; saved when a fight is left unfinished
    std::string enemyPartsDescription;
    EnemyAnatomyParts anatomyParts;
};

}

template <>
struct kit::EnumTraits<tarnix::EnemyPurity> {
    using E = tarnix::EnemyPurity;
    static constexpr std::array<std::pair<E, std::string_view>, 3> table{{
        {E::Purebred, "Purebred"},
        {E::Crossbreed, "Crossbreed"},
        {E::Mongrel, "Mongrel"},
    }};
};
