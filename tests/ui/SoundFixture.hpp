#pragma once
// Sound tests: every sound name ships except those starting with "missing", "broken"
// ships but cannot be opened, and the console is captured. A test that listens records
// what the game plays into a sound file on the manual clock and reads it back.
#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "support/GameTest.hpp"
#include "support/WavFile.hpp"
#include "ui/GameSounds.hpp"

#include <string>
#include <vector>

namespace tarnix {

class SoundTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        kit::Audio::setResourceExists([](const std::string& name) { return name.rfind("missing", 0) != 0; });
        kit::Audio::markUnreadable("broken");
        kit::Console::startCapture();
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }

    // The events since the last call, each as the front end would describe it.
    static std::vector<std::string> takeEvents()
    {
        std::vector<std::string> lines;
        for (const auto& event : kit::Audio::events()) lines.push_back(kit::Audio::describe(event));
        kit::Audio::clearEvents();
        return lines;
    }

    // From now on the game's own sounds play into a file, from the clock's time now.
    void listen()
    {
        kit::Audio::setSoundMaker(makeGameSound);
        kit::Audio::renderToFile(dataDir / "heard.wav");
    }
    // What was heard from listen() until the clock's time now.
    testsupport::Wav heard() const
    {
        kit::Audio::closeOutput();
        auto wav = testsupport::readWav(dataDir / "heard.wav");
        EXPECT_TRUE(wav);
        return wav ? *wav : testsupport::Wav{};
    }

    // The game's sound of that name on its own, as many samples as it has up to `frames`,
    // looped when `loops`.
    static std::vector<float> soundOf(const std::string& name, std::size_t frames, bool loops = false)
    {
        std::vector<float> samples(frames);
        auto sound = makeGameSound(name);
        EXPECT_TRUE(sound) << name;
        if (!sound) return {};
        std::size_t made = 0;
        while (made < frames) {
            const auto got = sound->render(samples.data() + made, frames - made);
            made += got;
            if (got == 0) break;
        }
        samples.resize(made);
        for (std::size_t at = made; loops && made > 0 && at < frames; ++at) samples.push_back(samples[at % made]);
        return samples;
    }
};

}
