// The library's shelves: three authors, their chapters in order, each chapter readable by ear.
#include "quests/FanFictionGenerator.hpp"

#include "ui/StoryTextView.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarnix {

TEST(FanFictionGenerator, threeAuthorsWithTheirChaptersInOrder)
{
    const auto library = FanFictionGenerator::allFiction();
    const std::vector<std::vector<std::string>> titles = {
        {"Emeralds and Obsidian 1", "Emeralds and Obsidian 2", "Emeralds and Obsidian 3"},
        {"1. Faerie's Story", "2. The Fighting Lizards"},
        {"Call to the Sunken", "Call to the Sunken 2"},
    };
    // The sizes are asserted and not merely expected, because the loops use the same indexes on
    // both lists; going on after a mismatch could read past an end. The check on each section also
    // makes front() valid, as every list of titles has entries.
    ASSERT_EQ(library.size(), titles.size());
    std::set<std::string> authors;
    for (std::size_t section = 0; section < library.size(); ++section) {
        ASSERT_EQ(library[section].size(), titles[section].size());
        for (std::size_t chapter = 0; chapter < library[section].size(); ++chapter) {
            const auto& fiction = library[section][chapter];
            SCOPED_TRACE(fiction.fictionTitle);
            EXPECT_EQ(fiction.fictionTitle, titles[section][chapter]);
            EXPECT_EQ(fiction.authorName, library[section].front().authorName);
            EXPECT_FALSE(fiction.authorName.empty());
            // Long chapters are heard a paragraph at a time, none of them empty noise.
            const auto paragraphs = StoryTextView::paragraphs(fiction.fictionContent);
            // Fewer than four paragraphs would mean that a chapter is not being split. The limit
            // of 1500 counts bytes, so a character outside ASCII takes up more than one.
            EXPECT_GE(paragraphs.size(), 4u);
            for (const auto& paragraph : paragraphs) EXPECT_LT(paragraph.size(), 1500u);
        }
        authors.insert(library[section].front().authorName);
    }
    // A set keeps one copy of each name, so two sections by the same author would leave fewer than
    // three.
    EXPECT_EQ(authors.size(), 3u);
}

}
