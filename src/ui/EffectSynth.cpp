/*
 * Composes short sound effects as lists of timed notes. A caller's name is looked up in the
 * recipes table, and the matching recipe adds its notes to a score; lambdas in the table supply
 * the pitches or levels for the shared shapes. Starts count from the beginning of the score, so
 * recipes can be layered by calling one after another, as demonShark does. Brightness, where
 * given, is a small number for noise and in the hundreds or thousands for saw and square waves, so
 * values cannot be carried from one kind to the other.
 */
#include "ui/EffectSynth.hpp"

#include "ui/MusicScore.hpp"
#include "ui/SoundRecipe.hpp"
#include "ui/SoundScatter.hpp"

#include <string_view>

namespace tarnix {
namespace {

// Lets recipes name pitches. Both sharps (G#5) and flats (Eb3) are used, so the lookup has to know
// both spellings.
double note(std::string_view name)
{
    return MusicScore::frequencyOf(name);
}

// A run of notes one after another, each ringing a little past the next one's start.
void arpeggio(SoundScore& score, std::initializer_list<std::string_view> notes, double start, double spacing, Wave wave,
              double amplitude, double ring)
{
    // The overlap depends on ring being longer than spacing. With spacing 0.07 and ring 0.25, four
    // notes start at 0, 0.07, 0.14 and 0.21, and the last ends at 0.46.
    double at = start;
    for (const auto name : notes) {
        // Designated initialisers must follow the order in which the note's fields are declared,
        // here and in the recipes below.
        score.add({.start = at, .length = ring, .wave = wave, .frequency = note(name), .amplitude = amplitude,
                   .attack = 0.003, .decay = ring / 3, .release = 0.03});
        at += spacing;
    }
}


// A step up from C5 to G5. The second note starts 0.04 before the first ends, so they join, and a
// quieter G6 an octave higher brightens it.
void good(SoundScore& s)
{
    s.add({.start = 0, .length = 0.14, .wave = Wave::triangle, .frequency = note("C5"), .amplitude = 0.4, .attack = 0.003, .decay = 0.1});
    s.add({.start = 0.1, .length = 0.3, .wave = Wave::triangle, .frequency = note("G5"), .amplitude = 0.4, .attack = 0.003, .decay = 0.15});
    s.add({.start = 0.1, .length = 0.3, .wave = Wave::sine, .frequency = note("G6"), .amplitude = 0.1, .attack = 0.003, .decay = 0.1});
}

void veryGood(SoundScore& s)
{
    arpeggio(s, {"C5", "E5", "G5", "C6"}, 0, 0.07, Wave::triangle, 0.35, 0.25);
    // Enters at 0.21, together with the fourth and last note of the run, and rings on past it to
    // 0.71.
    s.add({.start = 0.21, .length = 0.5, .wave = Wave::sine, .frequency = note("C7"), .amplitude = 0.08, .attack = 0.003, .decay = 0.2});
}

void extremelyGood(SoundScore& s)
{
    arpeggio(s, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0, 0.06, Wave::triangle, 0.3, 0.22);
    // The six notes start 0.06 apart, the last at 0.30, so this chord comes in at 0.36 as the next
    // step of the run. The noise below shares that start and must move with it.
    for (const auto name : {"C6", "E6", "G6"})
        s.add({.start = 0.36, .length = 0.8, .wave = Wave::sine, .frequency = note(name), .amplitude = 0.15, .attack = 0.005,
               .decay = 0.35, .release = 0.1, .tremoloRate = 9, .tremoloDepth = 0.3});
    s.add({.start = 0.36, .length = 0.6, .wave = Wave::noise, .frequency = 9000, .amplitude = 0.08, .decay = 0.2, .brightness = 2});
}

// A step down, the reverse of good: the lower note starts at 0.16, exactly when the first ends,
// and is twice as long.
void bad(SoundScore& s)
{
    s.add({.start = 0, .length = 0.16, .wave = Wave::square, .frequency = note("E3"), .amplitude = 0.25, .release = 0.03, .brightness = 1200});
    s.add({.start = 0.16, .length = 0.32, .wave = Wave::square, .frequency = note("C3"), .amplitude = 0.25, .decay = 0.25,
           .release = 0.06, .brightness = 1000});
}

void veryBad(SoundScore& s)
{
    s.add({.start = 0, .length = 0.15, .wave = Wave::saw, .frequency = note("G3"), .amplitude = 0.28, .brightness = 1400});
    s.add({.start = 0.15, .length = 0.15, .wave = Wave::saw, .frequency = note("Eb3"), .amplitude = 0.28, .brightness = 1200});
    // After two short falling notes, the third begins at 0.3 as they finish and slides from B2
    // down to F2, ending at 0.85.
    s.add({.start = 0.3, .length = 0.55, .wave = Wave::saw, .frequency = note("B2"), .endFrequency = note("F2"), .amplitude = 0.3,
           .decay = 0.4, .release = 0.1, .brightness = 900});
}

// A single steady pitch, with neither the rise of good nor the fall of bad.
void neutral(SoundScore& s)
{
    s.add({.start = 0, .length = 0.09, .wave = Wave::sine, .frequency = note("A5"), .amplitude = 0.3, .attack = 0.003, .decay = 0.03});
}

void gems(SoundScore& s)
{
    SoundScatter scatter(7);
    // Seven glints start 0.035 apart, the last at 0.21, and end by 0.41. The trembling note below
    // lasts 0.45 and so lies under all of them.
    for (int i = 0; i < 7; ++i)
        s.add({.start = i * 0.035, .length = 0.2, .wave = Wave::sine, .frequency = scatter.next(2600, 5200), .amplitude = 0.18,
               .attack = 0.002, .decay = 0.06});
    s.add({.start = 0, .length = 0.45, .wave = Wave::triangle, .frequency = note("E6"), .amplitude = 0.12, .decay = 0.15,
           .tremoloRate = 16, .tremoloDepth = 0.6});
}

// One quick upward slide; plop below has nearly the same shape but slides down.
void pop(SoundScore& s)
{
    s.add({.start = 0, .length = 0.06, .wave = Wave::sine, .frequency = 300, .endFrequency = 1400, .amplitude = 0.45,
           .attack = 0.002, .release = 0.02});
}

// The sneak window's tick: the shortest, sharpest sound of the game, so that ticks fifty
// times a second still come through one by one, as a rattle that says "now".
void pop2(SoundScore& s)
{
    // At fifty ticks a second the starts are 0.02 apart. A tick of 0.012 leaves 0.008 of silence
    // between them; at 0.02 or longer the rattle would blur into one tone.
    s.add({.start = 0, .length = 0.012, .wave = Wave::sine, .frequency = 2000, .amplitude = 0.5, .attack = 0.0005,
           .decay = 0.004, .release = 0.003});
}

void eat(SoundScore& s)
{
    // Three bites, unevenly spaced by 0.09 and 0.10. Each lasts 0.06, so there is a gap before the
    // next.
    for (double at : {0.0, 0.09, 0.19})
        s.add({.start = at, .length = 0.06, .wave = Wave::noise, .frequency = 1800, .amplitude = 0.9, .attack = 0.002,
               .decay = 0.02, .release = 0.01, .brightness = 1});
}

void drink(SoundScore& s)
{
    // Two gulps falling from 520 to 240, with 0.06 of silence between the first's end at 0.11 and
    // the second's start.
    for (double at : {0.0, 0.17})
        s.add({.start = at, .length = 0.11, .wave = Wave::sine, .frequency = 520, .endFrequency = 240, .amplitude = 0.4,
               .attack = 0.01, .release = 0.03});
}

// Noise and a tone rise together over the same 0.9, the noise tenfold and the tone fourfold. Long
// attacks and releases make it swell and fade instead of striking.
void portal(SoundScore& s)
{
    s.add({.start = 0, .length = 0.9, .wave = Wave::noise, .frequency = 300, .endFrequency = 3000, .amplitude = 0.5,
           .attack = 0.3, .release = 0.3, .brightness = 2});
    s.add({.start = 0, .length = 0.9, .wave = Wave::sine, .frequency = 200, .endFrequency = 800, .amplitude = 0.2,
           .attack = 0.2, .release = 0.3, .tremoloRate = 11, .tremoloDepth = 0.5});
}

// Noise sweeping downwards, the opposite direction to portal and about a quarter of its length.
void swoosh(SoundScore& s)
{
    s.add({.start = 0, .length = 0.22, .wave = Wave::noise, .frequency = 4000, .endFrequency = 800, .amplitude = 0.6,
           .attack = 0.04, .release = 0.08, .brightness = 1.5});
}

void enchantment(SoundScore& s)
{
    // The ring of 0.5 is much longer than the spacing of 0.08, so the run piles up into a chord:
    // from 0.24 to 0.5 all four notes sound together.
    arpeggio(s, {"E5", "G#5", "B5", "E6"}, 0, 0.08, Wave::triangle, 0.2, 0.5);
    s.add({.start = 0, .length = 0.9, .wave = Wave::sine, .frequency = 1500, .endFrequency = 3000, .amplitude = 0.1,
           .attack = 0.1, .release = 0.3, .tremoloRate = 12, .tremoloDepth = 0.8});
}

// Two squeals, one rising and one falling, with a pause of 0.02 between them. The fast vibrato
// makes both wobble.
void gremlin(SoundScore& s)
{
    s.add({.start = 0, .length = 0.1, .wave = Wave::square, .frequency = 800, .endFrequency = 1400, .amplitude = 0.15,
           .vibratoRate = 30, .vibratoDepth = 0.05, .brightness = 3000});
    s.add({.start = 0.12, .length = 0.16, .wave = Wave::square, .frequency = 1300, .endFrequency = 600, .amplitude = 0.15,
           .vibratoRate = 30, .vibratoDepth = 0.05, .brightness = 3000});
}

// Three layers make one blow: a burst of noise, a thump dropping from 150 to 50, and a high ring
// that starts 0.01 later and outlasts both.
void critical(SoundScore& s)
{
    s.add({.start = 0, .length = 0.12, .wave = Wave::noise, .frequency = 2500, .amplitude = 0.7, .attack = 0.001, .decay = 0.04});
    s.add({.start = 0, .length = 0.2, .wave = Wave::sine, .frequency = 150, .endFrequency = 50, .amplitude = 0.5, .attack = 0.001, .decay = 0.08});
    s.add({.start = 0.01, .length = 0.35, .wave = Wave::sine, .frequency = 2500, .amplitude = 0.2, .attack = 0.001, .decay = 0.1});
}

// Built like critical but lower and rougher: a saw falling from 90 to 40 replaces the thump, and
// there is no high ring.
void criticalEnemy(SoundScore& s)
{
    s.add({.start = 0, .length = 0.4, .wave = Wave::saw, .frequency = 90, .endFrequency = 40, .amplitude = 0.45, .attack = 0.002,
           .decay = 0.15, .brightness = 500});
    s.add({.start = 0, .length = 0.25, .wave = Wave::noise, .frequency = 800, .amplitude = 0.8, .attack = 0.001, .decay = 0.08});
}

void healerCritical(SoundScore& s)
{
    s.add({.start = 0, .length = 0.15, .wave = Wave::sine, .frequency = 140, .endFrequency = 70, .amplitude = 0.3, .decay = 0.06});
    for (const auto name : {"C6", "G6"})
        s.add({.start = 0.02, .length = 0.5, .wave = Wave::sine, .frequency = note(name), .amplitude = 0.18, .attack = 0.002, .decay = 0.18});
}

void enemyBlocks(SoundScore& s)
{
    // The three pitches are not whole multiples of one another (1770 is about 1.44 times 1230),
    // which makes them clank like metal instead of blending into a note.
    for (double frequency : {1230.0, 1770.0, 2900.0})
        s.add({.start = 0, .length = 0.18, .wave = Wave::square, .frequency = frequency, .amplitude = 0.08, .attack = 0.001,
               .decay = 0.05, .brightness = 6000});
}

// A dull knock sliding from 220 to 160, with a noise click of 0.03 for its edge, so it is easily
// told from the high clank of enemyBlocks.
void playerBlocks(SoundScore& s)
{
    s.add({.start = 0, .length = 0.12, .wave = Wave::sine, .frequency = 220, .endFrequency = 160, .amplitude = 0.5, .attack = 0.001, .decay = 0.04});
    s.add({.start = 0, .length = 0.03, .wave = Wave::noise, .frequency = 2500, .amplitude = 0.5, .attack = 0.001, .brightness = 1});
}

void arrow(SoundScore& s)
{
    s.add({.start = 0, .length = 0.18, .wave = Wave::sine, .frequency = 2400, .endFrequency = 1200, .amplitude = 0.15, .attack = 0.01});
    s.add({.start = 0, .length = 0.16, .wave = Wave::noise, .frequency = 6000, .amplitude = 0.4, .attack = 0.02, .brightness = 2});
    // The hit begins at 0.18, the moment the whistle ends; a change to the flight's length has to
    // move this start too.
    s.add({.start = 0.18, .length = 0.1, .wave = Wave::sine, .frequency = 180, .endFrequency = 90, .amplitude = 0.45, .attack = 0.001, .decay = 0.03});
}

void xpBonus(SoundScore& s)
{
    // With a ring of 0.15 and a spacing of 0.04, up to four notes overlap, so each is kept as
    // quiet as 0.07.
    arpeggio(s, {"C6", "D6", "E6", "G6", "C7"}, 0, 0.04, Wave::square, 0.07, 0.15);
}

// A rise from 660 to 990, a fifth. autoFightOff plays the same two beeps in reverse order, so the
// pair should be changed together.
void autoFightOn(SoundScore& s)
{
    s.add({.start = 0, .length = 0.07, .wave = Wave::square, .frequency = 660, .amplitude = 0.12, .brightness = 3000});
    s.add({.start = 0.09, .length = 0.09, .wave = Wave::square, .frequency = 990, .amplitude = 0.12, .brightness = 3000});
}

void autoFightOff(SoundScore& s)
{
    s.add({.start = 0, .length = 0.07, .wave = Wave::square, .frequency = 990, .amplitude = 0.12, .brightness = 3000});
    s.add({.start = 0.09, .length = 0.09, .wave = Wave::square, .frequency = 660, .amplitude = 0.12, .brightness = 3000});
}

void dice(SoundScore& s)
{
    SoundScatter scatter(3);
    double at = 0;
    // Nine clicks. The gaps are asked for between 0.03 and 0.08, and a click lasts 0.025, so even
    // the shortest gap keeps them apart.
    for (int i = 0; i < 9; ++i) {
        s.add({.start = at, .length = 0.025, .wave = Wave::noise, .frequency = scatter.next(2000, 4000), .amplitude = 0.9,
               .attack = 0.001, .decay = 0.006, .release = 0.005, .brightness = 3});
        at += scatter.next(0.03, 0.08);
    }
}

// One breath: noise that sinks to 60 percent of cutoff (450 falls to 270) over a faint saw at
// pitch. The saw's strong tremolo supplies the rattle, and both swell and fade over the same
// times.
void snore(SoundScore& s, double pitch, double cutoff)
{
    s.add({.start = 0, .length = 1.4, .wave = Wave::noise, .frequency = cutoff, .endFrequency = cutoff * 0.6, .amplitude = 0.5,
           .attack = 0.6, .release = 0.6});
    s.add({.start = 0, .length = 1.4, .wave = Wave::saw, .frequency = pitch, .amplitude = 0.06, .attack = 0.6, .release = 0.6,
           .tremoloRate = 22, .tremoloDepth = 0.7, .brightness = 300});
}

// A short falling drop. The table's three plops differ only in their pitches, such as 900 to 300.
void plop(SoundScore& s, double from, double to)
{
    s.add({.start = 0, .length = 0.08, .wave = Wave::sine, .frequency = from, .endFrequency = to, .amplitude = 0.45, .attack = 0.002, .release = 0.03});
}

void fishingBubbles(SoundScore& s)
{
    SoundScatter scatter(11);
    for (int i = 0; i < 6; ++i) {
        const double low = scatter.next(300, 600);
        // Each bubble rises to three times its own start, so 400 goes to 1200. At 0.035 long and
        // 0.06 apart, the six stay separate and end by 0.335.
        s.add({.start = i * 0.06, .length = 0.035, .wave = Wave::sine, .frequency = low, .endFrequency = low * 3, .amplitude = 0.3,
               .attack = 0.002, .release = 0.01});
    }
}

void shark(SoundScore& s)
{
    double at = 0;
    // The shrinking steps speed up the two-note figure: pairs start at 0, 0.3, 0.52 and 0.68. Note
    // lengths are shares of the step, and F2 ends at 0.9 of it, so a pair is over before the next
    // begins.
    for (double step : {0.3, 0.22, 0.16, 0.12}) {
        s.add({.start = at, .length = step * 0.8, .wave = Wave::saw, .frequency = note("E2"), .amplitude = 0.35, .attack = 0.01, .brightness = 400});
        s.add({.start = at + step * 0.5, .length = step * 0.4, .wave = Wave::saw, .frequency = note("F2"), .amplitude = 0.35,
               .attack = 0.01, .brightness = 400});
        at += step;
    }
}

// A hurt: a thud, and a groan that falls further the worse the wound.
void playerHurt(SoundScore& s, double level)
{
    // Level 1 gives the weight 0.8 and level 3 gives 1.2, which scales the loudness of the thud
    // and the groan.
    const double weight = 0.6 + 0.2 * level;
    s.add({.start = 0, .length = 0.15, .wave = Wave::sine, .frequency = 200, .endFrequency = 80, .amplitude = 0.35 * weight,
           .attack = 0.001, .decay = 0.05});
    // At level 1 the groan falls from 290 to 165 in 0.32; at level 3 from 230 to 95 in 0.56. The
    // formula suits the table's levels 1 to 3; from about 5.7 the end pitch would drop below zero.
    s.add({.start = 0.02, .length = 0.2 + 0.12 * level, .wave = Wave::saw, .frequency = 320 - 30 * level,
           .endFrequency = 200 - 35 * level, .amplitude = 0.18 * weight, .attack = 0.02, .release = 0.08,
           .vibratoRate = 7, .vibratoDepth = 0.02, .brightness = 1100});
    // An exact comparison, which works because the table passes whole levels. The worst wound adds
    // a burst of noise.
    if (level == 3)
        s.add({.start = 0, .length = 0.2, .wave = Wave::noise, .frequency = 600, .amplitude = 0.6, .attack = 0.001, .decay = 0.07});
}

// The player's blow landing. The weapon gives the kind of sound; the level (how badly
// the enemy is hurt by now, 3 the worst) makes it heavier.
void enemyHurt(SoundScore& s, double level, std::string_view weapon)
{
    // Runs from 0.85 at level 1 to 1.15 at level 3 and scales the weapon's own layers; the groan
    // at the end has its own scaling.
    const double weight = 0.7 + 0.15 * level;
    if (weapon == "Hammer") {
        // A heavier blow starts lower and lasts longer: 120 for 0.26 at level 1, 100 for 0.34 at
        // level 3. Both sink to 45.
        s.add({.start = 0, .length = 0.22 + 0.04 * level, .wave = Wave::sine, .frequency = 130 - 10 * level, .endFrequency = 45,
               .amplitude = 0.55 * weight, .attack = 0.001, .decay = 0.08});
        s.add({.start = 0, .length = 0.12, .wave = Wave::noise, .frequency = 600, .amplitude = 0.7 * weight, .attack = 0.001, .decay = 0.04});
    } else if (weapon == "Staff") {
        // A zap dropping from 1200 to 220 at level 1 and to 160 at level 3, with a thump following
        // 0.05 later.
        s.add({.start = 0, .length = 0.18 + 0.04 * level, .wave = Wave::square, .frequency = 1200, .endFrequency = 250 - 30 * level,
               .amplitude = 0.14 * weight, .attack = 0.002, .release = 0.04, .brightness = 3000});
        s.add({.start = 0.05, .length = 0.12, .wave = Wave::sine, .frequency = 160, .endFrequency = 70, .amplitude = 0.35 * weight,
               .attack = 0.001, .decay = 0.05});
    } else {
        // Taken for "Sword" and also for a name that matches neither branch above, so a misspelt
        // weapon sounds like a blade.
        s.add({.start = 0, .length = 0.13 + 0.03 * level, .wave = Wave::noise, .frequency = 7000, .endFrequency = 2500,
               .amplitude = 0.7 * weight, .attack = 0.003, .release = 0.04, .brightness = 1.2});
        // The blade's ring, lower as the level rises: 2900, 2700, then 2500.
        s.add({.start = 0.03, .length = 0.3, .wave = Wave::sine, .frequency = 3100 - 200 * level, .amplitude = 0.09 * weight,
               .attack = 0.001, .decay = 0.1});
    }
    // From level 2 the enemy groans as well. Its loudness is 0.12 at level 2 and 0.18 at level 3,
    // and it falls to 110 and 90.
    if (level >= 2)
        s.add({.start = 0.04, .length = 0.15 + 0.05 * level, .wave = Wave::saw, .frequency = 260, .endFrequency = 150 - 20 * level,
               .amplitude = 0.06 * level, .attack = 0.02, .release = 0.05, .vibratoRate = 8, .vibratoDepth = 0.03, .brightness = 900});
}

// A dying cry: a voice falling from one pitch to another, shaking as it goes.
void deathCry(SoundScore& s, double from, double to, double seconds, double shake)
{
    // The breath noise below follows at three times the voice's pitch with the same length and
    // release, so both fade together. A cry from 330 to 160 over 0.45 has noise from 990 to 480
    // and a release of 0.15.
    s.add({.start = 0, .length = seconds, .wave = Wave::saw, .frequency = from, .endFrequency = to, .amplitude = 0.25,
           .attack = 0.03, .release = seconds / 3, .vibratoRate = 6, .vibratoDepth = shake, .brightness = 1300});
    s.add({.start = 0, .length = seconds, .wave = Wave::noise, .frequency = from * 3, .endFrequency = to * 3, .amplitude = 0.15,
           .attack = 0.03, .release = seconds / 3, .brightness = 3});
}

void stinger(SoundScore& s, std::initializer_list<std::string_view> first, std::initializer_list<std::string_view> second,
             double tremolo)
{
    // The first chord lasts until 0.3 and the second enters at 0.2, so they overlap for 0.1 and
    // the change leaves no hole.
    for (const auto name : first)
        s.add({.start = 0, .length = 0.3, .wave = Wave::saw, .frequency = note(name), .amplitude = 0.1, .attack = 0.005,
               .decay = 0.2, .release = 0.05, .brightness = 2200});
    // A tremolo of 0 also sets the depth to 0, so the second chord is held steady; Stinger6 passes
    // 14 and gets the shaking version.
    for (const auto name : second)
        s.add({.start = 0.2, .length = 0.7, .wave = Wave::saw, .frequency = note(name), .amplitude = 0.09, .attack = 0.005,
               .release = 0.3, .tremoloRate = tremolo, .tremoloDepth = tremolo > 0 ? 0.7 : 0, .brightness = 2000});
    // A falling thump and a burst of noise mark the opening, under the first chord.
    s.add({.start = 0, .length = 0.4, .wave = Wave::sine, .frequency = 110, .endFrequency = 50, .amplitude = 0.45, .attack = 0.001, .decay = 0.12});
    s.add({.start = 0, .length = 0.6, .wave = Wave::noise, .frequency = 7000, .amplitude = 0.2, .attack = 0.001, .decay = 0.2, .brightness = 1});
}

// Breath noise with two saws that fall to a little over half their pitch. Start shifts all three
// layers, so roars can be stacked, and the release is half the length, giving a long fade.
void roar(SoundScore& s, double start, double pitch, double seconds, double amplitude)
{
    s.add({.start = start, .length = seconds, .wave = Wave::noise, .frequency = 1200, .endFrequency = 300, .amplitude = amplitude * 1.3,
           .attack = 0.15, .release = seconds / 2});
    s.add({.start = start, .length = seconds, .wave = Wave::saw, .frequency = pitch, .endFrequency = pitch * 0.55,
           .amplitude = amplitude, .attack = 0.12, .release = seconds / 2, .vibratoRate = 8, .vibratoDepth = 0.04, .brightness = 900});
    // Slightly sharper than the first saw, 112.2 against 110, so the two beat against each other
    // and sound rough. Its vibrato also runs at another rate, which keeps them from moving as one.
    s.add({.start = start, .length = seconds, .wave = Wave::saw, .frequency = pitch * 1.02, .endFrequency = pitch * 0.57,
           .amplitude = amplitude * 0.6, .attack = 0.12, .release = seconds / 2, .vibratoRate = 6, .vibratoDepth = 0.05,
           .brightness = 700});
}

void demon(SoundScore& s)
{
    // 70 and 74 lie close enough to beat about four times a second, while 105 is a fifth above 70.
    // All three fall to 80 percent, so the intervals hold during the slide.
    for (double pitch : {70.0, 74.0, 105.0})
        s.add({.start = 0, .length = 1.2, .wave = Wave::saw, .frequency = pitch, .endFrequency = pitch * 0.8, .amplitude = 0.18,
               .attack = 0.2, .release = 0.5, .vibratoRate = 4, .vibratoDepth = 0.03, .brightness = 600});
    s.add({.start = 0, .length = 1.2, .wave = Wave::noise, .frequency = 400, .amplitude = 0.5, .attack = 0.3, .release = 0.5});
}

void snowQueen(SoundScore& s)
{
    for (double pitch : {2000.0, 2500.0, 3000.0})
        s.add({.start = (pitch - 2000) / 5000, .length = 1.1, .wave = Wave::sine, .frequency = pitch, .endFrequency = pitch * 0.6,
               .amplitude = 0.12, .attack = 0.05, .release = 0.4, .tremoloRate = 13, .tremoloDepth = 0.6});
    s.add({.start = 0, .length = 1.3, .wave = Wave::noise, .frequency = 8000, .amplitude = 0.25, .attack = 0.4, .release = 0.6, .brightness = 4});
}

void sandLord(SoundScore& s)
{
    s.add({.start = 0, .length = 1.4, .wave = Wave::noise, .frequency = 300, .amplitude = 0.7, .attack = 0.4, .release = 0.6});
    // This voice and the next enter at 0.2, out of the noise already swelling. They stay a fifth
    // apart as they sink: 147 to 98 at the start, 138 to 92 at the end.
    s.add({.start = 0.2, .length = 1.1, .wave = Wave::saw, .frequency = 98, .endFrequency = 92, .amplitude = 0.22, .attack = 0.15,
           .release = 0.4, .brightness = 700});
    s.add({.start = 0.2, .length = 1.1, .wave = Wave::saw, .frequency = 147, .endFrequency = 138, .amplitude = 0.12, .attack = 0.15,
           .release = 0.4, .brightness = 800});
}

void argus(SoundScore& s)
{
    double at = 0;
    for (double pitch : {440.0, 554.0, 659.0, 831.0}) {
        // The length shrinks by the delay, so the four voices enter 0.12 apart and all stop at
        // 1.0. The last starts at 0.36 and lasts 0.64.
        s.add({.start = at, .length = 1.0 - at, .wave = Wave::sine, .frequency = pitch, .amplitude = 0.12, .attack = 0.05,
               .release = 0.3, .vibratoRate = 7, .vibratoDepth = 0.04});
        at += 0.12;
    }
}

void demonShark(SoundScore& s)
{
    s.add({.start = 0, .length = 1.2, .wave = Wave::saw, .frequency = 55, .amplitude = 0.35, .attack = 0.1, .release = 0.4,
           .vibratoRate = 3, .vibratoDepth = 0.04, .brightness = 300});
    // Both recipes start at 0 and are over before 0.8, so they play inside the rumble of 1.2. A
    // change to either is heard here too.
    shark(s);
    fishingBubbles(s);
}

void dragon(SoundScore& s)
{
    roar(s, 0, 110, 1.5, 0.3);
}

void dragonElite(SoundScore& s)
{
    roar(s, 0, 80, 2.2, 0.3);
    // The second, higher roar runs from 0.35 to 1.95 and the screech from 0.5 to 1.4, both within
    // the first roar's 2.2, so the deepest voice opens and closes the sound.
    roar(s, 0.35, 120, 1.6, 0.22);
    s.add({.start = 0.5, .length = 0.9, .wave = Wave::saw, .frequency = 1400, .endFrequency = 900, .amplitude = 0.07,
           .attack = 0.1, .release = 0.4, .vibratoRate = 11, .vibratoDepth = 0.03, .brightness = 3000});
}

// Every effect by its name.
constexpr SoundRecipe recipes[] = {
    {"sonavel_good", good},
    {"sonavel_veryGood", veryGood},
    {"sonavel_extremelyGood", extremelyGood},
    {"sonavel_bad", bad},
    {"sonavel_veryBad", veryBad},
    {"sonavel_neutral", neutral},
    {"sonavel_gems", gems},
    {"sonavel_pop", pop},
    {"sonavel_pop2", pop2},
    {"sonavel_eat", eat},
    {"sonavel_drink", drink},
    {"sonavel_portal", portal},
    {"sonavel_swoosh", swoosh},
    {"sonavel_enchantment", enchantment},
    {"sonavel_gremlin1", gremlin},
    {"sonavel_critical", critical},
    {"sonavel_criticalEnemy", criticalEnemy},
    {"sonavel_healerCritical", healerCritical},
    {"sonavel_enemyBlocks", enemyBlocks},
    {"sonavel_playerBlocks", playerBlocks},
    {"sonavel_arrow", arrow},
    {"sonavel_xpBonus", xpBonus},
    {"sonavel_autoFightOn", autoFightOn},
    {"sonavel_autoFightOff", autoFightOff},
    {"sonavel_dice", dice},
    {"sonavel_sleep1", [](SoundScore& s) { snore(s, 90, 450); }},
    {"sonavel_sleep2", [](SoundScore& s) { snore(s, 70, 900); }},
    {"sonavel_plop1", [](SoundScore& s) { plop(s, 900, 300); }},
    {"sonavel_plop2", [](SoundScore& s) { plop(s, 700, 250); }},
    {"sonavel_plop3", [](SoundScore& s) { plop(s, 1100, 400); }},
    {"sonavel_fishingBubbles", fishingBubbles},
    {"sonavel_shark", shark},
    {"brisolt_death_male_small", [](SoundScore& s) { deathCry(s, 330, 160, 0.45, 0.02); }},
    {"brisolt_death_male_large", [](SoundScore& s) { deathCry(s, 160, 70, 0.8, 0.02); }},
    {"sonavel_death_medium", [](SoundScore& s) { deathCry(s, 240, 110, 0.6, 0.05); }},
    {"sonavel_death_female", [](SoundScore& s) { deathCry(s, 620, 300, 0.7, 0.035); }},
    {"Stinger2", [](SoundScore& s) { stinger(s, {"D4", "F4", "A4"}, {"D3", "A3"}, 0); }},
    {"Stinger5", [](SoundScore& s) { stinger(s, {"C4", "Eb4", "G4"}, {"Db4", "F4", "Ab4"}, 0); }},
    {"Stinger6", [](SoundScore& s) { stinger(s, {"B3", "F4"}, {"B4", "D5", "F5"}, 14); }},
    {"sonavel_demon", demon},
    {"sonavel_snowQueen", snowQueen},
    {"sonavel_sandLord", sandLord},
    {"sonavel_argus", argus},
    {"sonavel_demonShark", demonShark},
    {"dragon", dragon},
    {"dragonElite", dragonElite},
    {"sonavel_playerHurt1", [](SoundScore& s) { playerHurt(s, 1); }},
    {"sonavel_enemyHurt1Hammer", [](SoundScore& s) { enemyHurt(s, 1, "Hammer"); }},
    {"sonavel_enemyHurt1Staff", [](SoundScore& s) { enemyHurt(s, 1, "Staff"); }},
    {"sonavel_enemyHurt1Sword", [](SoundScore& s) { enemyHurt(s, 1, "Sword"); }},
    {"sonavel_playerHurt2", [](SoundScore& s) { playerHurt(s, 2); }},
    {"sonavel_enemyHurt2Hammer", [](SoundScore& s) { enemyHurt(s, 2, "Hammer"); }},
    {"sonavel_enemyHurt2Staff", [](SoundScore& s) { enemyHurt(s, 2, "Staff"); }},
    {"sonavel_enemyHurt2Sword", [](SoundScore& s) { enemyHurt(s, 2, "Sword"); }},
    {"sonavel_playerHurt3", [](SoundScore& s) { playerHurt(s, 3); }},
    {"sonavel_enemyHurt3Hammer", [](SoundScore& s) { enemyHurt(s, 3, "Hammer"); }},
    {"sonavel_enemyHurt3Staff", [](SoundScore& s) { enemyHurt(s, 3, "Staff"); }},
    {"sonavel_enemyHurt3Sword", [](SoundScore& s) { enemyHurt(s, 3, "Sword"); }},
};

}

// Reads the same table as the two functions below, so one new entry there makes a sound that can
// be built, listed and found. Names must match the table's spelling, prefix included.
std::unique_ptr<SoundScore> makeEffectSound(const std::string& name)
{
    return makeFromRecipes(recipes, name);
}

std::vector<std::string> effectSoundNames()
{
    return namesOfRecipes(recipes);
}

bool hasEffectSound(const std::string& name)
{
    return hasRecipe(recipes, name);
}

}
