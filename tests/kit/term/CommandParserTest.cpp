/*
 * Runs single input lines through parseCommand and compares the resulting command field by field.
 * One table covers the accepted spellings, a second list covers lines that must come back as
 * invalid with a hint, and a last test pins the wording of two hints. Parsing needs no screen, so
 * whether an item number exists is not decided here.
 */
#include "kit/term/CommandParser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kit::term::CommandKind;
using kit::term::parseCommand;

TEST(CommandParser, readsEveryCommand)
{
    // The defaults are what a command carries when the line does not give that value, so a row
    // names just what its line sets, and the comparison also catches a field filled by mistake.
    struct Case {
        std::string line;
        CommandKind kind;
        int item = 0;
        double seconds = 0;
        std::optional<std::string> text = std::nullopt;
        int part = 0;
    };
    const std::vector<Case> cases = {
        {"", CommandKind::none},
        {"   \r", CommandKind::none},
        {"3", CommandKind::activate, 3},
        {" 12 \r", CommandKind::activate, 12},
        {"3 Ann  Lee ", CommandKind::typeText, 3, 0, "Ann  Lee"},
        {"s 2 hello", CommandKind::typeText, 2, 0, "hello"},
        {"s2 hello", CommandKind::typeText, 2, 0, "hello"},
        {"s 2", CommandKind::typeText, 2},
        {"l 4", CommandKind::longPress, 4},
        {"L4", CommandKind::longPress, 4},
        {"hold 4 2.5", CommandKind::hold, 4, 2.5},
        {"b", CommandKind::back},
        {"Back", CommandKind::back},
        {"t 2", CommandKind::tab, 2},
        {"t2", CommandKind::tab, 2},
        {"r 7", CommandKind::readItem, 7},
        {"r7", CommandKind::readItem, 7},
        {"p", CommandKind::part},
        {"p 3", CommandKind::part, 3},
        {"P3", CommandKind::part, 3},
        {"+ 5", CommandKind::increment, 5},
        {"- 5", CommandKind::decrement, 5},
        {"4b", CommandKind::activate, 4, 0, std::nullopt, 2},
        {"4A", CommandKind::activate, 4, 0, std::nullopt, 1},
        {"4b Ann", CommandKind::typeText, 4, 0, "Ann", 2},
        {"l 4c", CommandKind::longPress, 4, 0, std::nullopt, 3},
        {"+ 4a", CommandKind::increment, 4, 0, std::nullopt, 1},
        {"t", CommandKind::tabs},
        {"w 10", CommandKind::wait, 0, 10},
        {"w", CommandKind::waitForNext},
        {"wait", CommandKind::waitForNext},
        {"w.5", CommandKind::wait, 0, 0.5},
        {"wait 86400", CommandKind::wait, 0, 86400},
        {"r", CommandKind::readAgain},
        {"n", CommandKind::history},
        {"a", CommandKind::history},
        {"h", CommandKind::help},
        {"?", CommandKind::help},
        {"help", CommandKind::help},
        {"q", CommandKind::quit},
        {"QUIT", CommandKind::quit},
        {"bg", CommandKind::background},
        {"fg", CommandKind::foreground},
        {"sounds on", CommandKind::sounds},
        {"Sound OFF", CommandKind::sounds},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.line);
        const auto command = parseCommand(expected.line);
        EXPECT_EQ(command.kind, expected.kind);
        EXPECT_EQ(command.item, expected.item);
        EXPECT_EQ(command.seconds, expected.seconds);
        EXPECT_EQ(command.text, expected.text);
        EXPECT_EQ(command.part, expected.part);
        // The flag is true for one row of the table, so every other command, Sound OFF included,
        // must leave it false.
        EXPECT_EQ(command.on, expected.line == "sounds on");
    }
}

TEST(CommandParser, refusesWhatItCannotCarryOutWithAHint)
{
    // Among these are numbers too big for an int, trailing letters, zero and negative values,
    // times that are not finite, and known words with something stuck to them. Each must give a
    // hint as well as the invalid kind.
    for (const std::string line : {"0", "3xy", "99999999999", "l", "l 0", "t x", "t -1", "+", "-1", "+5", "w 0", "w -3", "p 0", "p x", "r 0",
                                   "w 86401", "w nan", "w inf", "hold 3", "hold 3 0", "xyzzy", "bgx", "sounds", "sounds loud", "sounds on off"}) {
        SCOPED_TRACE(line);
        const auto command = parseCommand(line);
        EXPECT_EQ(command.kind, CommandKind::invalid);
        EXPECT_FALSE(command.problem.empty());
    }
}

TEST(CommandParser, aMinusBeforeANumberIsNotTakenForTurningDown)
{
    // Turning down needs a space, as in - 5 above. A glued -1 could also be meant as a number, so
    // it gets its own hint rather than the general one.
    EXPECT_EQ(parseCommand("-1").problem, "Put a space after -, for example - 3.");
    EXPECT_EQ(parseCommand("dance").problem, "Not a command. h for help.");
}
