#pragma once
// Writes a short piece of music into a SoundScore from lines of notes, so that each of the
// game's tracks reads as a few lines of its tune. A line is words separated by blanks:
// "E4/1" is the note E in the fourth octave for one beat, "C4+E4+G4/2" a chord for two,
// "-/0.5" half a beat of rest. A drum line uses k (kick), s (snare), h (hat) and t (low
// tom) in place of notes. Each line starts at the piece's start.
#include "ui/SoundPart.hpp"
#include "ui/SoundScore.hpp"

#include <memory>
#include <string_view>

namespace tarnix {

// How a line sounds: every note of the line is one part shaped like this.
struct Instrument {
    Wave wave = Wave::triangle;
    double amplitude = 0.15;
    double attack = 0.01;
    double decay = 0;
    double release = 0.05;
    double brightness = 0;
    double vibratoDepth = 0;
    double vibratoRate = 5;
    double legato = 0.95;           // the share of its beats a note sounds
};

class MusicScore {
public:
    // The loop lasts exactly `beats` beats at `beatsPerMinute`.
    MusicScore(double beatsPerMinute, double beats);

    MusicScore& line(const Instrument& instrument, std::string_view notes);
    MusicScore& drums(std::string_view pattern, double amplitude = 0.25);

    std::unique_ptr<SoundScore> finish();

    // The frequency of a note name such as "A4" (440 Hz), "F#3" or "Bb2"; 0 for a rest or a
    // name that is not a note.
    static double frequencyOf(std::string_view note);

private:
    double secondsPerBeat;
    std::unique_ptr<SoundScore> score;
};

}
