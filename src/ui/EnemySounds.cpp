/*
 * Turns an enemy kind into a sound request and, for a death, a haptic cue as well. The encounter
 * path builds a resource name, from a stinger or from the kind's raw value, and hands it to the
 * shared sound facade. The death path looks up a pair of sound and cue among fixed constants,
 * plays the sound and then switches on the cue. Nothing is kept between calls.
 */
#include "ui/EnemySounds.hpp"

#include "combat/ProceduralEnemy.hpp"
#include "core/RandomInt.hpp"
#include "kit/Haptics.hpp"
#include "ui/VibrationFacade.hpp"
#include "kit/Log.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"

#include <array>
#include <optional>
#include <string>

namespace tarnix {
namespace {

enum class Cue { lightImpact, heavyImpact, systemSound };

struct DeathSound {
    const char* sound;
    Cue cue;
};

constexpr DeathSound smallDeath{"brisolt_death_male_small", Cue::lightImpact};
constexpr DeathSound mediumDeath{"sonavel_death_medium", Cue::heavyImpact};
constexpr DeathSound largeDeath{"brisolt_death_male_large", Cue::heavyImpact};
constexpr DeathSound femaleDeath{"sonavel_death_female", Cue::heavyImpact};
constexpr DeathSound bossDeath{"sonavel_veryGood", Cue::systemSound};


std::optional<DeathSound> deathSoundOf(EnemyType type, const ProceduralEnemy* proceduralEnemy)
{
    using E = EnemyType;
    switch (type) {
    case E::none: return std::nullopt;
    case E::imp: case E::goblin: case E::thug: case E::soldier: case E::creeper: case E::snowGhoul:
    case E::sandSnake:
        return smallDeath;
    case E::giantToad: case E::troll: case E::treeOrc: case E::shark: case E::lavaCritter: case E::lavaSlob:
    case E::lavaSwarmer:
        return mediumDeath;
    case E::yeti: case E::iceDeath: case E::scorpion: case E::sandWarrior: case E::desertZombie:
        return largeDeath;
    case E::lavaCultist: case E::snowQueen: return femaleDeath;
    case E::demon: case E::sandLord: case E::argus: case E::dragon: case E::demonShark: case E::dragonElite:
        return bossDeath;
    case E::proceduralEnemy:
        // This check has to come before the purity is read through the pointer.
        if (!proceduralEnemy) return std::nullopt;
        switch (proceduralEnemy->purity) {
        case EnemyPurity::Purebred: return bossDeath;
        case EnemyPurity::Crossbreed: return largeDeath;
        case EnemyPurity::Mongrel: return smallDeath;
        }
        return std::nullopt;
    }
    // A kind that no case names ends here and dies without sound or haptic, so a new enemy has to
    // be added to one of the groups.
    return std::nullopt;
}

}

void EnemySounds::playEncounterSound(EnemyType type)
{
    static constexpr std::array<const char*, 3> stingers{"Stinger2", "Stinger5", "Stinger6"};
    // The stinger is drawn before the kind is looked at, so a boss uses up a random number too.
    // The argument must match the array's length, as the result is used as an index.
    std::string resource = stingers[static_cast<std::size_t>(randomInt(3))];
    if (isOrdinaryEnemyType(type)) {
        kit::Console::print("No special sounds for these enemies");
    } else if (type == EnemyType::dragon || type == EnemyType::dragonElite) {
        resource = std::string(kit::rawValue(type));
    } else {
        // A raw value of "yeti" would give "sonavel_yeti", so changing a raw value also changes
        // which sound is asked for. The two dragons use theirs without the prefix.
        resource = "sonavel_" + std::string(kit::rawValue(type));
    }
    AudioSoundEffectsFacade::shared().playSound(resource, true);
}

void EnemySounds::playDeathSound(EnemyType type, const ProceduralEnemy* proceduralEnemy)
{
    const auto death = deathSoundOf(type, proceduralEnemy);
    if (!death) return;
    AudioSoundEffectsFacade::shared().playSound(death->sound, false);
    const VibrationFacade vibration;
    switch (death->cue) {
    case Cue::lightImpact: vibration.impactOnce(kit::ImpactStyle::light); break;
    case Cue::heavyImpact: vibration.impactOnce(kit::ImpactStyle::heavy); break;
    case Cue::systemSound: vibration.vibrateOnce(); break;
    }
}

}
