/*
 * Reads the version the application carries, with fixed words when there is none.
 */
#include "online/AppVersion.hpp"

#include "kit/Application.hpp"

namespace tarnix {

std::string appVersionString()
{
    const auto& version = kit::Application::shared().bundleVersion;
    return version ? *version : "Version Unknown";
}

}
