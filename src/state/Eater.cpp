/*
 * Turns a bite into changes on the shared player: tryToConsumeMore checks the inventory and
 * isFull, removes the units, applies the nourishment table to the stats, grants experience and
 * ends with haptic and sound feedback. An eater keeps just its food, the eaten flag and the berry
 * toggle; stock and stats are read afresh from the shared player. isFull is asked twice, before
 * the bite to refuse it and after the stats have changed to choose the sound.
 */
#include "state/Eater.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/Haptics.hpp"
#include "state/NeedsStat.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/SoundSettings.hpp"

#include <algorithm>

namespace tarnix {
namespace {

void playEaterSound(const std::string& name)
{
    AudioSoundEffectsFacade::shared().playSound(name, false);
}

}

Eater::Eater(std::shared_ptr<FoodItem> foodItem)
    : foodItem(std::move(foodItem))
{
}

Eater::Nourishment Eater::nourishment(FoodItemType type)
{
    using F = FoodItemType;
    switch (type) {
    case F::water: return {0, 3, 0};
    case F::berry: return {2, 0, 0.5};
    case F::meat: return {5, 0, 1};
    case F::sushi: return {15, 0, 2};
    case F::sashimi: return {16, 1, 3};
    case F::aloeVeraJuice: return {1, 0, 3};
    case F::cactusFruit: return {2, 0, 4};
    case F::neverFruit: return {3, 3, 5};
    case F::superFood1:
    case F::superFood2:
    case F::superFood3:
    case F::superFood4:
    case F::superFood5:
    case F::superFood6: return {40, 0, 60};
    }
    return {0, 0, 0};
}

void Eater::tryToConsumeMore()
{
    if (!foodItem || !foodItem->foodItemType()) return;
    auto& player = Player::shared();
    auto entry = player.inventory->firstOwnedItem(foodItem->itemId);
    if (!entry || isFull()) return;
    // An entry left with nothing in it (a damaged save) is no food; eating it must not give
    // experience for nothing.
    const auto bite = std::min(entry->count(), maximumBite);
    if (bite < 1) return;
    isConsumed = true;

    const auto type = *foodItem->foodItemType();
    player.inventory->removeItem(std::make_shared<FoodItem>(type, bite), bite, false);
    const auto gives = nourishment(type);
    auto& stats = *player.stats;
    // The bite multiplies the value of one unit: five sushi ask for 75 food, and from 40 that
    // makes 115, which changeNeed holds at 100.
    changeNeed(*stats.food, bite * gives.food);
    changeNeed(*stats.water, bite * gives.water);
    // Multiplied before the fraction is cut off: five berries give 2.5 and so 2 health, while a
    // single berry gives 0.5 and so none.
    stats.health->changeValue(static_cast<std::int64_t>(static_cast<double>(bite) * gives.health));

    // Bites count here, not units: one berry or five flips the toggle once.
    if (type != FoodItemType::berry) {
        stats.addXp(1);
    } else if (isProvideXpForBerry) {
        stats.addXp(1);
        isProvideXpForBerry = false;
    } else {
        isProvideXpForBerry = true;
    }

    if (UserDefaultsFacade::boolValue(SoundSettings::vibrationOnOffKey, SoundSettings::vibrationOnDefault)) kit::Haptics::impact(kit::ImpactStyle::light);

    // The full sound comes first, so a last bite that also fills the player plays fullSound, not
    // lastBiteSound.
    if (isFull()) playEaterSound(fullSound);
    else if (!player.inventory->ownsItem(foodItem->itemId)) playEaterSound(lastBiteSound);
    else playEaterSound(type == FoodItemType::water ? drinkSound : eatSound);
}

bool Eater::isFull() const
{
    if (!foodItem || !foodItem->foodItemType()) return true;
    const auto& stats = *Player::shared().stats;
    const bool waterFull = stats.water->storedValue() >= needsCeiling;
    const bool foodFull = stats.food->storedValue() >= needsCeiling;
    const bool healthFull = stats.health->currentValue() >= stats.health->maximumValue();
    // What the food raises decides, and all of it must be full: at food 100 with health below its
    // maximum, meat can still be eaten.
    switch (*foodItem->foodItemType()) {
    case FoodItemType::water: return waterFull;
    case FoodItemType::sashimi:
    case FoodItemType::neverFruit: return waterFull && foodFull && healthFull;
    default: return foodFull && healthFull;
    }
}

}
