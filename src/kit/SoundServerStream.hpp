#pragma once
// The stream to the computer's sound server (PulseAudio, or PipeWire speaking its
// protocol): the game's own client of its local socket, else the server's simple client
// library, loaded then.
#include "kit/AudioStream.hpp"

#include <memory>
#include <string>

namespace kit {

// Opens a playback stream on the server at that address (the computer's own when empty),
// with a buffer of about 15 ms; null, with the reason in `failure`, when it cannot. Blocks
// while it connects: call it on the mixing thread.
std::unique_ptr<AudioStream> openSoundServerStream(const std::string& server, std::string& failure);

}
