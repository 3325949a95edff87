#include "ui/PlayerLook.hpp"

#include "kit/Reset.hpp"
#include "ui/DayNightFacade.hpp"

namespace tarnix {
namespace {

struct Source {
    std::function<kit::Color()> bannerColor;
    std::function<std::int64_t()> mapIndex;
};

Source& source()
{
    static Source* instance = [] {
        auto* made = new Source;
        kit::ResetHooks::add("tarnix.PlayerLook", [made] { *made = Source{}; });
        return made;
    }();
    return *instance;
}

}

kit::Color PlayerLook::bannerColor()
{
    return source().bannerColor ? source().bannerColor() : startingBannerColor();
}

std::int64_t PlayerLook::mapIndex()
{
    return source().mapIndex ? source().mapIndex() : 0;
}

void PlayerLook::connect(std::function<kit::Color()> bannerColor, std::function<std::int64_t()> mapIndex)
{
    source() = Source{std::move(bannerColor), std::move(mapIndex)};
}

kit::Color themeColor()
{
    return DayNightFacade().isNight() ? kit::Color::black() : PlayerLook::bannerColor();
}

}
