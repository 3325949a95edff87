#pragma once
// Turns the rows of a ShopContents into packs for sale, one a row and in row order. Every
// call makes new packs with new items, so that what a purchase hands over belongs to no
// other list; a ring's power is drawn when its pack is built, so the ring bought is the one
// that was listed.
#include "markets/ShopContents.hpp"
#include "markets/ShopPackDetail.hpp"

#include <vector>

namespace tarnix {

class ShopPacks {
public:
    // The contents have had their rows set up.
    explicit ShopPacks(ShopContents shopContents);

    std::vector<ShopPackDetail> generalPacks() const;
    std::vector<ShopPackDetail> gatheringPacks() const;
    std::vector<ShopPackDetail> combatPacks() const;
    std::vector<ShopPackDetail> travelPacks() const;

    // The pack of one row kind, newly built.
    static ShopPackDetail pack(GeneralPackRow row);
    static ShopPackDetail pack(GatheringPackRow row);
    static ShopPackDetail pack(CombatPackRow row);
    static ShopPackDetail pack(TravelPackRow row);

    ShopContents shopContents;

    static constexpr std::int64_t leastRingPower = 70;
    static constexpr std::int64_t ringPowerSpread = 31;   // so powers run 70 to 100
};

}
