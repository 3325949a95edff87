#pragma once
// What a landed fish is worth and what landing it changes: the food with its event,
// critical and fish-catcher multipliers, the rare extra (a Rod Enchant, gems or a tame),
// and the inventory, journal, stamina, experience, fishing quests, sound and vibration. A
// failed cast only costs stamina and a journal line. The fishing page supplies the cast.
#include "core/Event.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class Item;

// The event effects a cast reads, set from the active event at each new cast.
struct FishingEventFlags {
    bool isDoubleFishEventActive = false;
    bool isAnnualFishingEventActive = false;
    bool isEnchantsAnnualEventActive = false;
    bool isEnchantDropsEventActive = false;

    // Sets the flags of the event when it admits the player; otherwise the flags are kept.
    void apply(const std::optional<Event>& activeEvent);
    bool isFishingEvent() const { return isDoubleFishEventActive || isAnnualFishingEventActive; }
    bool isEnchantsEvent() const { return isEnchantDropsEventActive || isEnchantsAnnualEventActive; }
};

// The fish on the hook, as the catch rules read it.
struct LandedFish {
    std::int64_t originalDepth = 0;   // its starting y on the page
    std::int64_t size = 20;
    std::int64_t speed = 1;
};

// What the rare roll gave; at most one flag is set.
struct RareCatch {
    std::shared_ptr<Item> item;
    bool isEnchantmentCaught = false;
    bool isGemCaught = false;
    bool isTameCaught = false;
};

class FishingCatch {
public:
    FishingCatch() = delete;

    static constexpr std::int64_t maxFishSize = 60;
    static constexpr std::int64_t fishSpeedMax = 4;

    // The food the fish gives, before the fish catcher's bonus; the sea is deeper the
    // nearer the sand, so a fish deep down is worth more.
    static std::int64_t fishCount(const LandedFish& fish, double sandTop, const FishingEventFlags& events,
                                  bool isCriticalCastActive);
    static RareCatch rareCatch(const FishingEventFlags& events);
    // The food of the landing with the fish catcher's bonus, then the rare extra if any.
    static std::vector<std::shared_ptr<Item>> catchList(std::int64_t fishCount, MapType mapType,
                                                        const RareCatch& rare);
    // Adds the catch, pays the stamina, writes the journal line, gives 3 experience, counts
    // the fishing quests of the kingdom, plays the sound with its vibration and answers the
    // header text ("Eve caught  12 Sushi. ").
    static std::string landCatch(const std::vector<std::shared_ptr<Item>>& catchList, const RareCatch& rare);
    static void addCatchJournalEntry(const std::vector<std::shared_ptr<Item>>& catchList);
    // The hook reached the sand: the stamina cost and "Caught nothing".
    static void failedCast();
};

}
