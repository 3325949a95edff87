#pragma once
// Where the mixing thread sends its samples: the computer's sound server, or in the
// benchmark a stand-in that keeps time as a server would.
#include <cstddef>
#include <string>

namespace kit {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Queues the samples (mono, at Audio::sampleRate), waiting while the stream's buffer
    // is full; false when the stream has failed, with error() saying why.
    virtual bool write(const float* samples, std::size_t frames) = 0;
    virtual std::string error() const = 0;
    // How long a sample written now takes to be heard, in seconds, when the stream knows
    // (not const: a stream may ask its server).
    virtual double latencySeconds() { return 0; }
};

}
