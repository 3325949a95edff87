#pragma once
// Adds up the voices that sound now into one stream of samples. It knows only samples and
// frames, not clocks or devices: whoever owns it says when each command applies by how
// far it has rendered, so the same commands always give the same samples.
#include "kit/AudioCommand.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate);

    void apply(const AudioCommand& command);
    // Writes the next frames of the mix (mono, clipped to -1 to 1).
    void render(float* out, std::size_t frames);
    bool isSilent() const { return voices.empty(); }
    std::size_t voiceCount() const { return voices.size(); }

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<PreparedSound> sound;
        int loopsLeft = 0;                  // -1 without end
        std::size_t position = 0;
        double gain = 0;
        double target = 0;
        double step = 0;                    // gain change a frame while ramping
        std::size_t rampFrames = 0;         // frames left in the ramp
        bool endsAfterRamp = false;         // stopping: gone once faded out
    };
    Voice* find(std::uint64_t id);
    void rampTo(Voice& voice, double target, double seconds) const;
    // Adds the voice to out; false once it has nothing more to play.
    bool renderVoice(Voice& voice, float* out, std::size_t frames) const;

    int sampleRate;
    std::vector<Voice> voices;
};

}
