#include "kit/term/Terminal.hpp"

#include <gtest/gtest.h>

using kit::term::Style;
using kit::term::Terminal;

TEST(Terminal, colourOnlyOnAColourTerminalWithoutNoColor)
{
    EXPECT_TRUE(Terminal::supportsColour(true, "xterm-256color", nullptr));
    EXPECT_TRUE(Terminal::supportsColour(true, "xterm", ""));        // an empty NO_COLOR does not count
    EXPECT_FALSE(Terminal::supportsColour(false, "xterm", nullptr)); // a pipe or a file
    EXPECT_FALSE(Terminal::supportsColour(true, "dumb", nullptr));
    EXPECT_FALSE(Terminal::supportsColour(true, nullptr, nullptr));
    EXPECT_FALSE(Terminal::supportsColour(true, "xterm", "1"));
}

TEST(Terminal, plainTextCarriesNoCodes)
{
    EXPECT_EQ(Terminal::styled("Camp", Style::heading, false), "Camp");
    EXPECT_EQ(Terminal::styled("Camp", Style::heading, true), "\x1b[1mCamp\x1b[0m");
    EXPECT_EQ(Terminal::styled("Camp", Style::plain, true), "Camp");
}

TEST(Terminal, longTextsBreakAtSpacesIntoLinesUnderEightyCharacters)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Terminal::wrapped("Camp page."), Lines{"Camp page."});
    EXPECT_EQ(Terminal::wrapped(""), Lines{""});
    EXPECT_EQ(Terminal::wrapped("one two three four", 9), (Lines{"one two", "  three", "  four"}));
    // Exactly the width fits; characters, not bytes, are counted.
    EXPECT_EQ(Terminal::wrapped("caf\u00e9 caf\u00e9", 9), Lines{"caf\u00e9 caf\u00e9"});
    EXPECT_EQ(Terminal::wrapped("caf\u00e9 caf\u00e9s", 9), (Lines{"caf\u00e9", "  caf\u00e9s"}));
    // A word longer than a line starts its own and is cut, never in the middle of a character.
    EXPECT_EQ(Terminal::wrapped("ab \u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 5), (Lines{"ab", "  \u00e9\u00e9\u00e9", "  \u00e9\u00e9\u00e9"}));
    // Blanks to drop, a blank exactly where the line ends, and a long word after plain ones.
    EXPECT_EQ(Terminal::wrapped("  one  two three ", 9), (Lines{"one two", "  three"}));
    EXPECT_EQ(Terminal::wrapped("one two three", 7), (Lines{"one two", "  three"}));
    EXPECT_EQ(Terminal::wrapped("one twothreefour", 7), (Lines{"one", "  twoth", "  reefo", "  ur"}));
    const std::string sentence = "Spirit Guide appears saying: Purchase a Mirror from a Zozarudad Village to view "
                                 "full explanations of each Statistic & Skill on this page.";
    for (const auto& line : Terminal::wrapped(sentence)) EXPECT_LE(line.size(), Terminal::lineWidth);
    // Each line carries its own style from its first character.
    EXPECT_EQ(Terminal::styledLines("one two", Style::heading, true).size(), 1u);
    EXPECT_EQ(Terminal::styledLines("aaa bbb", Style::heading, true).front(), "\x1b[1maaa bbb\x1b[0m");
}
