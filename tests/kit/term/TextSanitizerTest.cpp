#include "kit/term/TextSanitizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kit::term::sanitizedText;

TEST(TextSanitizer, removesControlsAndEscapesAndKeepsText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain name", "Plain name"},
        {"Åsa, ünd 日本 🐉", "Åsa, ünd 日本 🐉"},
        {"\x1b[31mRed\x1b[0m", "Red"},
        {"\x1b[2J\x1b[1;1HCleared", "Cleared"},
        {"a\x1b]0;new title\x07" "b", "ab"},                 // OSC ended by BEL
        {"a\x1b]8;;http://x\x1b\\link\x1b]8;;\x1b\\b", "alinkb"},   // OSC ended by ESC backslash
        {"a\x1bPq#0;2;0;0;0\x1b\\b", "ab"},                  // DCS
        {"a\x1b(Bb", "ab"},                                  // character set escape
        {"a\x1b" "cb", "ab"},                                // reset
        {"a\xc2\x9b" "31mb", "ab"},                          // 8-bit CSI
        {"a\xc2\x9d" "0;title\xc2\x9c" "b", "ab"},           // 8-bit OSC ended by 8-bit ST
        {"bell\x07 back\x08space\x7f", "bell backspace"},
        {"one\ntwo\r\n\tthree", "one two three"},
        {"\nleading and trailing\n", "leading and trailing"},
        // A paragraph without its stop ends with one; one line break is a blank.
        {"Level 0 \n\n Increasing", "Level 0. Increasing"},
        {"Level 0:\n\nIncreasing", "Level 0: Increasing"},
        {"Level 0\n\n(Increasing)", "Level 0 (Increasing)"},
        {"chains\nAnd calls", "chains And calls"},
        {"two\xe2\x80\xa8lines", "two lines"},              // line separator
        {"gold \xef\xbf\xbc 12", "gold  12"},                // image placeholder dropped
        {"bad\xff\xfe bytes", "bad bytes"},
        {"overlong\xc0\xaf", "overlong"},
        {"surrogate\xed\xa0\x80", "surrogate"},
        {"cut\xe2\x82", "cut"},
        {"unterminated\x1b]0;title", "unterminated"},
        {"trailing escape\x1b", "trailing escape"},
        {"Eve\xe2\x80\xae" "dlog 999", "Evedlog 999"},            // right-to-left override
        {"a\xe2\x81\xa6" "b\xe2\x81\xa9" "c\xe2\x80\x8f" "d", "abcd"},   // isolate, pop, right-to-left mark
        {"zero\xe2\x80\x8bwidth\xe2\x80\x8d joiner", "zerowidth joiner"},
        {"\xef\xbb\xbf" "bom", "bom"},
        {"non\xef\xb7\x90" "char\xef\xbf\xbe" "s\xf4\x8f\xbf\xbf", "nonchars"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(sanitizedText(input), expected);
    }
}

TEST(TextSanitizer, aBrokenSequenceDoesNotSwallowTheTextAfterIt)
{
    // A control sequence ends at the first byte that cannot belong to it.
    EXPECT_EQ(sanitizedText("\x1b[31\nName"), "Name");
    EXPECT_EQ(sanitizedText("\x1b[31Ωmega"), "Ωmega");
}
