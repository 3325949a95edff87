#include "app/SoundResources.hpp"

#include "kit/Resources.hpp"
#include "ui/MusicTrackGenerator.hpp"

#include <string>

namespace tarnix {
namespace {

// Every sound effect the game plays by name. A page that plays a new sound adds it here.
constexpr const char* soundEffects[] = {
    "sonavel_good", "sonavel_veryGood", "sonavel_bad", "sonavel_gems", "sonavel_pop", "sonavel_eat",
    "sonavel_drink", "sonavel_portal", "sonavel_neutral", "sonavel_death_medium", "sonavel_death_female",
    "brisolt_death_male_small", "brisolt_death_male_large",
};

// The surroundings the action page plays now and then, three of each.
constexpr const char* ambientSounds[] = {"water", "fire", "wind", "bird", "night"};

}

void registerSoundResources()
{
    auto& resources = kit::Resources::shared();
    const auto add = [&resources](const std::string& name) { resources.add(name + ".mp3"); };
    for (const auto& track : MusicTrackGenerator::allTracks()) add(track.mp3FileName);
    for (const char* effect : soundEffects) add(effect);
    for (const char* surroundings : ambientSounds) {
        for (int number = 1; number <= 3; ++number) add(std::string("sonavel_ambient_") + surroundings + std::to_string(number));
    }
}

}
