/*
 * Decides between day and night from the stored setting first and the device's local hour second,
 * and alters pictures by that answer, worked out afresh on each call.
 */
#include "core/DayNightFacade.hpp"

#include "core/ImageFacade.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Date.hpp"

namespace tarnix {
namespace {

constexpr std::int64_t alwaysDay = 1;
constexpr std::int64_t alwaysNight = 2;
constexpr int firstDayHour = 7;
// Inclusive: 19:59 has hour 19 and is still day.
constexpr int lastDayHour = 19;

}

std::int64_t DayNightFacade::cycleType() const
{
    return UserDefaultsFacade::integerValue(dayNightCycleTypeKey, 0);
}

bool DayNightFacade::isNight() const
{
    switch (cycleType()) {
    case alwaysDay: return false;
    case alwaysNight: return true;
    default: {
        // Any value the game never writes follows the clock, as 0 does.
        const int hour = kit::localHour(kit::Date::now());
        return hour < firstDayHour || hour > lastDayHour;
    }
    }
}

kit::Image DayNightFacade::themedImage(const kit::Image& image) const
{
    // By day the picture comes back unchanged.
    return isNight() ? ImageFacade::darken(ImageFacade::mono(image)) : image;
}

}
