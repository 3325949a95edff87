#pragma once
// The game's own history: every release's notes, newest first, and the credits. The Camp
// menu lists them; the action page tells a returning player about the newest once.
#include <string>
#include <vector>

namespace tarnix {

class ReleaseNotes {
public:
    ReleaseNotes() = delete;

    // Forty texts, the newest release first; each opens with its release heading.
    static std::vector<std::string> allNotes();
    // The thanks, section by section, shown above the releases.
    static std::string creditsText();
};

}
