#pragma once
#include "kit/Color.hpp"

namespace tarnix {

// The colour of a stat bar by how full it is.
class HealthBarColors {
public:
    // Red below a quarter, orange up to half (both ends included), green above half and
    // for a fraction that is not a number.
    static kit::Color color(float fraction);
};

}
