#pragma once
// The resting pages as a player meets them: pushed over a page standing for the action page,
// read and tapped through the screen driver with a screen reader running, on the manual clock.
#include "activities/pages/RestPages.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/RunLoop.hpp"
#include "ui/CustomButton.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "state/pages/PlayerPagesFixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnix {

class RestPagesFixture : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        registerRestPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
        Player::shared().customisation->playerName = "Eve";
    }

    static Stats& stats() { return *Player::shared().stats; }
    static std::string lastJournalLine()
    {
        const auto& entries = Player::shared().journal->journalEntries;
        return entries.empty() ? std::string() : entries.back()->comment;
    }
    static std::size_t journalCount() { return Player::shared().journal->journalEntries.size(); }
    // The sounds played since the last call.
    static std::vector<std::string> soundsPlayed()
    {
        std::vector<std::string> sounds;
        for (const auto& event : kit::Audio::events()) {
            if (event.kind == kit::AudioEvent::Kind::play) sounds.push_back(event.name);
        }
        kit::Audio::clearEvents();
        return sounds;
    }
    static long countOf(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::count(lines.begin(), lines.end(), line);
    }
    bool isBackAtOpener() const { return stack->viewControllers().size() == 1; }
};

}
