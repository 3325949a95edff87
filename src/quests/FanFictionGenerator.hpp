#pragma once
// The library's shelves: the chapters written by players, one section an author, in a
// fixed order that the library's grid follows.
#include "quests/FanFiction.hpp"

#include <vector>

namespace tarnix {

class FanFictionGenerator final {
public:
    static std::vector<std::vector<FanFiction>> allFiction();
};

}
