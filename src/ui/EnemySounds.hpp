#pragma once
// The sounds of a fight: the cry that opens it and the sound and haptic cue of a
// defeated enemy, by enemy kind.
#include "combat/EnemyType.hpp"

namespace tarnix {

class ProceduralEnemy;

class EnemySounds {
public:
    // A boss's own cry on the priority channel; ordinary enemies get one of three stingers.
    static void playEncounterSound(EnemyType type);
    // The death sound on the normal channel, then a haptic cue when vibration is on. An
    // enemy built from body parts sounds by its purity; without those parts, nothing.
    static void playDeathSound(EnemyType type, const ProceduralEnemy* proceduralEnemy);
};

}
