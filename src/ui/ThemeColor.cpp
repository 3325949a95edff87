/*
 * Chooses the theme colour from the time of day and a banner colour. themeColor asks the installed
 * source for the banner colour, or takes the default when there is none, and leaves the choice
 * between night and day to themeColorFor.
 */
#include "ui/ThemeColor.hpp"

#include "kit/Reset.hpp"
#include "core/DayNightFacade.hpp"

namespace tarnix {
namespace {

// The first call also registers the reset hook, once. A reset empties the source, which then has
// to be installed again.
std::function<kit::Color()>& bannerColorSource()
{
    static std::function<kit::Color()> source;
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.BannerColorSource", [] { bannerColorSource() = nullptr; });
        return true;
    }();
    (void)hooked;
    return source;
}

}

kit::Color defaultBannerColor()
{
    return kit::Color::rgba(0, 128.0 / 255, 64.0 / 255, 1);
}

kit::Color themeColorFor(const kit::Color& bannerColor)
{
    return DayNightFacade().isNight() ? kit::Color::black() : bannerColor;
}

kit::Color themeColor()
{
    const auto& source = bannerColorSource();
    return themeColorFor(source ? source() : defaultBannerColor());
}

void installBannerColorSource(std::function<kit::Color()> source)
{
    bannerColorSource() = std::move(source);
}

}
