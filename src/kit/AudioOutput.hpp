#pragma once
// Where the game's sound goes: the sound server through a mixing thread, or a sound
// file on the game's own clock. Made on the main thread and told each change there.
#include "kit/AudioCommand.hpp"

namespace kit {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void send(AudioCommand command) = 0;
    // Waits until the output has opened what it plays through, or failed to.
    virtual void waitUntilOpen() {}
    // Ends the output: the mixing thread stops, a file is written to its end.
    virtual void close() = 0;
};

}
