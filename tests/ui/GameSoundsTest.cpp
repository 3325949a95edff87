#include "ui/GameSounds.hpp"

#include "kit/Audio.hpp"
#include "ui/MusicTrackGenerator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace tarnix {
namespace {

constexpr double rate = kit::Audio::sampleRate;

std::vector<float> wholeSound(const std::string& name)
{
    std::vector<float> samples;
    auto sound = makeGameSound(name);
    if (!sound) return samples;
    std::vector<float> block(4800);
    while (const auto got = sound->render(block.data(), block.size())) samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    return samples;
}

// How a sound's energy spreads over 24 bands from 60 Hz to 12 kHz, as shares adding up to 1.
std::vector<double> spectrum(const std::vector<float>& samples)
{
    std::vector<double> bands;
    double total = 0;
    for (int band = 0; band < 24; ++band) {
        const double frequency = 60 * std::pow(200.0, band / 23.0);
        const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
        double previous = 0;
        double before = 0;
        for (const float sample : samples) {
            const double next = sample + coefficient * previous - before;
            before = previous;
            previous = next;
        }
        const double power = previous * previous + before * before - coefficient * previous * before;
        bands.push_back(power);
        total += power;
    }
    for (auto& band : bands) band /= total > 0 ? total : 1;
    return bands;
}

// A sound as the test compares it: how its energy spreads, and how long it lasts.
struct Heard {
    std::vector<double> spectrum;
    double seconds = 0;
};

Heard heardAs(const std::vector<float>& samples)
{
    return {spectrum(samples), static_cast<double>(samples.size()) / rate};
}

// How unlike two sounds are: how differently their energy spreads, plus how much their
// lengths differ (a factor of e counts 1).
double unlikeness(const Heard& a, const Heard& b)
{
    double distance = 0;
    for (std::size_t i = 0; i < a.spectrum.size(); ++i) distance += std::abs(a.spectrum[i] - b.spectrum[i]);
    return distance + std::abs(std::log(a.seconds / b.seconds));
}

}

TEST(GameSoundsTest, everySoundTheGamePlaysIsMadeAndHeard)
{
    // The names the pages pass, beside the lists: every one of them has a sound.
    std::set<std::string> names{"sonavel_pop2", "sonavel_enemyHurt3Hammer", "sonavel_enemyHurt1Staff", "sonavel_enemyHurt2Sword",
                                "sonavel_playerHurt3", "Stinger5", "sonavel_argus", "sonavel_demonShark", "dragon", "dragonElite",
                                "brisolt_death_male_small", "sonavel_ambient_night3", "sonavel_plop2", "sonavel_sleep1"};
    for (const auto& name : gameSoundNames()) names.insert(name);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto samples = wholeSound(name);
        ASSERT_FALSE(samples.empty());
        EXPECT_LT(samples.size(), 4 * rate);
        float loudest = 0;
        for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
        EXPECT_GT(loudest, 0.02f);
        EXPECT_LE(loudest, 1.0f);
        // Made again, a sound is the same: a loop or a replay never changes.
        EXPECT_EQ(wholeSound(name), samples);
    }
    EXPECT_FALSE(makeGameSound("sonavel_none"));
}

TEST(GameSoundsTest, soundsThatMeanDifferentThingsSoundDifferent)
{
    // A hit, a hurt, a miss, a gathering swing and find, a sale, the sneak window's pop,
    // a level's reward, a defeat and the dragon.
    const std::vector<std::string> meanings{"sonavel_enemyHurt1Sword", "sonavel_playerHurt1", "sonavel_enemyBlocks",
                                            "sonavel_swoosh",          "sonavel_pop",         "sonavel_good",
                                            "sonavel_gems",            "sonavel_pop2",        "sonavel_veryGood",
                                            "sonavel_bad",             "dragon"};
    std::vector<Heard> sounds;
    for (const auto& name : meanings) sounds.push_back(heardAs(wholeSound(name)));
    for (std::size_t a = 0; a < sounds.size(); ++a)
        for (std::size_t b = a + 1; b < sounds.size(); ++b)
            EXPECT_GT(unlikeness(sounds[a], sounds[b]), 0.5) << meanings[a] << " and " << meanings[b];
}

TEST(GameSoundsTest, eachMusicTrackIsALoopOfItsOwn)
{
    std::vector<Heard> starts;
    for (const auto& track : MusicTrackGenerator::allTracks()) {
        SCOPED_TRACE(track.songName);
        auto sound = makeGameSound(track.mp3FileName);
        ASSERT_TRUE(sound);
        // Two seconds of each: two low, slow tracks spread their energy alike, so the bar is
        // lower than for effects; a track made twice, or silent, is far below it.
        std::vector<float> start(2 * static_cast<std::size_t>(rate));
        ASSERT_EQ(sound->render(start.data(), start.size()), start.size());
        starts.push_back(heardAs(start));
    }
    for (std::size_t a = 0; a < starts.size(); ++a)
        for (std::size_t b = a + 1; b < starts.size(); ++b)
            EXPECT_GT(unlikeness(starts[a], starts[b]), 0.1) << a << " and " << b;
}

}
