#pragma once
// Hints for the map page's heading, in the colour the caller sets.
// FIXME: the least the map page needs until the hints catalogue is built: one line a group,
// naming the square's land or the dragon.
#include "kit/AttributedString.hpp"
#include "kit/Color.hpp"

#include <string>
#include <vector>

namespace tarnix {

class MapEnviron;

class HintGroup {
public:
    std::string name;
    std::string imageName;
    std::vector<kit::AttributedString> hints;   // never empty
};

class Hints {
public:
    kit::Color textColor = kit::Color::black();

    HintGroup environHints(const MapEnviron& environ) const;
    HintGroup dragonHints() const;
};

}
