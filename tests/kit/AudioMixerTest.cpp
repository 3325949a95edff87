#include "kit/AudioMixer.hpp"

#include "kit/Audio.hpp"
#include "kit/PreparedSound.hpp"
#include "kit/SoundGenerator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A sound of `length` samples, each `level`; counts the samples it was asked to make, and
// says its length when told to.
class Steady final : public kit::SoundGenerator {
public:
    Steady(float level, std::size_t length, std::size_t* made = nullptr, bool saysLength = false)
        : level(level), left(length), made(made), said(saysLength ? std::optional(length) : std::nullopt)
    {
    }
    std::size_t render(float* out, std::size_t frames) override
    {
        const std::size_t count = std::min(frames, left);
        std::fill(out, out + count, level);
        left -= count;
        if (made) *made += count;
        return count;
    }
    std::optional<std::size_t> length() const override { return said; }

private:
    float level;
    std::size_t left;
    std::size_t* made;
    std::optional<std::size_t> said;
};

std::shared_ptr<kit::PreparedSound> steady(float level, std::size_t length, std::size_t* made = nullptr)
{
    return std::make_shared<kit::PreparedSound>(std::make_unique<Steady>(level, length, made));
}

kit::AudioCommand start(std::uint64_t voice, std::shared_ptr<kit::PreparedSound> sound, int loops = 0, double volume = 1)
{
    kit::AudioCommand command;
    command.voice = voice;
    command.sound = std::move(sound);
    command.numberOfLoops = loops;
    command.volume = volume;
    return command;
}

kit::AudioCommand change(kit::AudioCommand::Kind kind, std::uint64_t voice, double volume = 0, double seconds = 0)
{
    kit::AudioCommand command;
    command.kind = kind;
    command.voice = voice;
    command.volume = volume;
    command.fadeSeconds = seconds;
    return command;
}

std::vector<float> render(kit::AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(frames);
    mixer.render(out.data(), frames);
    return out;
}

// How many samples are not silent.
std::size_t sounding(const std::vector<float>& samples)
{
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0; }));
}

}

TEST(AudioMixerTest, aSoundPlaysOnceOrLoopsAsManyTimesAsAsked)
{
    struct Case {
        int loops;
        std::size_t heard;          // of 1,000 frames
        bool stillPlaying;
    };
    for (const auto [loops, heard, stillPlaying] : {Case{0, 100, false}, Case{2, 300, false}, Case{-1, 1000, true}}) {
        SCOPED_TRACE(loops);
        kit::AudioMixer mixer(kit::Audio::sampleRate);
        mixer.apply(start(1, steady(0.5f, 100), loops));
        const auto out = render(mixer, 1000);
        EXPECT_EQ(sounding(out), heard);
        EXPECT_FLOAT_EQ(out[heard - 1], 0.5f);
        EXPECT_EQ(mixer.isSilent(), !stillPlaying);
    }
}

TEST(AudioMixerTest, aFadeIsEvenAndEndsOnTimeWhileStoppingTakesOnlyMilliseconds)
{
    kit::AudioMixer mixer(kit::Audio::sampleRate);
    mixer.apply(start(1, steady(0.5f, 100000), -1, 0));
    mixer.apply(change(kit::AudioCommand::Kind::volume, 1, 1, 0.01));     // 480 frames
    const auto fade = render(mixer, 960);
    EXPECT_FLOAT_EQ(fade[0], 0.0f);
    EXPECT_NEAR(fade[240], 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(fade[480], 0.5f);
    EXPECT_FLOAT_EQ(fade[959], 0.5f);

    // A stop is a ramp of 4 ms, not a jump that would click.
    mixer.apply(change(kit::AudioCommand::Kind::stop, 1));
    const auto stop = render(mixer, 480);
    EXPECT_NEAR(stop[0], 0.5f, 0.01f);
    EXPECT_EQ(sounding(stop), 192u);
    EXPECT_TRUE(mixer.isSilent());

    // A volume outside 0 to 1 is held to it.
    mixer.apply(start(2, steady(0.5f, 1000), 0, 3));
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.5f);
}

TEST(AudioMixerTest, voicesAddUpAndTheSumStaysWithinFullScale)
{
    kit::AudioMixer mixer(kit::Audio::sampleRate);
    mixer.apply(start(1, steady(0.3f, 100)));
    mixer.apply(start(2, steady(0.4f, 50)));
    auto out = render(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[99], 0.3f);

    mixer.apply(start(3, steady(0.8f, 10)));
    mixer.apply(start(4, steady(0.8f, 10)));
    out = render(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);

    // A voice that starts again starts over, as one voice.
    mixer.apply(start(5, steady(0.25f, 10)));
    mixer.apply(start(5, steady(0.25f, 10)));
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.25f);
}

TEST(AudioMixerTest, aSoundIsMadeOnceHoweverOftenItPlaysOrLoops)
{
    std::size_t made = 0;
    auto sound = steady(0.1f, 6000, &made);
    kit::AudioMixer mixer(kit::Audio::sampleRate);
    mixer.apply(start(1, sound, 3));
    mixer.apply(start(2, sound));
    const auto out = render(mixer, 30000);
    EXPECT_EQ(made, 6000u);
    EXPECT_FLOAT_EQ(out[100], 0.2f);
    EXPECT_EQ(sounding(out), 24000u);
    EXPECT_TRUE(sound->isComplete());
}

// A sound that says its length is made in the room taken for it at first, never moved as
// it grows (a copy left behind each time would double what a long track holds), and ends
// there; one that does not still grows as it is made.
TEST(AudioMixerTest, aSoundThatSaysItsLengthIsMadeInPlaceAndEndsThere)
{
    for (const std::size_t length : {std::size_t{0}, std::size_t{100'000}}) {
        std::size_t made = 0;
        kit::PreparedSound sound(std::make_unique<Steady>(0.5f, length, &made, true));
        EXPECT_EQ(sound.prepareTo(10), std::min<std::size_t>(length, 4800));
        const float* first = sound.samples();
        sound.prepareTo(60'000);
        EXPECT_EQ(sound.samples(), first);
        EXPECT_EQ(sound.isComplete(), length == 0);
        EXPECT_EQ(sound.prepareTo(200'000), length);
        EXPECT_TRUE(sound.isComplete());
        EXPECT_EQ(sound.samples(), first);
        EXPECT_EQ(made, length);
        EXPECT_EQ(std::count(sound.samples(), sound.samples() + sound.size(), 0.5f), static_cast<long>(length));
    }
    kit::PreparedSound growing(std::make_unique<Steady>(0.5f, 100'000));
    EXPECT_EQ(growing.prepareTo(200'000), 100'000u);
    EXPECT_TRUE(growing.isComplete());
}
