/*
 * Composes the music tracks on demand and finds them by resource name. Each track is a function
 * that chains line() and drums() calls on a temporary MusicScore and returns the finished
 * SoundScore, which outlives the temporary. The table at the end pairs names with these functions;
 * makeMusicTrack calls the matching one, so a request builds a new score, while hasMusicTrack only
 * compares names. Within a track the words of every line add up to the beats given to MusicScore,
 * which keeps the voices together when the loop comes round; an edit to one line has to keep that
 * sum.
 */
#include "ui/MusicSynth.hpp"

#include "ui/MusicScore.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace tarnix {
namespace {

// The instruments the tracks share.
constexpr Instrument softLead{.wave = Wave::triangle, .amplitude = 0.14, .attack = 0.01, .decay = 0.6, .release = 0.08};
// Fields left out take Instrument's defaults, here a legato of 0.95 and a vibrato depth of 0.
// Those given must stay in the order the struct declares them, as designated initializers require.
constexpr Instrument bell{.wave = Wave::sine, .amplitude = 0.13, .attack = 0.002, .decay = 0.45, .release = 0.1};
constexpr Instrument softBass{.wave = Wave::sine, .amplitude = 0.18, .attack = 0.01, .decay = 0.9, .release = 0.06};
constexpr Instrument roundBass{.wave = Wave::triangle, .amplitude = 0.16, .attack = 0.005, .decay = 0.35, .release = 0.04};
// Quiet because it plays chords: three notes at 0.035 add up to 0.105, still under softLead's
// 0.14. A legato of 1.0 lets each chord last until the next one starts.
constexpr Instrument pad{.wave = Wave::saw, .amplitude = 0.035, .attack = 0.4, .release = 0.4, .brightness = 800, .legato = 1.0};
constexpr Instrument pluck{.wave = Wave::saw, .amplitude = 0.1, .attack = 0.002, .decay = 0.18, .release = 0.03, .brightness = 2000};
constexpr Instrument reed{.wave = Wave::square, .amplitude = 0.06, .attack = 0.02, .release = 0.05, .brightness = 2400,
                          .vibratoDepth = 0.004, .vibratoRate = 5.5};
constexpr Instrument brass{.wave = Wave::saw, .amplitude = 0.075, .attack = 0.03, .release = 0.06, .brightness = 1900,
                           .vibratoDepth = 0.003, .vibratoRate = 5};
// The half-second attack and release suit notes held for several seconds; on a short note the
// swell would take up most of its length.
constexpr Instrument voice{.wave = Wave::sine, .amplitude = 0.06, .attack = 0.5, .release = 0.5, .vibratoDepth = 0.006,
                           .vibratoRate = 5.5, .legato = 1.0};

// Sixteen beats at 92 a minute make a loop of about 10.4 seconds. The pad changes chord every four
// beats, while the bass moves every two.
std::unique_ptr<SoundScore> grasslandMelody()
{
    return MusicScore(92, 16)
        .line(softLead, "E5/1 G5/1 A5/2 G5/1 E5/1 D5/2 C5/1 D5/1 E5/1 G5/1 E5/2 D5/2")
        .line(softBass, "C3/2 G3/2 F3/2 C3/2 A2/2 E3/2 F3/2 G3/2")
        .line(pad, "C4+E4+G4/4 F4+A4+C5/4 A3+C4+E4/4 F4+G4+B4/4")
        .finish();
}

// The beat given to MusicScore is an eighth here, so 200 a minute makes 0.3 seconds each and the
// 24 of them last 7.2 seconds. The bass steps every three eighths and the pad changes every six.
std::unique_ptr<SoundScore> highSeasBallad()
{
    // Two bars of six eighths each way, like a rolling boat.
    return MusicScore(200, 24)
        .line(reed, "D5/2 E5/1 F5/2 G5/1 A5/3 G5/2 F5/1 E5/2 C5/1 D5/2 E5/1 F5/3 E5/2 D5/1")
        .line(roundBass, "D3/3 A2/3 D3/3 A2/3 C3/3 G2/3 D3/3 A2/3")
        .line(pad, "D4+F4+A4/6 C4+E4+G4/6 Bb3+D4+F4/6 A3+C#4+E4/6")
        .finish();
}

// At 72 beats a minute the loop lasts about 13.3 seconds. The rests in the bell line carry its
// beat counter on, so the notes after them keep their place over the two long chords.
std::unique_ptr<SoundScore> chillyTune()
{
    constexpr Instrument frost{.wave = Wave::saw, .amplitude = 0.03, .attack = 1.0, .release = 1.0, .brightness = 600,
                               .vibratoDepth = 0.003, .vibratoRate = 0.7, .legato = 1.0};
    return MusicScore(72, 16)
        .line({.wave = Wave::sine, .amplitude = 0.13, .attack = 0.002, .decay = 0.7, .release = 0.2},
              "B5/1 -/0.5 G5/0.5 E5/2 F#5/1 -/1 D5/2 E5/1 G5/1 B5/1 D6/1 B5/4")
        .line(frost, "E4+B4/8 C4+G4/8")
        .line(softBass, "E2/8 C2/8")
        .finish();
}

// The tune's notes and short rest fill 12 beats and its closing rest the other 4, so the drone and
// the drums are alone before the loop comes round. The drum figure is 4 beats long and written out
// four times.
std::unique_ptr<SoundScore> hotTrack()
{
    return MusicScore(104, 16)
        .line(pluck, "E4/0.5 F4/0.5 G#4/1 A4/0.5 G#4/0.5 F4/1 E4/1 -/1 B4/0.5 C5/0.5 B4/1 A4/0.5 G#4/0.5 F4/1 E4/2 -/4")
        .line({.wave = Wave::saw, .amplitude = 0.05, .attack = 0.5, .release = 0.5, .brightness = 450, .legato = 1.0}, "E2+B2/16")
        .drums("t/1 h/0.5 h/0.5 t/0.5 t/0.5 h/1 t/1 h/0.5 h/0.5 t/0.5 t/0.5 h/1 t/1 h/0.5 h/0.5 t/0.5 t/0.5 h/1 "
               "t/1 h/0.5 h/0.5 t/0.5 t/0.5 h/1",
               0.18)
        .finish();
}

// The toms close up towards the end: two waits of 4 beats, two of 2, two of 1 and a last of 2 make
// the 16.
std::unique_ptr<SoundScore> volcanicHymn()
{
    constexpr Instrument organ{.wave = Wave::saw, .amplitude = 0.05, .attack = 0.2, .release = 0.3, .brightness = 650, .legato = 1.0};
    return MusicScore(66, 16)
        .line(organ, "C3+G3+C4/4 Db3+Ab3+Db4/4 C3+Gb3+C4/4 B2+G3+D4/4")
        .line({.wave = Wave::triangle, .amplitude = 0.13, .attack = 0.05, .release = 0.2, .vibratoDepth = 0.004},
              "G4/2 Ab4/2 G4/1 F4/1 Eb4/2 Gb4/2 F4/2 D4/4")
        .drums("t/4 t/4 t/2 t/2 t/1 t/1 t/2", 0.28)
        .finish();
}

// At 100 beats a minute the 24 beats make eight bars in 14.4 seconds. The second bell line and the
// bass give one word to a bar, so a change to the tune's bars has to be matched in both.
std::unique_ptr<SoundScore> videvazuzCarol()
{
    // Three beats a bar, in bells.
    return MusicScore(100, 24)
        .line(bell, "D5/1 D5/1 E5/1 D5/2 B4/1 C5/1 B4/1 A4/1 G4/3 B4/1 C5/1 D5/1 E5/2 D5/1 C5/1 A4/1 F#4/1 G4/3")
        .line({.wave = Wave::sine, .amplitude = 0.05, .attack = 0.002, .decay = 0.8, .release = 0.1},
              "G4+B4/3 F#4+A4/3 E4+G4/3 D4+G4/3 G4+C5/3 E4+G4/3 D4+F#4/3 D4+G4/3")
        .line(roundBass, "G3/3 D3/3 C3/3 G3/3 E3/3 C3/3 D3/3 G2/3")
        .finish();
}

// A beat lasts half a second, so the loop is 8 seconds long. The bass walks in single beats and
// holds its last note for two, which makes 14 + 2 = 16.
std::unique_ptr<SoundScore> gatheringNumber()
{
    return MusicScore(120, 16)
        .line(pluck, "F4/0.5 A4/0.5 C5/0.5 A4/0.5 Bb4/0.5 D5/0.5 C5/1 A4/0.5 C5/0.5 F5/0.5 E5/0.5 D5/0.5 C5/0.5 A4/1 "
                     "G4/0.5 Bb4/0.5 D5/0.5 Bb4/0.5 C5/0.5 E5/0.5 G5/1 F5/0.5 E5/0.5 D5/0.5 C5/0.5 A4/1 F4/1")
        .line(roundBass, "F2/1 C3/1 F2/1 C3/1 Bb2/1 F3/1 Bb2/1 F3/1 G2/1 D3/1 C3/1 E3/1 F2/1 C3/1 F3/2")
        .drums("k/1 h/1 s/1 h/1 k/1 h/1 s/1 h/1 k/1 h/1 s/1 h/1 k/1 h/1 s/1 h/1", 0.14)
        .finish();
}

// The tune is two phrases of 8 beats, one to a string literal, and each phrase lies over two of
// the four pad chords. The blank that ends the first literal keeps its last word apart from the
// next phrase.
std::unique_ptr<SoundScore> videvazuzOceanSong()
{
    return MusicScore(80, 16)
        .line({.wave = Wave::sine, .amplitude = 0.11, .attack = 0.01, .decay = 0.8, .release = 0.15, .legato = 1.0},
              "D4/0.5 A4/0.5 E5/0.5 G#5/0.5 A5/1 E5/1 C#4/0.5 G#4/0.5 E5/0.5 F#5/0.5 E5/2 "
              "B3/0.5 F#4/0.5 D5/0.5 E5/0.5 F#5/1 D5/1 A3/0.5 E4/0.5 G#4/0.5 A4/0.5 E5/2")
        .line({.wave = Wave::saw, .amplitude = 0.035, .attack = 0.8, .release = 0.6, .brightness = 600, .legato = 1.0},
              "D3+A3+E4/4 C#3+G#3+E4/4 B2+F#3+D4/4 A2+E3+G#3/4")
        .finish();
}

// At 60 a minute a beat is one second, so the numbers after the slashes are seconds and the loop
// lasts 16. The three upper voices have vibrato rates of 5.5, 4.7 and 5.2, so they do not waver in
// step.
std::unique_ptr<SoundScore> godsChorus()
{
    return MusicScore(60, 16)
        .line(voice, "A3+E4+C#5/4 F#3+C#4+A4/4 D3+A3+F#4/4 E3+B3+G#4/4")
        .line({.wave = Wave::triangle, .amplitude = 0.035, .attack = 0.6, .release = 0.5, .vibratoDepth = 0.005,
               .vibratoRate = 4.7, .legato = 1.0},
              "A4+E5/4 F#4+C#5/4 D4+A4/4 E4+B4/4")
        .line({.wave = Wave::sine, .amplitude = 0.09, .attack = 0.15, .release = 0.3, .vibratoDepth = 0.007, .vibratoRate = 5.2},
              "C#5/2 E5/2 C#5/2 A4/2 F#4/2 A4/2 B4/4")
        .line(softBass, "A2/4 F#2/4 D2/4 E2/4")
        .finish();
}

// The riff is eight half beats, 4 in all, and is played four times to fill the 16.
std::unique_ptr<SoundScore> bossyChant()
{
    constexpr Instrument grind{.wave = Wave::square, .amplitude = 0.09, .attack = 0.005, .decay = 0.3, .release = 0.03,
                               .brightness = 800, .legato = 0.8};
    // The blank at the end matters: without it two copies would meet as "G2/0.5D2/0.5", which is
    // read as one word, and the D2 would be lost.
    constexpr std::string_view riff = "D2/0.5 D2/0.5 F2/0.5 D2/0.5 G2/0.5 D2/0.5 Ab2/0.5 G2/0.5 ";
    const std::string ostinato = std::string(riff) + std::string(riff) + std::string(riff) + std::string(riff);
    return MusicScore(140, 16)
        .line(grind, ostinato)
        .line({.wave = Wave::saw, .amplitude = 0.07, .attack = 0.04, .release = 0.08, .brightness = 1500, .vibratoDepth = 0.006},
              "D4/2 F4/2 E4/1 D4/1 C#4/2 D4/2 A4/2 G#4/2 A4/2")
        .drums("k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1", 0.24)
        .finish();
}

// A unit lasts 60 / 300 = 0.2 seconds, so the loop is 9.6 seconds long. The drum bar is 12 units,
// and four of them make the 48.
std::unique_ptr<SoundScore> fightingShanty()
{
    // Six eighths a bar; a unit here is a sixteenth, so an eighth is "/2".
    constexpr std::string_view bar = "k/2 h/2 h/2 s/2 h/2 h/2 ";
    return MusicScore(300, 48)
        .line(reed, "A4/2 A4/2 B4/2 C5/4 A4/2 E5/4 D5/2 C5/4 B4/2 G4/4 G4/2 B4/4 D5/2 C5/4 B4/2 A4/6")
        .line(roundBass, "A2/6 E2/6 A2/6 E2/6 G2/6 D2/6 A2/6 E2/6")
        .drums(std::string(bar) + std::string(bar) + std::string(bar) + std::string(bar), 0.2)
        .finish();
}

// Dotted pairs such as "Bb4/1.5 F4/0.5" still add up to whole beats, so the tune meets the backing
// chords at every fourth beat.
std::unique_ptr<SoundScore> undefeatedAnthem()
{
    return MusicScore(116, 16)
        .line(brass, "Bb4/1.5 F4/0.5 Bb4/1 D5/1 F5/2 D5/1 Bb4/1 C5/1.5 D5/0.5 Eb5/1 C5/1 D5/4")
        .line({.wave = Wave::saw, .amplitude = 0.035, .attack = 0.05, .release = 0.1, .brightness = 900, .legato = 0.9},
              "Bb3+D4+F4/4 Eb4+G4+Bb4/4 F3+A3+C4+F4/4 Bb3+D4+F4/4")
        .line(roundBass, "Bb2/1 F2/1 Bb2/1 F2/1 Eb2/1 Bb2/1 Eb2/1 Bb2/1 F2/1 C3/1 F2/1 C3/1 Bb2/2 F2/2")
        .drums("k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1 k/1 s/1 k/0.5 k/0.5 s/1", 0.2)
        .finish();
}

// The bass figure is 8 beats and is joined to itself to make 16, so it too must end in a blank.
// The tune's final rest counts towards its 16 beats.
std::unique_ptr<SoundScore> favouriteSong()
{
    constexpr std::string_view bounce = "C3/0.5 C4/0.5 C3/0.5 C4/0.5 F2/0.5 F3/0.5 F2/0.5 F3/0.5 "
                                        "D3/0.5 D4/0.5 D3/0.5 D4/0.5 G2/0.5 G3/0.5 G2/0.5 G3/0.5 ";
    return MusicScore(132, 16)
        .line({.wave = Wave::square, .amplitude = 0.065, .attack = 0.005, .decay = 0.4, .release = 0.03, .brightness = 3500},
              "C5/0.5 E5/0.5 G5/0.5 E5/0.5 A5/1 G5/1 F5/0.5 A5/0.5 G5/0.5 F5/0.5 E5/1 C5/1 "
              "D5/0.5 F5/0.5 E5/0.5 D5/0.5 C5/0.5 E5/0.5 G5/1 C6/1 B5/0.5 G5/0.5 C6/1 -/1")
        .line(roundBass, std::string(bounce) + std::string(bounce))
        .drums("k/1 s/1 k/1 s/0.5 h/0.5 k/1 s/1 k/1 s/0.5 h/0.5 k/1 s/1 k/1 s/0.5 h/0.5 k/1 s/1 k/1 s/0.5 h/0.5", 0.16)
        .finish();
}

// Holds the function rather than a score, so that a track costs nothing until it is asked for and
// the table can be constexpr.
struct Track {
    std::string_view name;
    std::unique_ptr<SoundScore> (*make)();
};

// The names have to match those in MusicTrackGenerator::allTracks, which lists the same tracks
// with their titles; a name changed in one place only would no longer find its music here.
constexpr Track tracks[] = {
    {"sonavel_ambient1", grasslandMelody},   {"sonavel_sea", highSeasBallad},
    {"sonavel_ambient2", chillyTune},        {"sonavel_ambient3", hotTrack},
    {"sonavel_tense", volcanicHymn},         {"sonavel_ambient5", videvazuzCarol},
    {"sonavel_ambient4", gatheringNumber},   {"sonavel_ambient6", videvazuzOceanSong},
    {"sonavel_ambient7", godsChorus},        {"sonavel_bossFight", bossyChant},
    {"sonavel_fight", fightingShanty},       {"sonavel_fightUndefeated", undefeatedAnthem},
    {"sonavel_upbeat", favouriteSong},
};

}

// Names are compared exactly, case included. Each call composes anew and the caller owns the
// result.
std::unique_ptr<SoundScore> makeMusicTrack(const std::string& name)
{
    for (const auto& track : tracks)
        if (track.name == name) return track.make();
    return nullptr;
}

// Answers without composing anything, so it is cheap to ask before making a track.
bool hasMusicTrack(const std::string& name)
{
    return std::any_of(std::begin(tracks), std::end(tracks), [&](const Track& track) { return track.name == name; });
}

}
