/*
 * Checks the way from a played sound to an output: a file, a stream fed by a mixing thread, or a
 * sound server. The fixture supplies the one sound, "beep", and captures the console, while
 * unavailableLines picks out what the game says when no output works. The file follows the game's
 * clock; the stream is filled by another thread, so those checks lock the recording and wait in
 * real time.
 */
#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SoundGenerator.hpp"
#include "support/GameTest.hpp"
#include "support/RecordingStream.hpp"
#include "support/WavFile.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>

using testsupport::GameTest;
using Kind = kit::AudioEvent::Kind;

namespace {

// "beep" is a tenth of a second at half of full scale; nothing else has a sound.
class Beep final : public kit::SoundGenerator {
public:
    // Returns fewer frames than asked for, and in the end none, once the beep has run out.
    std::size_t render(float* out, std::size_t frames) override
    {
        const std::size_t count = std::min(frames, left);
        std::fill(out, out + count, 0.5f);
        left -= count;
        return count;
    }

private:
    // At 48,000 samples a second this is 4,800.
    std::size_t left = kit::Audio::sampleRate / 10;
};

// Waits until the whole beep has come through the stream.
bool waitForSound(testsupport::Recording& heard)
{
    // The wait gives up the lock while it sleeps, so the stream can add samples, and counts again
    // on waking. After 20 seconds it returns false, and the test fails instead of hanging.
    std::unique_lock lock(heard.mutex);
    return heard.changed.wait_for(lock, std::chrono::seconds(20), [&] {
        return std::count(heard.samples.begin(), heard.samples.end(), 0.5f) >= kit::Audio::sampleRate / 10;
    });
}

class AudioOutputTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Every name passes as a resource, so a name without a sound gets as far as the sound
        // maker, which answers null for it.
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        kit::Audio::setSoundMaker([](const std::string& name) -> std::unique_ptr<kit::SoundGenerator> {
            if (name == "beep") return std::make_unique<Beep>();
            return nullptr;
        });
        kit::Console::startCapture();
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }

    // The caller owns the player; where the result is not kept, the player is let go as soon as
    // the statement ends.
    static std::shared_ptr<kit::AudioPlayer> play(const std::string& name)
    {
        auto player = kit::AudioPlayer::make(name, kit::AudioChannel::effects).player;
        player->play();
        return player;
    }
    static std::vector<std::string> unavailableLines()
    {
        std::vector<std::string> lines;
        for (const auto& event : kit::Audio::events())
            if (event.kind == Kind::unavailable) lines.push_back(kit::Audio::describe(event));
        return lines;
    }
};

}

TEST_F(AudioOutputTest, theFileHoldsEachSoundAtTheTimeOfTheGamesClock)
{
    const auto file = dataDir / "sound.wav";
    kit::Audio::renderToFile(file);
    advance(0.25);
    const auto beep = play("beep");
    play("nothing");                // no sound of that name: silent, no harm
    advance(0.5);
    kit::Audio::closeOutput();

    const auto wav = testsupport::readWav(file);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, kit::Audio::sampleRate);
    // The clock moved 0.25 s and then 0.5 s, and 0.75 × 48,000 = 36,000. The beep was asked for at
    // 0.25 s and lasts 0.1 s, so it must fill 0.25 to 0.35 with silence on both sides.
    ASSERT_EQ(wav->samples.size(), 36000u);                          // 0.75 s
    EXPECT_EQ(testsupport::peak(wav->between(0, 0.25)), 0.0f);
    const auto heard = wav->between(0.25, 0.35);
    EXPECT_NEAR(*std::min_element(heard.begin(), heard.end()), 0.5f, 1e-4);
    EXPECT_EQ(testsupport::peak(wav->between(0.35, 0.75)), 0.0f);
    // A name without a sound is no failure of the output, so nothing is reported.
    EXPECT_TRUE(unavailableLines().empty());
}

TEST_F(AudioOutputTest, aFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn)
{
    kit::Audio::renderToFile(dataDir / "no such folder" / "sound.wav");
    play("beep");
    advance(1);
    play("beep");
    kit::Audio::closeOutput();
    const auto lines = unavailableLines();
    // Two sounds were played, but the failure belongs to the output and is told once. The missing
    // folder is not created either.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be written"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(dataDir / "no such folder"));
}

TEST_F(AudioOutputTest, theMixingThreadStartsHalfASecondAfterTheFirstScreenAndFeedsTheStream)
{
    auto heard = std::make_shared<testsupport::Recording>();
    kit::Audio::playThroughStream([heard](std::string&) { return std::make_unique<testsupport::RecordingStream>(heard); });
    auto& loop = kit::RunLoop::main();
    loop.holdLowPriorityWork(true);             // as the front end does until the first screen is out
    const auto beep = play("beep");
    // A full second passes, twice the usual delay, yet the hold keeps the stream from getting a
    // sample.
    advance(1);
    {
        std::lock_guard lock(heard->mutex);
        EXPECT_TRUE(heard->samples.empty());
    }
    loop.holdLowPriorityWork(false);
    advance(0.4);
    kit::Audio::waitForOutput();                // not started yet: returns at once
    {
        std::lock_guard lock(heard->mutex);
        EXPECT_TRUE(heard->samples.empty());
    }
    // With the 0.4 s before, this makes half a second since the hold ended, and the thread may
    // start.
    advance(0.1);
    ASSERT_TRUE(waitForSound(*heard));
    // The output is closed before the lock is taken, so this thread does not hold the recording's
    // mutex during the shutdown.
    kit::Audio::closeOutput();
    std::lock_guard lock(heard->mutex);
    // Asked for before the stream was open, the sound starts the stream's first block.
    EXPECT_FLOAT_EQ(heard->samples.front(), 0.5f);
}

TEST_F(AudioOutputTest, withoutASoundServerTheGameSaysSoOnceAndPlaysOnSilently)
{
    // No server listens at this address, whether or not the client library is installed.
    kit::Audio::playThroughSoundServer("unix:" + (dataDir / "no-server").string());
    play("beep");
    advance(0.5);
    kit::Audio::waitForOutput();
    // Moves no time, but gives the run loop a turn before the second sound is played.
    advance(0);
    play("beep");
    advance(1);
    const auto lines = unavailableLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "No sound server answers, so the game is silent; sounds on describes each sound.");
    const auto logged = kit::Console::captured();
    ASSERT_FALSE(logged.empty());
    // rfind from position 0 tests that the line starts with these words; the reason after them is
    // left open.
    EXPECT_EQ(logged.back().rfind("No sound: ", 0), 0u) << logged.back();
    // What plays is still recorded, for the lines that sounds on shows.
    EXPECT_EQ(kit::Audio::events().back().kind, Kind::play);
}
