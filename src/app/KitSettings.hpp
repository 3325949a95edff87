#pragma once
// The kit knows nothing of this game: the game tells it its data folder's name and the
// settings it reads from its environment (TARNIX_DATA_DIR, TARNIX_SEED, TARNIX_NETWORK_*,
// TARNIX_CLOCK_SERVER).
// Every program that opens the game's data calls this first.
namespace tarnix {

void configureKitFromEnvironment();

}
