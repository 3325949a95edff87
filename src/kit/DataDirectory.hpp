#pragma once
// Where saved files live: the folder the program chose, else $XDG_DATA_HOME/<folder name>,
// else ~/.local/share/<folder name>; made with mode 0700 on first use. The program names
// its folder at start; until it does, the folder is named after the running program.
#include <filesystem>
#include <string>

namespace kit {

std::filesystem::path dataDirectory();

// Why the data folder cannot hold saved files.
enum class DataDirectoryProblem {
    none,
    noHome,         // no folder was chosen and neither XDG_DATA_HOME nor HOME is set
    notAFolder,     // a file (or something else) is in its place
    cannotMake,     // it is missing and cannot be made
    notWritable,    // files cannot be written in it
    inUse,          // another program holds it (claimDataDirectory)
};

struct DataDirectoryCheck {
    std::filesystem::path path;         // the folder the rule chose; empty with noHome
    DataDirectoryProblem problem = DataDirectoryProblem::none;
    std::string detail;                 // the system's own words, for the log
};

// Makes the folder when it is missing and checks that files can be written in it; a
// program calls it once at start, before anything is saved, and stops when it fails.
// Without a home (the noHome problem) dataDirectory() would use the current folder.
DataDirectoryCheck checkDataDirectory();
// Holds the folder for this program until it exits, so that two programs never save over
// each other's files: inUse when another program holds it, else none. A folder that cannot
// be locked (a file system without locks) is not held, and none is the answer.
DataDirectoryProblem claimDataDirectory();
// Whether this program holds the data folder it now uses.
bool holdsDataDirectory();
// Called once at start, before anything is saved. An empty `chosen` keeps the rule above.
void configureDataDirectory(std::string folderName, std::filesystem::path chosen);
// Tests point each run at its own directory; an empty path goes back to the rule above.
void setDataDirectoryForTesting(const std::filesystem::path& directory);

}
