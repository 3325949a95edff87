#pragma once
// Keeps log lines off the player's screen: the console's lines go to a file (the game
// names it, in the data directory) so that a screen reader never speaks them.
#include <filesystem>

namespace kit::term {

class LogFile {
public:
    // Appends every console line to the file, made safe to print; false when the file
    // cannot be opened (a link stands at its name, say), in which case lines keep going to
    // standard error.
    static bool sendConsoleTo(const std::filesystem::path& file);
};

}
