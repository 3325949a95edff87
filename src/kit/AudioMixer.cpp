/*
 * Keeps the list of sounding voices and adds them into one buffer. apply() starts voices or sets
 * gain ramps, and render() mixes on from there, dropping the voices that end. A command takes
 * effect at the next frame rendered, so the owner splits its render calls where one is due.
 * Nothing here locks: the two must not overlap.
 */
#include "kit/AudioMixer.hpp"

#include "kit/PreparedSound.hpp"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A change said to happen at once still takes a few milliseconds: a gain that jumps is
// heard as a click, a ramp this short is not heard at all.
constexpr double declickSeconds = 0.004;

double clampedVolume(double volume)
{
    // Written as a negation because NaN fails every comparison; "volume < 0" would let it into the
    // mix.
    if (!(volume >= 0)) return 0;     // also NaN
    return std::min(volume, 1.0);
}

}

AudioMixer::AudioMixer(int sampleRate) : sampleRate(sampleRate)
{
}

AudioMixer::Voice* AudioMixer::find(std::uint64_t id)
{
    for (auto& voice : voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

// Starts from the present gain, so a ramp that interrupts another does not jump. At 48000 Hz, 0
// seconds becomes 192 frames, and going from 1 to 0 steps by -1/192.
void AudioMixer::rampTo(Voice& voice, double target, double seconds) const
{
    voice.target = target;
    voice.rampFrames = static_cast<std::size_t>(std::llround(std::max(seconds, declickSeconds) * sampleRate));
    voice.step = voice.rampFrames ? (target - voice.gain) / static_cast<double>(voice.rampFrames) : 0;
    if (!voice.rampFrames) voice.gain = target;
}

void AudioMixer::apply(const AudioCommand& command)
{
    switch (command.kind) {
    case AudioCommand::Kind::start: {
        if (!command.sound) return;
        // A player that plays again starts over.
        voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == command.voice; }),
                     voices.end());
        Voice voice;
        voice.id = command.voice;
        voice.sound = command.sound;
        voice.loopsLeft = command.numberOfLoops < 0 ? -1 : command.numberOfLoops;
        voice.gain = voice.target = clampedVolume(command.volume);
        voices.push_back(std::move(voice));
        return;
    }
    case AudioCommand::Kind::stop:
        if (auto* voice = find(command.voice)) {
            // The voice stays listed, and isSilent() false, until render() has played the fade.
            rampTo(*voice, 0, 0);
            voice->endsAfterRamp = true;
        }
        return;
    case AudioCommand::Kind::volume:
        // A stopping voice ignores volume changes, which would replace its short fade-out.
        if (auto* voice = find(command.voice); voice && !voice->endsAfterRamp)
            rampTo(*voice, clampedVolume(command.volume), command.fadeSeconds);
        return;
    }
}

bool AudioMixer::renderVoice(Voice& voice, float* out, std::size_t frames) const
{
    auto& sound = *voice.sound;
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t available = sound.prepareTo(voice.position + (frames - done));
        // Without the test for 0, an empty sound looping without end would never leave this loop.
        if (voice.position >= available) {
            // The end: loop when the sound has any samples and loops are left.
            if (available == 0 || voice.loopsLeft == 0) return false;
            if (voice.loopsLeft > 0) --voice.loopsLeft;
            voice.position = 0;
            continue;
        }
        const std::size_t count = std::min(frames - done, available - voice.position);
        const float* samples = sound.samples() + voice.position;
        float* into = out + done;
        std::size_t i = 0;
        for (; i < count && voice.rampFrames > 0; ++i) {
            into[i] += static_cast<float>(samples[i] * voice.gain);
            voice.gain += voice.step;
            if (--voice.rampFrames == 0) {
                // Adding steps leaves a rounding error; the test for exact silence below needs the
                // true target.
                voice.gain = voice.target;
                if (voice.endsAfterRamp) return false;
            }
        }
        // A voice faded to silence (the last track, until its slot is reused) only moves on.
        const auto gain = static_cast<float>(voice.gain);
        if (gain != 0.0f)
            for (; i < count; ++i) into[i] += samples[i] * gain;
        voice.position += count;
        done += count;
    }
    return true;
}

void AudioMixer::render(float* out, std::size_t frames)
{
    std::fill(out, out + frames, 0.0f);
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](Voice& voice) { return !renderVoice(voice, out, frames); }),
                 voices.end());
    // Clipped after the sum: 0.8 + 0.8 - 0.7 gives 0.9, but clipping between voices would give
    // 0.3.
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}
