#pragma once

namespace tarnix {

// Registers every item kind and the inventory with the archive's class registry, so that
// saved items decode as their own kind. Safe to call more than once; start-up and tests
// call it.
void registerItemClasses();

}
