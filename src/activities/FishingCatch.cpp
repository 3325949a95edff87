/*
 * Turns a landed fish into items and books the result on the shared player. The cast's flags and
 * the fish give a food count, a separate roll gives the rare extra, catchList joins the two, and
 * landCatch stores them and reports. The same RareCatch has to reach both catchList and landCatch,
 * since the first takes its item and the second picks sound and vibration from it. The amounts are
 * settled before landCatch, which makes no rolls of its own.
 */
#include "activities/FishingCatch.hpp"

#include "core/ActionType.hpp"
#include "core/RandomInt.hpp"
#include "core/StatType.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/GameConfig.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"

#include <fmt/format.h>

namespace tarnix {
namespace {

PlayerEnhancement enhancement()
{
    return Player::shared().customisation->playerEnhancement();
}

// A fifth more or less, worked in single precision and truncated as the game always has.
std::int64_t fifthOf(std::int64_t amount)
{
    // Truncation drops the fraction: 12 gives 2.4 and so 2, while 4 gives 0.8 and so 0.
    return static_cast<std::int64_t>(static_cast<float>(amount) / 100.0f * 20.0f);
}

// Landing and failing both take their cost from here, so the two charge the same stamina.
std::vector<StatImpact> staminaImpact()
{
    return {StatImpact{StatType::stamina, GameConfig::staminaCost(-5)}};
}

}

void FishingEventFlags::apply(const std::optional<Event>& activeEvent)
{
    if (!activeEvent || !activeEvent->isUnlocked()) return;
    const auto type = activeEvent->eventType;
    // All four flags are assigned from one type, so at most one is true afterwards and any left
    // from an earlier event are cleared.
    isDoubleFishEventActive = type == EventType::doubleFishRates;
    isAnnualFishingEventActive = type == EventType::cincoDeMayoTripleFishing || type == EventType::thanksGivingTripleFishing;
    isEnchantsAnnualEventActive = type == EventType::environmentalDayMoreEnchants || type == EventType::halloweenMoreEnchants;
    isEnchantDropsEventActive = type == EventType::moreEnchantmentDrops;
}

std::int64_t FishingCatch::fishCount(const LandedFish& fish, double sandTop, const FishingEventFlags& events,
                                     bool isCriticalCastActive)
{
    // Each factor is a share of its greatest value, with 50 as the scale. A fish of size 30 and
    // speed 2 starting halfway down gives 0.5 * (0.5 * 0.5) * 50 = 6.25, cut to 6. sandTop is a
    // divisor and must not be zero.
    const auto depth = static_cast<float>(fish.originalDepth) / static_cast<float>(sandTop);
    const auto bulk = static_cast<float>(fish.size) / static_cast<float>(maxFishSize);
    const auto pace = static_cast<float>(fish.speed) / static_cast<float>(fishSpeedMax);
    auto count = static_cast<std::int64_t>(depth * (bulk * pace) * 50.0f);
    // The multipliers work on the truncated count, so a fish worth 0 stays at 0. The triple event
    // wins over the double one, and a critical cast multiplies on top: 6 becomes 12 in a double
    // event and 36 if the cast is critical too.
    if (events.isAnnualFishingEventActive) count *= 3;
    else if (events.isDoubleFishEventActive) count *= 2;
    if (isCriticalCastActive) count *= 3;
    return count;
}

RareCatch FishingCatch::rareCatch(const FishingEventFlags& events)
{
    // The annual event's odds win if both enchantment flags are set. The enchanter's fifth then
    // shortens 25, 50 and 500 to 20, 40 and 400.
    std::int64_t odds = events.isEnchantsAnnualEventActive ? 25 : events.isEnchantDropsEventActive ? 50 : 500;
    if (enhancement() == PlayerEnhancement::enchanter) odds -= fifthOf(odds);
    RareCatch rare;
    // The first test keeps randomInt from being asked for a range of zero or less.
    if (odds <= 0 || randomInt(odds) == 0) {
        rare.isEnchantmentCaught = true;
        rare.item = std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant2, 1);
        return rare;
    }
    // The rolls run in sequence and each success returns, so gems are tried only after the
    // enchantment missed, and the tame only after both.
    if (randomInt(65) == 0) {
        rare.isGemCaught = true;
        const std::int64_t gems = events.isAnnualFishingEventActive ? 3 : events.isDoubleFishEventActive ? 2 : 1;
        rare.item = std::make_shared<SpecialItem>(SpecialItemType::gem, gems);
        return rare;
    }
    // Ownership is checked before the roll, so a player who has this tame uses up no draw for it.
    if (Player::shared().inventory->ownsItem(kit::rawValue(TameItemType::tame2))) return rare;
    if (randomInt(100) == 0) {
        rare.isTameCaught = true;
        rare.item = std::make_shared<TameItem>(TameItemType::tame2, 1);
    }
    return rare;
}

std::vector<std::shared_ptr<Item>> FishingCatch::catchList(std::int64_t fishCount, MapType mapType, const RareCatch& rare)
{
    // The bonus comes after the event and critical multipliers: 36 fish become 43, while fewer
    // than 5 gain nothing.
    if (enhancement() == PlayerEnhancement::fishCatcher) fishCount += fifthOf(fishCount);
    const auto food = mapType == MapType::mapInfinite ? FoodItemType::sashimi : FoodItemType::sushi;
    // The food entry is made even for a count of 0, so the list always holds at least one item.
    std::vector<std::shared_ptr<Item>> list{std::make_shared<FoodItem>(food, fishCount)};
    if (rare.item) list.push_back(rare.item);
    return list;
}

std::string FishingCatch::landCatch(const std::vector<std::shared_ptr<Item>>& catchList, const RareCatch& rare)
{
    auto& player = Player::shared();
    for (const auto& item : catchList) player.inventory->addItem(item, item->count());
    // This call also takes the stamina; calling it again for the same landing would charge twice.
    addCatchJournalEntry(catchList);
    player.stats->addXp(3);
    auto header = player.customisation->playerName + " caught ";
    for (const auto& item : catchList) header += fmt::format(" {} {}. ", item->count(), item->displayName());
    // A landing counts once for the quests, whatever the number of fish it gave.
    player.quests->countCaughtFish(player.location->currentThrone());
    const char* sound = rare.isEnchantmentCaught ? "sonavel_enchantment"
                        : rare.isTameCaught      ? "sonavel_gremlin1"
                        : rare.isGemCaught       ? "sonavel_gems"
                                                 : "sonavel_pop";
    AudioSoundEffectsFacade::shared().playSound(sound, false);
    VibrationFacade().vibrate(rare.item ? 2 : 1);
    return header;
}

void FishingCatch::addCatchJournalEntry(const std::vector<std::shared_ptr<Item>>& catchList)
{
    const auto impact = staminaImpact();
    // The same impact is applied and then written to the journal, which keeps the entry in line
    // with what the player paid.
    Player::shared().stats->applyStatImpacts(impact);
    Player::shared().journal->addEntryWithGains("Caught a fish!", ActionType::fishing, impact, catchList);
}

void FishingCatch::failedCast()
{
    const auto impact = staminaImpact();
    Player::shared().stats->applyStatImpacts(impact);
    Player::shared().journal->addEntryWithGains("Caught nothing", ActionType::fishing, impact, std::nullopt);
}

}
