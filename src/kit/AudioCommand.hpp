#pragma once
// One change to what sounds, from a player to the mixer: a voice starts, stops or changes
// its volume. Each player is one voice, known by its number.
#include <cstdint>
#include <memory>

namespace kit {

class PreparedSound;

struct AudioCommand {
    enum class Kind { start, stop, volume };
    Kind kind = Kind::start;
    std::uint64_t voice = 0;
    std::shared_ptr<PreparedSound> sound;   // start: what the voice plays
    int numberOfLoops = 0;                  // start: plays 1 + this many times; -1 without end
    double volume = 1;                      // start and volume: the gain, 0 to 1
    double fadeSeconds = 0;                 // volume: how long the change takes; 0 at once
};

}
