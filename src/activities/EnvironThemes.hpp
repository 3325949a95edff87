#pragma once
// The picture of each kind of gathering tile and hunting place.
#include "world/GatherHuntEnvironType.hpp"

#include <optional>
#include <string>

namespace tarnix {

class EnvironThemes {
public:
    // Mostly the picture of the square the kind grows on; nothing for bare ground, whose
    // picture is its land's (GatherGround).
    static std::optional<std::string> themeImageName(GatherHuntEnvironType kind);
};

}
