#pragma once
// A sound made in code, by its name: the tables of effects and surroundings are lists of
// these, plain data, so that listing the game's sounds costs the start nothing.
#include "ui/SoundScore.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

struct SoundRecipe {
    std::string_view name;
    void (*make)(SoundScore&);
};

// The sound of the recipe of that name, or null when the table has none.
std::unique_ptr<SoundScore> makeFromRecipes(std::span<const SoundRecipe> recipes, const std::string& name);
std::vector<std::string> namesOfRecipes(std::span<const SoundRecipe> recipes);
bool hasRecipe(std::span<const SoundRecipe> recipes, std::string_view name);

}
