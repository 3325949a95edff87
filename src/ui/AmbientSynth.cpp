/*
 * Builds the surroundings' sounds as scores of short noise, sine and square-wave parts. A table
 * pairs each resource name with a function that adds its parts to a score, and the three public
 * functions at the end all go through that table. The helpers before it add recurring textures
 * such as swells, crackles and chirps, with start times in seconds from the beginning of the
 * score. Adding a sound therefore takes one new table row.
 */
#include "ui/AmbientSynth.hpp"

#include "ui/SoundRecipe.hpp"
#include "ui/SoundScatter.hpp"

#include <string_view>

namespace tarnix {
namespace {

// Attack and release scale with the length, so short and long swells keep the same shape: 3
// seconds give 1.2 of attack and 1.5 of release. The frequency sinks to 70 percent on the way, for
// example from 600 to 420.
void swell(SoundScore& s, double start, double seconds, double cutoff, double amplitude)
{
    s.add({.start = start, .length = seconds, .wave = Wave::noise, .frequency = cutoff, .endFrequency = cutoff * 0.7,
           .amplitude = amplitude, .attack = seconds * 0.4, .release = seconds * 0.5});
}

// Spreads the crackles at random over the given time. The latest start is 0.05 before the end and
// a crackle lasts 0.015, so with 3 seconds the last one is over by 2.965.
void crackles(SoundScore& s, std::uint32_t seed, int count, double seconds, double amplitude)
{
    SoundScatter scatter(seed);
    // Each crackle takes two draws, its start and then its frequency; the braces evaluate them in
    // that order, so reordering the draws would change the sound.
    for (int i = 0; i < count; ++i)
        s.add({.start = scatter.next(0, seconds - 0.05), .length = 0.015, .wave = Wave::noise, .frequency = scatter.next(1500, 4000),
               .amplitude = amplitude, .attack = 0.001, .release = 0.008, .brightness = 2});
}

// Adds a run of short chirps, one after another, each gliding up to 1.4 times its own starting
// pitch.
void chirps(SoundScore& s, std::uint32_t seed, double start, int count, double from, double to)
{
    SoundScatter scatter(seed);
    double at = start;
    for (int i = 0; i < count; ++i) {
        // The pitch is kept in a variable because both ends of the glide must come from the same
        // draw.
        const double pitch = scatter.next(from, to);
        s.add({.start = at, .length = 0.06, .wave = Wave::sine, .frequency = pitch, .endFrequency = pitch * 1.4, .amplitude = 0.12,
               .attack = 0.005, .release = 0.02});
        // The step is at least 0.08 and a chirp lasts 0.06, so neighbours in a run do not overlap.
        at += scatter.next(0.08, 0.14);
    }
}

// A quarter second of fluttering tone, then a quarter second of silence, repeated. A chirp is
// added only if it ends before the time is up: 3 seconds give six, the last starting at 2.5, and
// 2.5 seconds give five.
void crickets(SoundScore& s, double seconds, double pitch, double amplitude)
{
    for (double at = 0; at + 0.25 < seconds; at += 0.5)
        s.add({.start = at, .length = 0.25, .wave = Wave::sine, .frequency = pitch, .amplitude = amplitude, .attack = 0.02,
               .release = 0.05, .tremoloRate = 30, .tremoloDepth = 1});
}

// Every sound of the surroundings by its name.
constexpr SoundRecipe recipes[] = {
    {"sonavel_ambient_water1", [](SoundScore& s) { swell(s, 0, 3, 600, 0.5); }},
    {"sonavel_ambient_water2",
     [](SoundScore& s) {
         // Three waves of 0.8 seconds start 0.9 apart, which leaves a short lull of 0.1 between
         // them.
         for (double at : {0.0, 0.9, 1.8}) swell(s, at, 0.8, 900, 0.4);
         // The falling drop comes at 2.2, inside the last wave, which runs from 1.8 to 2.6.
         s.add({.start = 2.2, .length = 0.08, .wave = Wave::sine, .frequency = 800, .endFrequency = 300, .amplitude = 0.15});
     }},
    {"sonavel_ambient_water3",
     [](SoundScore& s) {
         // Fourteen rising drips, the latest starting at 2.4 and lasting 0.04, so they all stay
         // within the 2.5 seconds of the hiss added below.
         SoundScatter scatter(5);
         for (int i = 0; i < 14; ++i) {
             const double pitch = scatter.next(900, 2000);
             s.add({.start = scatter.next(0, 2.4), .length = 0.04, .wave = Wave::sine, .frequency = pitch,
                    .endFrequency = pitch * 1.5, .amplitude = 0.08, .attack = 0.003, .release = 0.015});
         }
         s.add({.start = 0, .length = 2.5, .wave = Wave::noise, .frequency = 3000, .amplitude = 0.06, .attack = 0.5,
                .release = 0.8, .brightness = 1});
     }},
    {"sonavel_ambient_fire1",
     [](SoundScore& s) {
         // A low, steady bed of noise lies under the crackles, which are scattered over the same 3
         // seconds.
         s.add({.start = 0, .length = 3, .wave = Wave::noise, .frequency = 300, .amplitude = 0.3, .attack = 0.5, .release = 0.8});
         crackles(s, 17, 14, 3, 0.5);
     }},
    {"sonavel_ambient_fire2",
     [](SoundScore& s) {
         // Here the bed leads: it is louder than in the first fire and wavers through its tremolo,
         // with 5 crackles in place of 14.
         s.add({.start = 0, .length = 3, .wave = Wave::noise, .frequency = 500, .amplitude = 0.5, .attack = 0.6, .release = 0.9,
                .tremoloRate = 3, .tremoloDepth = 0.6, .brightness = 0.8});
         crackles(s, 23, 5, 3, 0.4);
     }},
    {"sonavel_ambient_fire3",
     [](SoundScore& s) {
         // The crackles lead here, 30 in 2.5 seconds or about twelve a second, over a faint hiss
         // at 0.05.
         crackles(s, 29, 30, 2.5, 0.45);
         s.add({.start = 0, .length = 2.5, .wave = Wave::noise, .frequency = 6000, .amplitude = 0.05, .attack = 0.4,
                .release = 0.6, .brightness = 1});
     }},
    {"sonavel_ambient_wind1",
     [](SoundScore& s) {
         // The gust rises for 1 second and dies away over 1.2, while its frequency climbs from 700
         // to 1100.
         s.add({.start = 0, .length = 3.5, .wave = Wave::noise, .frequency = 700, .endFrequency = 1100, .amplitude = 0.35,
                .attack = 1, .release = 1.2, .brightness = 3});
     }},
    {"sonavel_ambient_wind2",
     [](SoundScore& s) {
         // A wider climb than the first wind, with a slow tremolo that makes the gust come and go.
         s.add({.start = 0, .length = 3, .wave = Wave::noise, .frequency = 400, .endFrequency = 1500, .amplitude = 0.35,
                .attack = 0.8, .release = 1, .tremoloRate = 0.5, .tremoloDepth = 0.6, .brightness = 4});
     }},
    {"sonavel_ambient_wind3",
     [](SoundScore& s) {
         s.add({.start = 0, .length = 3, .wave = Wave::noise, .frequency = 1500, .endFrequency = 2200, .amplitude = 0.3,
                .attack = 1, .release = 1, .brightness = 10});
     }},
    {"sonavel_ambient_bird1",
     [](SoundScore& s) {
         // The first run is over by 0.34 at the latest, so a clear pause separates it from the
         // second, slightly higher one at 0.9.
         chirps(s, 31, 0, 3, 3000, 3400);
         chirps(s, 37, 0.9, 3, 3100, 3500);
     }},
    {"sonavel_ambient_bird2",
     [](SoundScore& s) {
         double at = 0;
         // Three warbling notes, middle, high and low; each lasts 0.3 and the next starts 0.45
         // later, leaving a gap of 0.15.
         for (double pitch : {2500.0, 2800.0, 2300.0}) {
             s.add({.start = at, .length = 0.3, .wave = Wave::sine, .frequency = pitch, .amplitude = 0.1, .attack = 0.02,
                    .release = 0.06, .vibratoRate = 25, .vibratoDepth = 0.08});
             at += 0.45;
         }
     }},
    {"sonavel_ambient_bird3",
     [](SoundScore& s) {
         // A two-note falling call, given twice. The second note starts 0.05 after the first ends,
         // and one call takes 0.6, so 0.2 of silence comes before the next at 0.8.
         for (double at : {0.0, 0.8}) {
             s.add({.start = at, .length = 0.25, .wave = Wave::sine, .frequency = 1320, .amplitude = 0.12, .attack = 0.02, .release = 0.08});
             s.add({.start = at + 0.3, .length = 0.3, .wave = Wave::sine, .frequency = 1050, .amplitude = 0.12, .attack = 0.02, .release = 0.1});
         }
     }},
    {"sonavel_ambient_night1", [](SoundScore& s) { crickets(s, 3, 4500, 0.06); }},
    {"sonavel_ambient_night2",
     [](SoundScore& s) {
         // Two hoots, the second longer and sinking slightly. Each pair takes 0.9, so the repeat
         // at 1.3 follows a pause of 0.4.
         for (double at : {0.0, 1.3}) {
             s.add({.start = at, .length = 0.3, .wave = Wave::sine, .frequency = 380, .amplitude = 0.2, .attack = 0.08, .release = 0.12});
             s.add({.start = at + 0.4, .length = 0.5, .wave = Wave::sine, .frequency = 350, .endFrequency = 330, .amplitude = 0.2,
                    .attack = 0.08, .release = 0.25});
         }
     }},
    {"sonavel_ambient_night3",
     [](SoundScore& s) {
         // Croaks in two pairs, 0.35 apart within a pair. The last ends at 1.75, and the faint
         // crickets carry the sound on towards 2.5.
         for (double at : {0.0, 0.35, 1.2, 1.55})
             s.add({.start = at, .length = 0.2, .wave = Wave::square, .frequency = 200, .amplitude = 0.1, .attack = 0.01,
                    .release = 0.05, .tremoloRate = 18, .tremoloDepth = 0.8, .brightness = 800});
         crickets(s, 2.5, 5200, 0.025);
     }},
};

}

std::unique_ptr<SoundScore> makeAmbientSound(const std::string& name)
{
    return makeFromRecipes(recipes, name);
}

// Reads the same table that makes the sounds, so a new row is listed without a second change here.
std::vector<std::string> ambientSoundNames()
{
    return namesOfRecipes(recipes);
}

bool hasAmbientSound(const std::string& name)
{
    return hasRecipe(recipes, name);
}

}
