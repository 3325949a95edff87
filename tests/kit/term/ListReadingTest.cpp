/*
 * Builds small lists of rows by hand and checks the lines they are read as: words the rows share
 * are said once up front, and then only what differs is read by row number. Each case goes through
 * rowsOf, which places the rows in a grid, and readAll, which first expects the whole list to be
 * one run and then reads it. An empty result means that no shortened reading was made. The last
 * cases alter a finished screen in place, so their steps build on one another.
 */
#include "kit/term/ListReading.hpp"

#include "kit/View.hpp"

#include <gmock/gmock.h>

using kit::term::ListReading;
using kit::term::Screen;
using testing::ElementsAre;

namespace {

// Rows of one list laid out `columns` to a line, numbered from 1.
Screen rowsOf(const std::shared_ptr<kit::View>& list, const std::vector<std::string>& texts, int columns)
{
    Screen screen;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        kit::term::ScreenItem item;
        item.text = texts[index];
        item.number = static_cast<int>(index) + 1;
        item.container = list;
        // Column and line come from whole-number division, before the conversion to double. With 3
        // columns, index 4 gives 4 % 3 = 1 and 4 / 3 = 1, so the row stands at {40, 40}.
        item.origin = {40.0 * static_cast<double>(static_cast<int>(index) % columns),
                       40.0 * static_cast<double>(static_cast<int>(index) / columns)};
        screen.items.push_back(std::move(item));
    }
    return screen;
}

std::vector<std::string> readAll(const Screen& screen)
{
    // A failed expectation here does not stop the test, and the read below still covers every row.
    EXPECT_EQ(ListReading::runEnd(screen, 0), screen.items.size());
    return ListReading::read(screen, 0, screen.items.size());
}

}

TEST(ListReading, aGridSaysItsSharedWordsOnceAndEachSquaresPlaceOnceALine)
{
    const auto list = std::make_shared<kit::View>();
    std::vector<std::string> squares;
    const char* kinds[] = {"Ocean", "Desert", "Desert Mountain", "Ocean", "Desert", "Ocean"};
    for (int index = 0; index < 6; ++index) {
        squares.push_back(std::string(kinds[index]) + " at Vertical " + std::to_string(37 + index / 3) + ", Horizontal " +
                          std::to_string(9 + index % 3) + ". Select to re-center map here");
    }
    // Square 5 lacks the shared ending, so the summary says "Most of" and the square keeps its
    // full text, numbers included. That text has commas of its own, and both lines are expected to
    // part their squares with semicolons.
    squares[4] = "Your location is Portal at Vertical 38, Horizontal 10. Dragon is 72 squares away.";
    EXPECT_THAT(readAll(rowsOf(list, squares, 3)),
                ElementsAre("Most of 1 to 6: ... at Vertical, Horizontal. Select to re-center map here",
                            "Vertical 37, Horizontal 9 to 11: 1 Ocean; 2 Desert; 3 Desert Mountain",
                            "Vertical 38, Horizontal 9 to 11: 4 Ocean; 5 Your location is Portal at Vertical 38, "
                            "Horizontal 10. Dragon is 72 squares away.; 6 Ocean"));
}

TEST(ListReading, anInstructionAroundWhatDiffersIsSaidOnceAndRowsThatDoNotShareItAreReadWhole)
{
    const auto list = std::make_shared<kit::View>();
    std::vector<std::string> tiles;
    const char* kinds[] = {"shrub", "tree", "shrub", "rock", "shrub", "shrub"};
    for (int index = 0; index < 6; ++index) {
        tiles.push_back("Hold " + std::string(kinds[index]) + " to gather at Vertical " + std::to_string(1 + index / 2) +
                        ", Horizontal " + std::to_string(1 + index % 2) + ".");
    }
    // This tile has none of the shared words, yet it ends in its own place: index 3 in 2 columns
    // is Vertical 2, Horizontal 2. The line's name already says that, so the ending is expected to
    // go.
    tiles[3] = "Nothing left to gather from this grass square at Vertical 2, Horizontal 2.";
    EXPECT_THAT(readAll(rowsOf(list, tiles, 2)),
                ElementsAre("Most of 1 to 6: Hold ... to gather at Vertical, Horizontal.",
                            "Vertical 1, Horizontal 1 to 2: 1 shrub, 2 tree",
                            "Vertical 2, Horizontal 1 to 2: 3 shrub, 4 Nothing left to gather from this grass square",
                            "Vertical 3, Horizontal 1 to 2: 5 shrub, 6 shrub"));
}

TEST(ListReading, numbersThatDoNotSayWhereARowStandsStayWithTheRow)
{
    const auto list = std::make_shared<kit::View>();
    // In one column the rows' Horizontal numbers would have to agree, but they run 7, 8, 10, 10.
    // They belong to the destinations, so they stay, and only the last sentence, common to all
    // four, is taken out.
    const std::vector<std::string> places = {
        "Closest Ocean. 1 square North. Vertical 6, Horizontal 7. Select to set as destination, then Auto Travel",
        "Closest Forest. 2 squares South East. Vertical 8, Horizontal 8. Select to set as destination, then Auto Travel",
        "Avalon Farm. 4 squares South East. Vertical 8, Horizontal 10. Select to set as destination, then Auto Travel",
        "Closest Lake. 7 squares South. Vertical 11, Horizontal 10. Select to set as destination, then Auto Travel",
    };
    EXPECT_THAT(readAll(rowsOf(list, places, 1)),
                ElementsAre("Each of 1 to 4: ... Select to set as destination, then Auto Travel",
                            "1. Closest Ocean. 1 square North. Vertical 6, Horizontal 7.",
                            "2. Closest Forest. 2 squares South East. Vertical 8, Horizontal 8.",
                            "3. Avalon Farm. 4 squares South East. Vertical 8, Horizontal 10.",
                            "4. Closest Lake. 7 squares South. Vertical 11, Horizontal 10."));
}

TEST(ListReading, rowsThatShareTooLittleOrTooFewRowsAreReadAsTheyAre)
{
    const auto list = std::make_shared<kit::View>();
    EXPECT_THAT(readAll(rowsOf(list, {"Settings", "Help", "Gather berries", "Hunt deer"}, 1)), ElementsAre());
    // Three rows are too few even with "Eat the ... now" in common; the same wording over four
    // rows is shortened in the next test.
    EXPECT_THAT(readAll(rowsOf(list, {"Eat the bread now", "Eat the apple now", "Eat the pear now"}, 1)), ElementsAre());
    // A grid whose squares share nothing is not made longer by naming its lines.
    EXPECT_THAT(readAll(rowsOf(list, {"Ocean", "Desert", "Lake", "Farm"}, 2)), ElementsAre());

    // Rows of another list, a heading or a row with lettered parts end the run.
    auto mixed = rowsOf(list, {"A", "B", "C", "D", "E"}, 1);
    mixed.items[2].container = std::make_shared<kit::View>();
    EXPECT_EQ(ListReading::runEnd(mixed, 0), 2u);
    // The run starts at 3 because row 2, now in another list, would end an earlier one. The index
    // returned is one past the last row of the run.
    mixed.items[4].heading = true;
    EXPECT_EQ(ListReading::runEnd(mixed, 3), 4u);
}

TEST(ListReading, aListReadAgainReadsWhatChangedInIt)
{
    const auto list = std::make_shared<kit::View>();
    auto screen = rowsOf(list, {"Eat the bread now", "Eat the apple now", "Eat the pear now", "Eat the fig now"}, 1);
    const auto before = readAll(screen);
    EXPECT_EQ(readAll(screen), before);

    // Each thing read looks at: a row's text, its number, its place, and which rows are said.
    screen.items[1].text = "Eat the plum now";
    EXPECT_THAT(readAll(screen), testing::Contains("2. plum"));
    screen.items[1].number = 7;
    EXPECT_THAT(readAll(screen), testing::Contains("7. plum"));
    // One shared height puts all four rows on a single line, so they are now read together. Row 2
    // still has the text and the number 7 given above.
    for (std::size_t index = 0; index < screen.items.size(); ++index) screen.items[index].origin = {40.0 * index, 0};
    EXPECT_THAT(readAll(screen), testing::Contains("1 bread, 7 plum, 3 pear, 4 fig"));
    // The flags follow the rows in order, and the false one leaves out bread, which must then
    // appear in no line.
    EXPECT_THAT(ListReading::read(screen, 0, 4, {false, true, true, true}),
                testing::Not(testing::Contains(testing::HasSubstr("bread"))));
}
