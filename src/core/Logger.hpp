#pragma once
#include <optional>
#include <string>

namespace tarnix {

// The game's console log lines: "KJD:" for news, "!!! KJD: " for errors.
class Logger {
public:
    // Pass false for an error; true or nothing for other news.
    static void log(const std::string& text, std::optional<bool> flag = std::nullopt);
};

}
