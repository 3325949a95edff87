#pragma once
// Where saved files live: $TARNIX_DATA_DIR, else $XDG_DATA_HOME/vandry-quest, else
// ~/.local/share/vandry-quest; made with mode 0700 on first use.
#include <filesystem>

namespace kit {

std::filesystem::path dataDirectory();
// Tests point each run at its own directory; an empty path goes back to the rule above.
void setDataDirectoryForTesting(const std::filesystem::path& directory);

}
