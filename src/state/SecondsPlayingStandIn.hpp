#pragma once

namespace tarnix {

// FIXME: stands in for the journal's seconds played until the player lands; delete then.
double& secondsPlayingStandIn();

}
