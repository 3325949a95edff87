/*
 * Picks one of three colours by testing a fraction against two limits; NaN fails every test and
 * drops through to the last return.
 */
#include "ui/HealthBarColors.hpp"

namespace tarnix {

kit::Color HealthBarColors::color(float fraction)
{
    if (fraction < 0.25f) return kit::Color::red();
    if (fraction >= 0.25f && fraction <= 0.5f) return kit::Color::orange();
    return kit::Color::green();
}

}
