#pragma once
// The set-up of one search-area puzzle, made from the player's square. On the first two
// realms a settlement's puzzle wins its story scroll, and the action page offers the
// puzzle only while the player does not own that scroll.
//
// FIXME: only the square and its scroll until the puzzle is built; the grid, the pairs and
// the rewards come with it.
#include "items/StoryItem.hpp"
#include "world/MapType.hpp"
#include "world/SettlementLocation.hpp"

#include <memory>
#include <optional>

namespace tarnix {

class SearchAreaDetails {
public:
    SearchAreaDetails();   // for the player's square now

    // The scroll of the settlement square, by its environment and kingdom; none elsewhere.
    std::optional<StoryItemType> settlementStoryType() const;
    // A new scroll of settlementStoryType, count 1; the first scroll where there is none.
    std::shared_ptr<StoryItem> settlementStoryItem() const;

    std::optional<SettlementLocation> settlementLocation;
    MapType currentMapType = MapType::map1;
};

}
