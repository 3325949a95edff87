/*
 * Finds sounds by name with a linear scan of a recipe table, calling a recipe's make function only
 * when that sound is wanted.
 */
#include "ui/SoundRecipe.hpp"

namespace tarnix {

std::unique_ptr<SoundScore> makeFromRecipes(std::span<const SoundRecipe> recipes, const std::string& name)
{
    for (const auto& recipe : recipes) {
        // When a name is repeated, the first recipe in the table wins.
        if (recipe.name != name) continue;
        auto score = std::make_unique<SoundScore>();
        recipe.make(*score);
        return score;
    }
    return nullptr;
}

std::vector<std::string> namesOfRecipes(std::span<const SoundRecipe> recipes)
{
    std::vector<std::string> names;
    for (const auto& recipe : recipes) names.emplace_back(recipe.name);
    return names;
}

bool hasRecipe(std::span<const SoundRecipe> recipes, std::string_view name)
{
    for (const auto& recipe : recipes)
        if (recipe.name == name) return true;
    return false;
}

}
