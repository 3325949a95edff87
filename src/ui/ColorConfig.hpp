#pragma once
#include "kit/Color.hpp"

namespace tarnix {

// The two fixed text colours.
class ColorConfig {
public:
    static kit::Color white() { return kit::Color::white(); }
    static kit::Color black() { return kit::Color::black(); }
};

}
