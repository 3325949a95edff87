#pragma once
// The console. Everything the game logs goes through here, so tests can capture it and
// the terminal front end can keep log lines off the player's screen.
#include <functional>
#include <string>
#include <vector>

namespace kit {

class Console {
public:
    // Writes text as the standard print would: the text, then one line end.
    static void print(const std::string& text);
    // Where lines go: standard error by default, a file with --log, or a capture in tests.
    static void setSink(std::function<void(const std::string&)> sink);
    static void useStandardError();
    // Tests: start keeping every printed text; captured() returns them in order.
    static void startCapture();
    static std::vector<std::string> captured();
    static void stopCapture();
};

}
