#pragma once
// The catalogue of body parts: for each of the five breeds a head, a body, a pair of arms
// and a pair of legs, with the points where they join. Every list holds the breeds in the
// order barbarian, ghoul, diabolos, lich, werewolf. Each call makes new parts.
#include "combat/EnemyAnatomy.hpp"
#include "world/BiomeType.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

using EnemyAnatomyParts = std::vector<std::shared_ptr<const BaseEnemyAnatomy>>;

class ProceduralEnemyParts {
public:
    static EnemyAnatomyParts heads();
    static EnemyAnatomyParts bodies();
    // Five pairs: the right arm, then the left arm.
    static std::vector<EnemyAnatomyParts> arms();
    // Five pairs: the left leg, then the right leg.
    static std::vector<EnemyAnatomyParts> legs();
};

// The breed whose heads every enemy of the biome wears.
EnemyAnatomySource biomeBreed(BiomeType biome);
// The biome of that breed; each breed has exactly one.
std::optional<BiomeType> biomeOfBreed(EnemyAnatomySource breed);

}
