#pragma once
// Where saved files live: the folder the program chose, else $XDG_DATA_HOME/<folder name>,
// else ~/.local/share/<folder name>; made with mode 0700 on first use. The program names
// its folder at start; until it does, the folder is named after the running program.
#include <filesystem>
#include <string>

namespace kit {

std::filesystem::path dataDirectory();
// Called once at start, before anything is saved. An empty `chosen` keeps the rule above.
void configureDataDirectory(std::string folderName, std::filesystem::path chosen);
// Tests point each run at its own directory; an empty path goes back to the rule above.
void setDataDirectoryForTesting(const std::filesystem::path& directory);

}
