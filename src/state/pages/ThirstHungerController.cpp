/*
 * Runs one step of the needs and shows its result. updateNeeds changes the shared player's stats
 * and reports back in a NeedsCheck; checkThirstAndHunger turns that report into bar colours and,
 * after a knockout, a new page. Each call costs the player again, so it must not be repeated just
 * to read the state.
 */
#include "state/pages/ThirstHungerController.hpp"

#include "state/pages/UnconsciousViewController.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Date.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "state/NeedsStat.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "ui/BarsColorer.hpp"
#include "world/PlayerLocation.hpp"


namespace tarnix {
void ThirstHungerController::checkThirstAndHunger(kit::NavigationController& navigationController,
                                                  kit::TabBarController& tabBarController)
{
    const auto check = updateNeeds();
    if (check.isRecovering) return;
    const BarsColorer colorer(&tabBarController);
    colorer.colourBars(check.isDanger ? std::optional(true) : std::nullopt);
    if (!check.knockedOutCause) return;

    // The knocked-out page says what knocked the player out.
    auto page = kit::Storyboard(UnconsciousViewController::storyboardName)
                    .instantiate(UnconsciousViewController::storyboardIdentifier);
    // The cause has to be set before the push, because the page builds its title and explanation
    // from it while loading.
    if (auto unconscious = std::dynamic_pointer_cast<UnconsciousViewController>(page))
        unconscious->cause = *check.knockedOutCause;
    navigationController.pushViewController(page, true);
    colorer.colourBars(true);
}

NeedsCheck ThirstHungerController::updateNeeds()
{
    auto& player = Player::shared();
    auto& stats = *player.stats;

    // The potion of plenty keeps food and water topped up for as long as it works.
    auto potion = player.inventory->potionOfType(PotionItemType::potion2);
    // The expiry must be at least 5 and not yet past. The top-up comes before the losses below, so
    // this step's drain still applies afterwards.
    if (potion && potion->potionExpiry >= potionActiveFrom &&
        potion->potionExpiry >= kit::Date::now().secondsSince1970) {
        stats.water->setValueUpTo(needsCeiling, needsCeiling);
        stats.food->setValueUpTo(needsCeiling, needsCeiling);
    }

    updateThirst();
    changeNeed(*stats.food, -2);

    NeedsCheck check;
    // Stamina counts too: with food and water left but no stamina, health neither rises nor falls,
    // and the step goes on to the knockout check.
    if (stats.food->storedValue() > 0 && stats.water->storedValue() > 0 && stats.stamina->currentValue() > 0) {
        stats.health->changeValue(1);
        check.isRecovering = true;
        return check;
    }

    const bool starving = stats.food->storedValue() < 1;
    const bool parched = stats.water->storedValue() < 1;
    // The two losses add up: starving and parched together cost 2 health, so a player at 2 passes
    // out.
    if (starving) stats.health->changeValue(-1);
    if (parched) stats.health->changeValue(-1);
    check.isDanger = starving || parched;
    if (stats.health->currentValue() < 1) {
        // Thirst is tested first, so a player who is both parched and starving is reported as
        // dehydrated. The unknown cause is left for health below 1 with food and water still in
        // store.
        check.knockedOutCause = parched ? UnconsciousCause::dehydration
                                : starving ? UnconsciousCause::starvation
                                           : UnconsciousCause::unknown;
    }
    return check;
}

void ThirstHungerController::updateThirst()
{
    auto& player = Player::shared();
    auto& water = *player.stats->water;
    const auto& location = *player.location;
    // The two losses are separate: a hot square away from the start asks for -10 and -1, or -5 and
    // -1 with the flask. At the start square in a milder biome water does not drop.
    if (location.isInHotBiome()) changeNeed(water, player.inventory->ownsItem("waterFlask") ? -5 : -10);
    if (!location.isAtStartLocation()) changeNeed(water, -1);
}

}
