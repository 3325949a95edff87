#pragma once
// A late game's items for the benchmarks: every item kind but tames, three of each, `copies`
// times over. Stackable kinds grow their count; each piece of equipment is an entry of its
// own (100 copies give 4,218 entries, as a player who kept every piece might have).
#include "items/ItemFacade.hpp"
#include "items/PlayerInventory.hpp"

namespace bench {

inline void addLateGameItems(tarnix::PlayerInventory& inventory, int copies)
{
    for (int copy = 0; copy < copies; ++copy) {
        for (const auto family : kit::allCases<tarnix::ItemFamily>()) {
            if (family == tarnix::ItemFamily::tames) continue;
            for (const auto& item : tarnix::ItemFacade::allItemsOfFamily(family)) {
                // The old ring, which the inventory turns into the new one each time it shows
                // while there is one: no save holds hundreds of them.
                if (copy > 0 && item->itemId == "enchantment1") continue;
                inventory.addItem(item, 3);
            }
        }
    }
}

}
