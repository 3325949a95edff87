/*
 * Synthesises a list of parts into blocks of samples, summing the parts that overlap. add turns a
 * part's times into whole frames; render then walks forward, admitting the parts that start before
 * the block's end, having renderPart mix in their frames, and moving position on. Each Playing
 * carries its own phase, filter and noise state, so a part continues across block borders without
 * a jump. Nothing rewinds position, so a score plays through once, and its parts belong in it
 * before the first render.
 */
#include "ui/SoundScore.hpp"

#include "kit/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnix {
namespace {

constexpr double rate = kit::Audio::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;

// Negative times count as zero, since a frame count has no sign.
std::size_t framesFor(double seconds)
{
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * rate));
}

// A fast, fixed sequence of noise: the same sound every time it is made.
double nextNoise(std::uint32_t& state)
{
    // The state must not start at zero: the shifts would keep it there and every result would be
    // -1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

// Smooths a jump of a square or saw wave over one sample each side, so that its sharp
// edges do not fold back as harsh tones the notes never had.
double edgeCorrection(double phase, double step)
{
    // A raw saw drops from 1 to -1 where the phase wraps. The correction nears 1 just before the
    // wrap and is -1 at it; subtracted from the saw, it makes both sides meet at 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double waveAt(Wave wave, double phase, double step)
{
    switch (wave) {
    case Wave::sine: return std::sin(twoPi * phase);
    case Wave::triangle: return 4 * std::abs(phase - 0.5) - 1;
    case Wave::square: {
        // The square falls half a cycle after it rises, so its second jump is smoothed with the
        // phase moved by half: 0.75 becomes 0.25.
        const double half = phase + 0.5 - std::floor(phase + 0.5);
        return (phase < 0.5 ? 1 : -1) + edgeCorrection(phase, step) - edgeCorrection(half, step);
    }
    case Wave::saw: return 2 * phase - 1 - edgeCorrection(phase, step);
    case Wave::noise: break;
    }
    return 0;
}

}

SoundScore& SoundScore::add(const SoundPart& part)
{
    Playing playing;
    playing.part = part;
    playing.firstFrame = framesFor(part.start);
    playing.frames = framesFor(part.length);
    // Each part its own noise, fixed by its place in the score.
    playing.noise = 0x9E3779B9u ^ static_cast<std::uint32_t>(parts.size() * 2654435761u + 1);
    parts.push_back(playing);
    sorted = false;
    return *this;
}

SoundScore& SoundScore::lastFor(double seconds)
{
    fixedSeconds = seconds;
    return *this;
}

double SoundScore::seconds() const
{
    // A fixed length cuts off parts that run past it and pads with silence when they end sooner.
    if (fixedSeconds > 0) return fixedSeconds;
    double end = 0;
    for (const auto& playing : parts) end = std::max(end, playing.part.start + playing.part.length);
    return end;
}

std::optional<std::size_t> SoundScore::length() const
{
    return framesFor(seconds());
}

std::size_t SoundScore::render(float* out, std::size_t frames)
{
    if (!sorted) {
        // With the parts in order of start, admitting can stop at the first one that begins after
        // the block.
        std::stable_sort(parts.begin(), parts.end(), [](const Playing& a, const Playing& b) { return a.firstFrame < b.firstFrame; });
        sorted = true;
    }
    const std::size_t total = framesFor(seconds());
    const std::size_t count = position >= total ? 0 : std::min(frames, total - position);
    std::fill(out, out + count, 0.0f);
    const std::size_t end = position + count;
    while (nextToStart < parts.size() && parts[nextToStart].firstFrame < end) ++nextToStart;
    for (std::size_t index = 0; index < nextToStart; ++index) {
        auto& playing = parts[index];
        if (playing.done >= playing.frames) continue;
        // With blocks of 512, a part starting at frame 700 is first heard in the block from 512 to
        // 1024: 324 frames, written from offset 188. In the next block, 700 + 324 = 1024 is where
        // it resumes.
        const std::size_t from = std::max(position, playing.firstFrame + playing.done);
        const std::size_t to = std::min(end, playing.firstFrame + playing.frames);
        if (from < to) renderPart(playing, out + (from - position), to - from);
    }
    // Clamped only after all parts are summed: two peaks of 0.7 make 1.4, which becomes 1.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    position = end;
    return count;
}

void SoundScore::renderPart(Playing& playing, float* out, std::size_t frames) const
{
    const auto& part = playing.part;
    const double length = static_cast<double>(playing.frames);
    // The glide is even in pitch, not in Hz: from 440 to 880 the halfway point is about 622. A
    // zero at either end means no glide, which also keeps zero out of the logarithm.
    const double glide = part.endFrequency > 0 && part.frequency > 0 ? std::log(part.endFrequency / part.frequency) : 0;
    const double attackFrames = part.attack * rate;
    const double releaseFrames = part.release * rate;
    const double decayPerFrame = part.decay > 0 ? 1.0 / (part.decay * rate) : 0;
    const bool isNoise = part.wave == Wave::noise;
    for (std::size_t i = 0; i < frames; ++i, ++playing.done) {
        const double frame = static_cast<double>(playing.done);
        const double t = frame / rate;
        double frequency = part.frequency * (glide != 0 ? std::exp(glide * frame / length) : 1.0);
        if (part.vibratoDepth > 0) frequency *= 1 + part.vibratoDepth * std::sin(twoPi * part.vibratoRate * t);

        double value = 0;
        if (isNoise) {
            const double white = nextNoise(playing.noise);
            // A plain low-pass, or with sharpness a band around the frequency.
            const double cutoff = std::min(frequency, rate / 6);
            if (part.brightness > 0) {
                // The cutoff's limit of a sixth of the rate keeps f at or below 1. More brightness
                // means less damping, so a narrower band: 4 gives 0.25.
                const double f = 2 * std::sin(std::numbers::pi * cutoff / rate);
                const double damping = 1 / part.brightness;
                playing.low += f * playing.band;
                const double high = white - playing.low - damping * playing.band;
                playing.band += f * high;
                value = playing.band;
            } else {
                playing.low += (1 - std::exp(-twoPi * cutoff / rate)) * (white - playing.low);
                value = playing.low;
            }
        } else {
            const double step = std::min(frequency / rate, 0.5);
            playing.phase += step;
            playing.phase -= std::floor(playing.phase);
            value = waveAt(part.wave, playing.phase, step);
            if (part.brightness > 0) {
                playing.low += (1 - std::exp(-twoPi * part.brightness / rate)) * (value - playing.low);
                value = playing.low;
            }
        }

        double level = part.amplitude;
        // With no attack this branch is never taken, so nothing is divided by zero. The decay
        // counts from the attack's end.
        if (frame < attackFrames) level *= frame / attackFrames;
        else if (decayPerFrame > 0) level *= std::exp(-(frame - attackFrames) * decayPerFrame);
        const double left = length - frame;
        // Multiplies the level reached so far. A release longer than the part lowers even its
        // beginning: 100 frames with a release of 200 start from half.
        if (left < releaseFrames) level *= left / releaseFrames;
        // A depth of 0.4 swings the level between 1 and 0.6, starting at full.
        if (part.tremoloDepth > 0) level *= 1 - part.tremoloDepth * 0.5 * (1 - std::cos(twoPi * part.tremoloRate * t));
        out[i] += static_cast<float>(value * level);
    }
}

}
