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
