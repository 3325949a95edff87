/*
 * Turns text lines of notes and drum letters into timed parts of one SoundScore. The constructor
 * fixes the tempo and the loop's length; line() and drums() walk their words with a beat counter
 * of their own that starts at 0, so their calls lay voices over one another in any order; finish()
 * hands the score over. Both split their text with forEachWord, and line() asks frequencyOf for
 * the pitch of a name. Positions are counted in beats and multiplied by secondsPerBeat when a part
 * is added.
 */
#include "ui/MusicScore.hpp"

#include <charconv>
#include <cmath>

namespace tarnix {
namespace {

// Each word of a line with how many beats it lasts; a word without "/beats" lasts one.
template <typename Each>
void forEachWord(std::string_view text, Each each)
{
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        // The word is empty only when blanks end the text, so trailing blanks add nothing.
        if (end == at) break;
        const auto word = text.substr(at, end - at);
        const auto slash = word.find('/');
        double beats = 1;
        if (slash != std::string_view::npos) {
            const auto count = word.substr(slash + 1);
            // A count that cannot be read leaves beats at 1, since from_chars writes no value on
            // failure: "A4/" lasts one beat.
            std::from_chars(count.data(), count.data() + count.size(), beats);
        }
        each(word.substr(0, slash), beats);
        at = end;
    }
}

}

MusicScore::MusicScore(double beatsPerMinute, double beats)
    : secondsPerBeat(60.0 / beatsPerMinute), score(std::make_unique<SoundScore>())
{
    // The length comes from the beats asked for, not from the notes: 16 beats at 120 a minute last
    // 16 * 0.5 = 8 seconds. The words of a line that fills the loop must add up to the same beats.
    score->lastFor(beats * secondsPerBeat);
}

double MusicScore::frequencyOf(std::string_view note)
{
    if (note.size() < 2) return 0;
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};     // A to G, from C
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = semitones[letter - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') ++semitone, ++at;
    else if (note[at] == 'b') --semitone, ++at;
    int octave = 0;
    const auto [end, error] = std::from_chars(note.data() + at, note.data() + note.size(), octave);
    // The octave must be there and reach the end of the name, so "C#" and "C4x" both count as no
    // note.
    if (error != std::errc() || end != note.data() + note.size()) return 0;
    // Bb2 gives 11 - 1 = 10 in octave 2, so (2 - 4) * 12 + 10 - 9 = -23 semitones from A4, about
    // 116.5 Hz. Cb4 needs no special case: its semitone is -1, which lands on B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

MusicScore& MusicScore::line(const Instrument& instrument, std::string_view notes)
{
    double beat = 0;
    forEachWord(notes, [&](std::string_view word, double beats) {
        std::size_t at = 0;
        // In "C4+E4" plus is 2 and then 5, the word's size, so at goes 0, 3, 6 and the loop ends.
        // The notes of a chord share one start, since beat moves only after the loop.
        while (at <= word.size()) {
            const auto plus = std::min(word.find('+', at), word.size());
            const double frequency = frequencyOf(word.substr(at, plus - at));
            if (frequency > 0) {
                score->add({.start = beat * secondsPerBeat,
                            .length = beats * secondsPerBeat * instrument.legato,
                            .wave = instrument.wave,
                            .frequency = frequency,
                            .amplitude = instrument.amplitude,
                            .attack = instrument.attack,
                            .decay = instrument.decay,
                            .release = instrument.release,
                            .vibratoRate = instrument.vibratoRate,
                            .vibratoDepth = instrument.vibratoDepth,
                            .brightness = instrument.brightness});
            }
            at = plus + 1;
        }
        // Rests come here too: "-/1" adds no part but moves the next word on by a beat.
        beat += beats;
    });
    return *this;
}

MusicScore& MusicScore::drums(std::string_view pattern, double amplitude)
{
    // Letters of one word sound together, so "kh/1" strikes both at once. A hit's length is fixed
    // in seconds whatever the tempo; the beats only set when the next word starts.
    double beat = 0;
    forEachWord(pattern, [&](std::string_view word, double beats) {
        const double start = beat * secondsPerBeat;
        for (const char drum : word) {
            switch (drum) {
            case 'k':       // a falling thump
                score->add({.start = start, .length = 0.18, .wave = Wave::sine, .frequency = 120, .endFrequency = 45,
                            .amplitude = amplitude * 1.4, .attack = 0.002, .decay = 0.06, .release = 0.03});
                break;
            case 's':       // a short rush of noise over a body
                score->add({.start = start, .length = 0.16, .wave = Wave::noise, .frequency = 3500,
                            .amplitude = amplitude * 1.6, .attack = 0.001, .decay = 0.05, .release = 0.03, .brightness = 0.7});
                score->add({.start = start, .length = 0.08, .wave = Wave::triangle, .frequency = 190, .endFrequency = 150,
                            .amplitude = amplitude * 0.6, .attack = 0.001, .decay = 0.03, .release = 0.02});
                break;
            case 'h':       // a tick of high noise
                score->add({.start = start, .length = 0.05, .wave = Wave::noise, .frequency = 9000,
                            .amplitude = amplitude * 0.7, .attack = 0.001, .decay = 0.015, .release = 0.01, .brightness = 1.5});
                break;
            case 't':
                score->add({.start = start, .length = 0.25, .wave = Wave::sine, .frequency = 160, .endFrequency = 90,
                            .amplitude = amplitude * 1.1, .attack = 0.002, .decay = 0.09, .release = 0.04});
                break;
            default: break;
            }
        }
        beat += beats;
    });
    return *this;
}

std::unique_ptr<SoundScore> MusicScore::finish()
{
    // Leaves score null, so this must be the last call on the object: line() and drums() write
    // through that pointer.
    return std::move(score);
}

}
