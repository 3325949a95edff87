#pragma once
#include "kit/Image.hpp"

#include <cstdint>
#include <string>

namespace tarnix {

// Whether the screens show their night look: by the clock (night before 07:00 and from
// 20:00), unless the developer menu forced day or night. Made on the spot by each caller.
class DayNightFacade {
public:
    // The stored setting: 0 follows the clock (written when nothing is stored yet),
    // 1 is always day, 2 always night.
    std::int64_t cycleType() const;
    bool isNight() const;
    // The picture as it looks now: by night turned grey and two stops darker.
    kit::Image themedImage(const kit::Image& image) const;

    std::string dayNightCycleTypeKey = "dayNightCycleTypeKey";
};

}
