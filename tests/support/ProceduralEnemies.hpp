#pragma once
// Enemies of The Infinite made to order from the part catalogue, their parts listed as the
// enemy chooser lists them: head, body, left leg, right leg, right arm, left arm.
#include "combat/ProceduralEnemy.hpp"

#include <cstdint>
#include <memory>

namespace testsupport {

// The parts of one breed from a catalogue list, in the order that list holds them.
inline tarnix::EnemyAnatomyParts partsOfBreed(const std::vector<tarnix::EnemyAnatomyParts>& pairs,
                                              tarnix::EnemyAnatomySource breed)
{
    for (const auto& pair : pairs) {
        if (pair.front()->anatomySource == breed) return pair;
    }
    return {};
}

inline tarnix::EnemyAnatomyParts partsInPoolOrder(tarnix::EnemyAnatomySource head, tarnix::EnemyAnatomySource body,
                                                  tarnix::EnemyAnatomySource limbs)
{
    using tarnix::ProceduralEnemyParts;
    tarnix::EnemyAnatomyParts parts;
    for (const auto& part : ProceduralEnemyParts::heads()) {
        if (part->anatomySource == head) parts.push_back(part);
    }
    for (const auto& part : ProceduralEnemyParts::bodies()) {
        if (part->anatomySource == body) parts.push_back(part);
    }
    for (const auto& part : partsOfBreed(ProceduralEnemyParts::legs(), limbs)) parts.push_back(part);
    for (const auto& part : partsOfBreed(ProceduralEnemyParts::arms(), limbs)) parts.push_back(part);
    return parts;
}

inline std::shared_ptr<tarnix::ProceduralEnemy> proceduralEnemyOf(tarnix::EnemyAnatomySource head,
                                                                  tarnix::EnemyAnatomySource body,
                                                                  tarnix::EnemyAnatomySource limbs,
                                                                  std::int64_t enemyIndex = 52)
{
    return std::make_shared<tarnix::ProceduralEnemy>(partsInPoolOrder(head, body, limbs), enemyIndex);
}

}
