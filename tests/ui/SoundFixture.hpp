#pragma once
// Sound tests: every sound name ships except those starting with "missing", "broken"
// ships but cannot be opened, and the console is captured.
#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "support/GameTest.hpp"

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
};

}
