/*
 * Keeps one process-wide number, handed out by reference, which a reset hook returns to zero.
 */
#include "state/SecondsPlayingStandIn.hpp"

#include "kit/Reset.hpp"

namespace tarnix {

double& secondsPlayingStandIn()
{
    static double seconds = 0;
    kit::ResetHooks::add("tarnix.secondsPlayingStandIn", [] { seconds = 0; });
    return seconds;
}

}
