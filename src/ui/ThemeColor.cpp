#include "ui/ThemeColor.hpp"

#include "core/DayNightFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"

namespace tarnix {

kit::Color themeColor()
{
    return DayNightFacade().isNight() ? kit::Color::black() : Player::shared().customisation->bannerColor;
}

}
