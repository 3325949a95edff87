#include "kit/TextScan.hpp"

#include <gtest/gtest.h>

#include <string>

// The scans read eight bytes at a time: each case is tried at every place in a longer text,
// so that what they look for falls inside a block, across two and in the tail.
TEST(TextScan, findsWhatItLooksForWhereverItFalls)
{
    struct Case {
        std::string piece;
        bool doubleSpace, printable, ascii;
    };
    const Case cases[] = {
        {"  ", true, true, true},
        {" a ", false, true, true},
        {"\x1f", false, false, true},
        {"\x7f", false, false, true},
        {"~", false, true, true},
        {"\xc3\xa9", false, false, false},
        {"\xff", false, false, false},
    };
    for (const auto& [piece, doubleSpace, printable, ascii] : cases) {
        for (std::size_t at = 0; at <= 17; ++at) {
            const std::string text = std::string(at, 'x') + piece + std::string(17 - at, 'y');
            EXPECT_EQ(kit::hasDoubleSpace(text), doubleSpace) << at << " " << piece;
            EXPECT_EQ(kit::isPrintableAscii(text), printable) << at << " " << piece;
            EXPECT_EQ(kit::isAscii(text), ascii) << at << " " << piece;
        }
    }
    EXPECT_FALSE(kit::hasDoubleSpace(""));
    EXPECT_TRUE(kit::isPrintableAscii(""));
}
