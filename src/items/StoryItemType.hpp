/*
 * Ties each scroll's enumeration case to its raw value, title and sort order in one compile-time
 * table. rowOf finds a row by the number of the case, so enumeration and table must keep the same
 * order. kit::EnumTraits takes its pairs from the same table, and StoryItem relies on them to save
 * and restore its type.
 */
#pragma once
// The 28 story scrolls. The order number sorts the titles alphabetically in the inventory.
#include "items/TypeTable.hpp"

#include <array>
#include <string>
#include <string_view>

namespace tarnix {

enum class StoryItemType {
    story1, story2, story3, story4, story5, story6, story7,
    story8, story9, story10, story11, story12, story13, story14,
    story15, story16, story17, story18, story19, story20, story21,
    story22, story23, story24, story25, story26, story27, story28,
};

struct StoryItemTypeRow {
    StoryItemType type;
    // Written to saves and used as the item's itemId, so a changed text would no longer match what
    // was stored.
    std::string_view rawValue;
    std::string_view title;
    float sortOrder;
};

// The sort orders use each number from 1 to 28 once and are independent of the case order: story3
// has 2 and so comes straight after story1.
inline constexpr auto storyItemTypeTable = [] {
    using S = StoryItemType;
    // The size must grow together with the enumeration: the check below walks the rows and not the
    // cases, and rowOf indexes without a bounds check.
    return std::array<StoryItemTypeRow, 28>{{
        {S::story1, "story1", "An Introduction", 1},
        {S::story2, "story2", "Mynn's Diary Entry 1", 20},
        {S::story3, "story3", "Bulletin 1: Avalon", 2},
        {S::story4, "story4", "History 1: Seal of the Stars", 9},
        {S::story5, "story5", "Mynn's Diary Entry 2", 21},
        {S::story6, "story6", "Mynn's Diary Entry 3", 22},
        {S::story7, "story7", "Mynn's Diary Entry 4", 23},
        {S::story8, "story8", "Mynn's Diary Entry 5", 24},
        {S::story9, "story9", "Mynn's Diary Entry 6", 25},
        {S::story10, "story10", "Mynn's Diary Entry 7", 26},
        {S::story11, "story11", "Bulletin 2: Clearburn", 3},
        {S::story12, "story12", "Mynn's Diary Entry 8", 27},
        {S::story13, "story13", "Mynn's Final Diary Entry 9", 28},
        {S::story14, "story14", "Letter 1: Demon", 17},
        {S::story15, "story15", "Character 1: Queen Uvel", 6},
        {S::story16, "story16", "History 2: The Dark Period", 10},
        {S::story17, "story17", "History 3: The Later Wars", 11},
        {S::story18, "story18", "Bulletin 3: Damerel", 4},
        {S::story19, "story19", "History 4: The Divine War", 12},
        {S::story20, "story20", "History 5: The Divine Artifacts", 13},
        {S::story21, "story21", "Letter 2: Ice Queen", 18},
        {S::story22, "story22", "History 6: The Twin Swords", 14},
        {S::story23, "story23", "Character 2: Knight Lio", 7},
        {S::story24, "story24", "Character 3 (Final): The Magier", 8},
        {S::story25, "story25", "History 7: The Mad Corruption", 15},
        {S::story26, "story26", "Bulletin 4 (Final): Everwarn", 5},
        {S::story27, "story27", "History 8 (Final): The Fallen", 16},
        {S::story28, "story28", "Letter 3 (Final): Sand Lord", 19},
    }};
}();
// A row left out is noticed too: the array fills it with zeros, so its type reads as story1 at a
// later index.
static_assert(inCaseOrder(storyItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::StoryItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::storyItemTypeTable);
};

namespace tarnix {

std::string title(StoryItemType type);

}
