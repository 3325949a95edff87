#pragma once
// A sound's samples, made from its generator as far as playback has needed them and kept:
// the first play makes them, every later play and loop reads them again. A sound whose
// length is known has its room taken whole at first (the pages are used only as it is made):
// grown by doubling, a long one would leave each smaller copy behind. Only the thread
// that mixes (the mixing thread, or the main thread when rendering to a file) calls
// prepareTo and reads the samples, so even the generator is made there, off the start.
#include "kit/SoundGenerator.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class PreparedSound {
public:
    using Maker = std::function<std::unique_ptr<SoundGenerator>()>;
    // The generator is made when the first samples are needed; a maker that gives none
    // makes a silent sound of no length.
    explicit PreparedSound(Maker maker);
    explicit PreparedSound(std::unique_ptr<SoundGenerator> generator);

    // Makes the samples up to frame `end` unless the sound ends sooner; answers how many
    // samples there are now.
    std::size_t prepareTo(std::size_t end);
    // Whether the sound has ended: then its length is known and it can loop.
    bool isComplete() const { return !maker && !generator; }
    const float* samples() const { return made.data(); }
    std::size_t size() const { return made.size(); }

private:
    Maker maker;                                    // until the generator is made
    std::unique_ptr<SoundGenerator> generator;      // let go once the sound has ended
    std::optional<std::size_t> length;              // all of it, when the generator says
    bool lengthAsked = false;
    std::vector<float> made;
};

}
