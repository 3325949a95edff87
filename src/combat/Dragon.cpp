#include "combat/Dragon.hpp"

#include "kit/SharedInstance.hpp"

#include <memory>

namespace tarnix {

Dragon& Dragon::shared()
{
    return kit::sharedInstance<Dragon>("tarnix.Dragon", [] { return std::make_unique<Dragon>(); });
}

void Dragon::move() {}

}
