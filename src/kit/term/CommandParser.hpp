#pragma once
// Turns a line the player typed into a command. Items are numbered from 1 as the screen
// reads them, and the controls of a list row read as one item are lettered after its
// number ("4a", "4b"); a command letter may be followed by its number with or without a
// space ("l 3" or "l3"), but + and - need the space, so that "-1" is not taken for "- 1".
#include <optional>
#include <string>
#include <string_view>

namespace kit::term {

enum class CommandKind {
    none,           // an empty line
    activate,       // N: press, flip, select; on a text field, ask for its text
    typeText,       // N text, s N text
    longPress,      // l N
    hold,           // hold N S
    back,           // b
    tab,            // t N
    tabs,           // t: the tabs
    increment,      // + N
    decrement,      // - N
    wait,           // w S
    waitForNext,    // w: until the game next says something
    readAgain,      // r
    readItem,       // r N: the item's whole text
    part,           // p: the next part of a long screen; p N: part N
    history,        // n, a
    help,           // h
    quit,           // q
    background,     // bg
    foreground,     // fg
    sounds,         // sounds on, sounds off
    invalid,        // see problem
};

struct Command {
    CommandKind kind = CommandKind::none;
    int item = 0;                       // 1-based
    int part = 0;                       // a row's control, 1-based ("4b" is 2); 0 for the item itself
    double seconds = 0;
    std::optional<std::string> text;    // absent for "s N" alone, which asks for the text
    bool on = false;                    // sounds: whether they are shown
    std::string problem;                // what to tell the player about an invalid line
};

// The longest wait or hold one command may ask for: a day.
inline constexpr double longestWaitSeconds = 86400;

Command parseCommand(std::string_view line);

}
