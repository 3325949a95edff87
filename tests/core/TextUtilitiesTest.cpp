/*
 * Checks four text helpers as tables of input and expected output, with the input as the trace so
 * that a failure names its row. The helpers are plain functions that share no state, so the tests
 * need no fixture and can run in any order.
 */
#include "core/TextUtilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnix {

TEST(TextUtilities, camelCaseToWordsSplitsBeforeCapitalsAndCapitalisesEachWord)
{
    // A blank goes before every capital, even within a run of them, so HTMLPage becomes separate
    // letters and starts with a blank.
    for (auto [identifier, words] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"a", "A"},
             {"mapInfinite", "Map Infinite"},
             {"cactusFruit", "Cactus Fruit"},
             {"raftB", "Raft B"},
             {"potion2", "Potion2"},        // no blank before digits
             {"Knight", " Knight"},          // a leading capital keeps its blank
             {"addAllItems", "Add All Items"},
             {"HTMLPage", " H T M L Page"},
         }) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(camelCaseToWords(identifier), words);
    }
}

TEST(TextUtilities, anItemNameTakesTheArticleItsSoundAndNumberAsk)
{
    // Plurals and names that start with The take no article. A final s alone does not make a
    // plural: Compass still gets one.
    for (auto [name, phrase] : std::vector<std::pair<std::string, std::string>>{
             {"Map", "a Map"},
             {"Obsidian Bow", "an Obsidian Bow"},
             {"Emu", "an Emu"},
             {"Wooden Boots", "Wooden Boots"},
             {"Christmas Mince Pies", "Christmas Mince Pies"},
             {"Compass", "a Compass"},
             {"The Magic Cross", "The Magic Cross"},
             {"", ""},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(withIndefiniteArticle(name), phrase);
    }
}

TEST(TextUtilities, aSentenceEndsWithOneFullStop)
{
    // Blanks at the end go first, then a stop is added unless the text already ends in a full
    // stop, exclamation mark or question mark. Empty text becomes a lone stop.
    for (auto [text, sentence] : std::vector<std::pair<std::string, std::string>>{
             {"Unlocks the map tab", "Unlocks the map tab."},
             {"Provides clues to why you are here.", "Provides clues to why you are here."},
             {"Well done!", "Well done!"},
             {"Double rates on Fish caught!    ", "Double rates on Fish caught!"},
             {"Ready?", "Ready?"},
             {"", "."},
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(withFullStop(text), sentence);
    }
}

TEST(TextUtilities, cappedPrintableTextCutsWholeCharactersAfterDroppingControls)
{
    for (auto [text, capped] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"Ann", "Ann"},
             {"Anna", "Anna"},                          // exactly the cap
             {"Annabel", "Anna\u2026"},
             {"A\x1b[2Jn\x07", "A[2J\u2026"},           // controls go before counting
             {"\xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9s"},   // four characters in six bytes
             {"\xc3\xa9t\xc3\xa9s!", "\xc3\xa9t\xc3\xa9s\u2026"},
         }) {
        SCOPED_TRACE(text);
        // The cap counts characters, not bytes, and the ellipsis comes on top of it: Annabel gives
        // four letters plus the ellipsis. Cutting the accented word at four bytes would split its
        // second accented letter.
        EXPECT_EQ(cappedPrintableText(text, 4), capped);
    }
}

}
