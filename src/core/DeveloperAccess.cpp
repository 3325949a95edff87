/*
 * Combines a compile-time check with a search of the launch arguments, so defining NDEBUG closes
 * the menu whatever the arguments.
 */
#include "core/DeveloperAccess.hpp"

#include "kit/Application.hpp"

#include <algorithm>

namespace tarnix {

bool isDebugBuild()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool isDeveloperMenuAvailable()
{
    const auto& arguments = kit::Application::shared().arguments();
    return isDebugBuild() && std::find(arguments.begin(), arguments.end(), developerMenuArgument) != arguments.end();
}

}
