// Typed input cut into lines, whatever the pieces it arrives in.
#include "kit/term/InputLines.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using kit::term::InputLines;

namespace {

// What the reader gives for the input arriving in the pieces: each line, "<too long>" for
// a line it refused, and "<end> " before the last line that had no line end.
std::vector<std::string> linesOf(const std::vector<std::string>& pieces)
{
    InputLines reader;
    std::vector<std::string> lines;
    for (const auto& piece : pieces) {
        reader.append(piece);
        while (auto line = reader.next()) lines.push_back(line->tooLong ? "<too long>" : line->text);
    }
    if (auto last = reader.finish()) lines.push_back("<end> " + last->text);
    return lines;
}

}

TEST(InputLines, linesComeWholeAcrossPiecesAndALineOverTheLimitGivesOneMarkAndIsDropped)
{
    using testing::ElementsAre;
    const auto limit = InputLines::maximumBytes;
    const std::string full(limit, 'a');
    EXPECT_THAT(linesOf({"1\n2\n", "3"}), ElementsAre("1", "2", "<end> 3"));
    EXPECT_THAT(linesOf({"", "\n\n"}), ElementsAre("", ""));
    // A line of exactly the limit is a line, however it is cut up.
    EXPECT_THAT(linesOf({full.substr(0, 100), full.substr(100), "\nnext\n"}), ElementsAre(full, "next"));
    EXPECT_THAT(linesOf({full}), ElementsAre("<end> " + full));
    // One byte more is refused as soon as it arrives, and the rest of it, up to its end, is
    // dropped without a second mark, even in pieces.
    EXPECT_THAT(linesOf({full, "b"}), ElementsAre("<too long>"));
    EXPECT_THAT(linesOf({full, "b", std::string(limit, 'c'), "c\nnext"}), ElementsAre("<too long>", "<end> next"));
    EXPECT_THAT(linesOf({"x\n" + full + "b\ny\n"}), ElementsAre("x", "<too long>", "y"));
}
