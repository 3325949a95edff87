/*
 * Passes settings from environment variables to the kit's data folder, random numbers and game
 * network, and to the game's clock.
 */
#include "app/KitSettings.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Random.hpp"
#include "state/TimeFacade.hpp"

#include <cstdlib>
#include <string>

namespace tarnix {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Unset and empty therefore look the same to the callers, which both get "".
    return value ? value : "";
}

}

void configureKitFromEnvironment()
{
    kit::configureDataDirectory("vandry-quest", environment("TARNIX_DATA_DIR"));
    kit::Random::useSeedText(environment("TARNIX_SEED"));
    kit::GameNetwork::configureShared({.file = environment("TARNIX_NETWORK_FILE"),
                                       .url = environment("TARNIX_NETWORK_URL"),
                                       .signIn = environment("TARNIX_NETWORK_SIGN_IN"),
                                       .alias = environment("TARNIX_NETWORK_ALIAS"),
                                       .friends = environment("TARNIX_NETWORK_FRIENDS")});
    TimeFacade::chooseServer(environment("TARNIX_CLOCK_SERVER"));
}

}
