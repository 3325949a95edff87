#pragma once
// What one gathered tile gives: a handful of its resource or food, more with a critical
// hit, the gatherer's enhancement, a gathering event and a strong melee weapon; and, at
// most once a tile, a rare find.
#include "activities/GatheredRareItems.hpp"
#include "core/EventType.hpp"
#include "world/GatherHuntEnvironType.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Item;
class MapEnviron;

class GatherResourcesCalculator {
public:
    // Possibly empty: bare ground, streams and bridges hold nothing.
    static std::vector<std::shared_ptr<Item>> resourcesForTile(GatherHuntEnvironType kind, const MapEnviron& environ,
                                                               bool isCritical, EventType event);
    // The rolls go enchantment ring, gems, tame, super food; the first that succeeds decides.
    static std::optional<GatheredRareItems> rollRareFind(EventType event, GatherHuntEnvironType kind,
                                                         bool isSuperFoodMonth);
};

}
