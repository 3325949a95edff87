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
        EXPECT_EQ(scroll.displayName(), title(type));
    }
}

TEST(StoryItem, everyScrollTellsItsOwnStoryNamingTheFirstRealm)
{
    std::vector<std::string> texts;
    for (auto type : kit::allCases<StoryItemType>()) texts.push_back(StoryItem(type, 1).storyText());
    for (const auto& text : texts) EXPECT_FALSE(text.empty());
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());

    const std::string realm = realmName(MapType::map1);
    auto textOf = [&](StoryItemType type) { return texts[kit::casePosition(type)]; };
    EXPECT_NE(textOf(StoryItemType::story16).find("200 years ago, " + realm), std::string::npos);
    auto nineteen = textOf(StoryItemType::story19);
    EXPECT_NE(nineteen.find(realm, nineteen.find(realm) + 1), std::string::npos);
    EXPECT_NE(textOf(StoryItemType::story26).find("Skull Castle"), std::string::npos);
}

TEST(StoryItem, titlesComeFromTheRawValueAndSortAlphabetically)
{
    auto last = kit::fromRawValue<StoryItemType>("story28");
    ASSERT_TRUE(last);
    EXPECT_EQ(title(*last), "Letter 3 (Final): Sand Lord");
    EXPECT_EQ(kit::fromRawValue<StoryItemType>("story29"), std::nullopt);
    EXPECT_EQ(kit::fromRawValue<StoryItemType>("story0"), std::nullopt);

    std::vector<StoryItem> scrolls;
    for (auto type : kit::allCases<StoryItemType>()) scrolls.emplace_back(type, 1);
    std::sort(scrolls.begin(), scrolls.end(),
              [](const StoryItem& left, const StoryItem& right) { return left.sortOrder() < right.sortOrder(); });
    EXPECT_EQ(scrolls.front().displayName(), "An Introduction");
    EXPECT_EQ(scrolls.back().displayName(), "Mynn's Final Diary Entry 9");
    for (std::size_t index = 1; index < scrolls.size(); ++index) {
        EXPECT_LT(scrolls[index - 1].displayName(), scrolls[index].displayName());
    }
}

TEST(StoryItem, aScrollSavedWithoutItsKindIsTheIntroduction)
{
    registerItemClasses();
    auto scroll = testsupport::decodeForged<StoryItem>("tarnix.StoryItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("story7", Item::itemIdKey);
    });
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->storyItemType(), StoryItemType::story1);
    EXPECT_EQ(scroll->itemId, "story7");
}

}
