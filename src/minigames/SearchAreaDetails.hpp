#pragma once
// The set-up of one search-area puzzle, made from the player's square: the grid's size and
// difficulty, the pairs in their shuffled order, the prize scroll and the counts of the
// items won. On the first two realms a settlement's puzzle wins its story scroll, and the
// action page offers the puzzle only while the player does not own that scroll; on the
// infinite realm the puzzle pays out the items of the pairs.
#include "items/Item.hpp"
#include "items/StoryItem.hpp"
#include "world/MapType.hpp"
#include "world/SettlementLocation.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

enum class MiniGameDifficulty { easy, medium, hard };

class SearchAreaDetails {
public:
    SearchAreaDetails();   // for the player's square now, with its grid drawn and shuffled
    // Only the square and its scroll, no grid: what the action page asks on every visit,
    // without drawing random numbers that the game's other rules would otherwise get.
    static SearchAreaDetails squareOnly();

    // The experience a won puzzle of that difficulty gives.
    static std::int64_t winXp(MiniGameDifficulty difficulty);

    // The scroll of the settlement square, by its environment and kingdom; none elsewhere.
    std::optional<StoryItemType> settlementStoryType() const;
    // A new scroll of settlementStoryType, count 1; the first scroll where there is none.
    std::shared_ptr<StoryItem> settlementStoryItem() const;
    // The cards, shuffled, each item twice (the same object); fills winnableItems.
    std::vector<std::shared_ptr<Item>> buildPairs();
    // winnableItems with their counts drawn: 1 for scrolls and special items, else up to
    // ten a column.
    std::vector<std::shared_ptr<Item>> rewardItems(std::int64_t columns);

    std::optional<SettlementLocation> settlementLocation;
    MapType currentMapType = MapType::map1;
    std::int64_t numberOfColumns = 3;
    std::int64_t numberOfRows = 4;
    std::vector<std::shared_ptr<Item>> randomlyOrderedPairedItems;   // grid order, row by row
    std::vector<std::shared_ptr<Item>> winnableItems;                // each item once, pool order
    MiniGameDifficulty difficulty = MiniGameDifficulty::easy;

private:
    struct SquareOnly {};
    explicit SearchAreaDetails(SquareOnly);
};

}
