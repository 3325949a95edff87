/*
 * Keeps one shared function that supplies the banner colour, and derives the theme colour from it
 * and the time of day.
 */
#include "ui/PlayerLook.hpp"

#include "kit/Reset.hpp"
#include "ui/DayNightFacade.hpp"

namespace tarnix {
namespace {

std::function<kit::Color()>& source()
{
    static auto* instance = [] {
        auto* made = new std::function<kit::Color()>;
        // The function object is never freed, so the hook's pointer to it stays valid; a reset
        // empties it, which brings back the starting colour.
        kit::ResetHooks::add("tarnix.PlayerLook", [made] { *made = nullptr; });
        return made;
    }();
    return *instance;
}

}

kit::Color PlayerLook::bannerColor()
{
    return source() ? source()() : startingBannerColor();
}

void PlayerLook::connect(std::function<kit::Color()> bannerColor)
{
    source() = std::move(bannerColor);
}

kit::Color themeColor()
{
    return DayNightFacade().isNight() ? kit::Color::black() : PlayerLook::bannerColor();
}

}
