#pragma once
// The players the tests of the game network and of matches sign in as.
#include "kit/GameNetworkStore.hpp"

namespace testsupport {

inline const kit::NetworkPlayer ann{"T:ANN", "Ann", "Ann"};
inline const kit::NetworkPlayer bob{"T:BOB", "Bob", "Bob"};
inline const kit::NetworkPlayer cat{"T:CAT", "Cat", "Cat"};

}
