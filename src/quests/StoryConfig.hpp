#pragma once
// What the adventure page tells after each great boss falls: what the player achieved and
// where the adventure leads next. The player's name is handed in; each boss is named as a
// new enemy of its kind is named, so renaming a kind renames it here too.
#include <string>

namespace tarnix {

class StoryConfig final {
public:
    StoryConfig() = delete;

    static std::string castleRevisitedText(const std::string& playerName);
    static std::string demonKilledText(const std::string& playerName);
    static std::string snowQueenKilledText(const std::string& playerName);
    static std::string sandLordKilledText(const std::string& playerName);
    static std::string argusKilledText(const std::string& playerName);
    static std::string demonSharkKilledText(const std::string& playerName);
    static std::string dragonEliteKilledText(const std::string& playerName);

    // The boss-fight page gives the scroll; these words only say so.
    static constexpr const char* newScrollSentence =
        "A new Story Scroll has been added to your inventory if this is your first time defeating this Boss.";
};

}
