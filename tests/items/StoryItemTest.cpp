/*
 * Checks the story scrolls: shared prices, text and picture, and for each type its own title, sort
 * position and story. Titles and positions are tested twice, first against a full table and then
 * against each other, because sorting by position must also give alphabetical order. The last test
 * covers a saved scroll that has an item id but no type. The tests walk the list of enum cases, so
 * a newly added scroll is checked as well.
 */
#include "items/ItemClasses.hpp"
#include "items/StoryItem.hpp"
#include "support/ForgedArchive.hpp"
#include "world/MapType.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarnix {

TEST(StoryItem, everyScrollIsPricedAndDescribedAlike)
{
    for (auto type : kit::allCases<StoryItemType>()) {
        StoryItem scroll(type, 1);
        EXPECT_EQ(scroll.buyPrice(), 100);
        EXPECT_EQ(scroll.sellPrice(), 50);
        EXPECT_EQ(scroll.itemDescription(), "Provides clues to why you are here.");
        EXPECT_EQ(scroll.imageName(), "scroll");
        // The item takes its name from the same title that the free function gives for the type.
        EXPECT_EQ(scroll.displayName(), title(type));
    }
}

TEST(StoryItem, everyScrollHasItsTitleAndOrderAndIsAStackableStory)
{
    // One expected scroll. The positions use 1 to 28 once each and group the scrolls by title:
    // introduction 1, bulletins 2 to 5, characters 6 to 8, histories 9 to 16, letters 17 to 19,
    // diary 20 to 28.
    struct Row {
        StoryItemType type;
        const char* itemId;
        const char* title;
        float order;
    };
    using S = StoryItemType;
    const std::vector<Row> rows = {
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
    };
    // Fails when a scroll is added to the enum without a row here, which the loop alone would not
    // notice.
    ASSERT_EQ(rows.size(), kit::allCases<StoryItemType>().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.itemId);
        StoryItem scroll(row.type, 1);
        EXPECT_EQ(scroll.itemId, row.itemId);
        EXPECT_EQ(scroll.displayName(), row.title);
        EXPECT_EQ(scroll.sortOrder(), row.order);
        EXPECT_EQ(scroll.family(), ItemFamily::stories);
        EXPECT_TRUE(scroll.isStackable());
    }
}

TEST(StoryItem, everyScrollTellsItsOwnStoryNamingTheFirstRealm)
{
    std::vector<std::string> texts;
    for (auto type : kit::allCases<StoryItemType>()) texts.push_back(StoryItem(type, 1).storyText());
    for (const auto& text : texts) EXPECT_FALSE(text.empty());
    // A set drops duplicates, so it is as large as the list only when no two scrolls share a text.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());

    const std::string realm = realmName(MapType::map1);
    // The texts were collected in enum case order, so a type's case position is also its index in
    // the list.
    auto textOf = [&](StoryItemType type) { return texts[kit::casePosition(type)]; };
    EXPECT_NE(textOf(StoryItemType::story16).find("200 years ago, " + realm), std::string::npos);
    auto nineteen = textOf(StoryItemType::story19);
    // Requires the realm's name twice, by searching again from one character past the first hit.
    // If there is no first hit, npos + 1 wraps round to 0 and the second search also finds
    // nothing, so the check still fails.
    EXPECT_NE(nineteen.find(realm, nineteen.find(realm) + 1), std::string::npos);
    EXPECT_NE(textOf(StoryItemType::story26).find("Skull Castle"), std::string::npos);
}

TEST(StoryItem, titlesComeFromTheRawValueAndSortAlphabetically)
{
    auto last = kit::fromRawValue<StoryItemType>("story28");
    ASSERT_TRUE(last);
    EXPECT_EQ(title(*last), "Letter 3 (Final): Sand Lord");
    // Raw values just outside the range, 29 and 0, give no type instead of the nearest one.
    EXPECT_EQ(kit::fromRawValue<StoryItemType>("story29"), std::nullopt);
    EXPECT_EQ(kit::fromRawValue<StoryItemType>("story0"), std::nullopt);

    std::vector<StoryItem> scrolls;
    for (auto type : kit::allCases<StoryItemType>()) scrolls.emplace_back(type, 1);
    std::sort(scrolls.begin(), scrolls.end(),
              [](const StoryItem& left, const StoryItem& right) { return left.sortOrder() < right.sortOrder(); });
    EXPECT_EQ(scrolls.front().displayName(), "An Introduction");
    EXPECT_EQ(scrolls.back().displayName(), "Mynn's Final Diary Entry 9");
    // Strictly ascending titles also rule out duplicates. Plain text comparison works because the
    // numbers within each group have one digit; a "Diary Entry 10" would sort before "Diary Entry
    // 2".
    for (std::size_t index = 1; index < scrolls.size(); ++index) {
        EXPECT_LT(scrolls[index - 1].displayName(), scrolls[index].displayName());
    }
}

TEST(StoryItem, aScrollSavedWithoutItsKindIsTheIntroduction)
{
    registerItemClasses();
    auto scroll = testsupport::decodeForged<StoryItem>("tarnix.StoryItem", [](kit::KeyedArchiver& coder) {
        // Only the item id is stored. The type falls back to story1 while the id stays "story7",
        // so after such a load the two can disagree.
        coder.encodeString("story7", Item::itemIdKey);
    });
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->storyItemType(), StoryItemType::story1);
    EXPECT_EQ(scroll->itemId, "story7");
}

}
