#include "online/GameCenterFacade.hpp"

#include "kit/SharedInstance.hpp"

namespace tarnix {

GameCenterFacade& GameCenterFacade::shared()
{
    return kit::sharedInstance<GameCenterFacade>("tarnix.GameCenterFacade",
                                                 [] { return std::make_unique<GameCenterFacade>(); });
}

}
