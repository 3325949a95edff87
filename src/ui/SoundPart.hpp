#pragma once
// One sounding piece of the game's own sounds: a tone or a burst of noise, with its
// pitch, its loudness over time and its colour. Effects and music are lists of these.
namespace tarnix {

enum class Wave { sine, triangle, square, saw, noise };

struct SoundPart {
    double start = 0;               // seconds from the sound's start
    double length = 0.1;            // seconds, the release included
    Wave wave = Wave::sine;
    double frequency = 440;         // Hz at the start; for noise, where its filter sits
    double endFrequency = 0;        // Hz at the end, reached by an even glide; 0 keeps it
    double amplitude = 0.3;
    double attack = 0.005;          // seconds to rise to full
    double decay = 0;               // seconds for the level to fall to about a third; 0 holds
    double release = 0.02;          // seconds of fading out at the end
    double vibratoRate = 0;         // Hz
    double vibratoDepth = 0;        // a fraction of the frequency
    double tremoloRate = 0;         // Hz
    double tremoloDepth = 0;        // 0 to 1
    double brightness = 0;          // tones: a low-pass filter's cutoff in Hz, 0 for none;
                                    // noise: the filter's sharpness, 0 a plain low-pass
};

}
