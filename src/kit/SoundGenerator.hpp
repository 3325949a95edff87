#pragma once
// What makes a sound's samples: the game hands the kit one for each sound it plays, and
// the kit asks it for the samples in order, a block at a time, as they are first needed.
#include <cstddef>
#include <optional>

namespace kit {

class SoundGenerator {
public:
    virtual ~SoundGenerator() = default;
    // Writes the next samples (mono, at Audio::sampleRate, within -1 to 1) into out and
    // answers how many; fewer than asked means the sound ends there.
    virtual std::size_t render(float* out, std::size_t frames) = 0;
    // How many samples the sound has in all, when that is known before they are made; one
    // that says gives exactly that many.
    virtual std::optional<std::size_t> length() const { return std::nullopt; }
};

}
