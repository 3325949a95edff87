#include "ui/ThemeColor.hpp"

#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/DayNightFacade.hpp"

namespace tarnix {

kit::Color themeColor()
{
    return DayNightFacade().isNight() ? kit::Color::black() : Player::shared().customisation->bannerColor;
}

}
