#pragma once
// A sound made of parts, rendered in order a block at a time as the kit asks for it.
// Everything is worked out from the parts alone (noise from a fixed seed), so a sound
// is the same every time it is made.
#include "kit/SoundGenerator.hpp"
#include "ui/SoundPart.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnix {

class SoundScore final : public kit::SoundGenerator {
public:
    SoundScore& add(const SoundPart& part);
    // Ends the sound at that many seconds (a music loop's exact length); by default it
    // ends when its last part does.
    SoundScore& lastFor(double seconds);
    double seconds() const;

    std::size_t render(float* out, std::size_t frames) override;
    std::optional<std::size_t> length() const override;

private:
    struct Playing {
        SoundPart part;
        std::size_t firstFrame = 0;
        std::size_t frames = 0;
        std::size_t done = 0;           // frames rendered so far
        double phase = 0;               // 0 to 1
        double low = 0;                 // filter state
        double band = 0;
        std::uint32_t noise = 0;
    };
    void renderPart(Playing& playing, float* out, std::size_t frames) const;

    std::vector<Playing> parts;
    double fixedSeconds = 0;
    std::size_t position = 0;
    std::size_t nextToStart = 0;        // parts are kept by start; those before this have begun
    bool sorted = false;
};

}
