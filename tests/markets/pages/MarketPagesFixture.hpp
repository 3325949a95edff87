#pragma once
// The coin market's pages as a player meets them: pushed over a page standing for the action
// page, in kingdom Avalon (where Feathers are the local good), read and tapped through the
// screen driver with a screen reader running.
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "markets/MarketsFixture.hpp"
#include "markets/pages/MarketPages.hpp"
#include "online/Achievement.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnix {

class MarketPagesFixture : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        registerMarketPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
        Player::shared().customisation->playerName = "Eve";
        standIn(ThroneType::a);
        // The first trade's achievement card would cover the market; it has tests of its own.
        UserDefaultsFacade::setBool(std::string(kit::rawValue(Achievement::trader)), true);
    }

    // What the screen reader reads now, one element a line.
    std::vector<std::string> lines() const { return screen->screen(); }
    bool shows(const std::string& line) const
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    // The buttons whose label starts with the word, in reading order.
    std::vector<std::string> buttonsStarting(const std::string& word) const
    {
        std::vector<std::string> shown;
        for (const auto& line : lines()) {
            if (line.rfind(word, 0) == 0 && line.ends_with(", button")) shown.push_back(line);
        }
        return shown;
    }
    // The one-button alert on top, as heard: its title and message.
    bool alertSays(const std::string& title, const std::string& message) const
    {
        return shows(title + ", heading") && shows(message);
    }
    void dismissAlert()
    {
        ASSERT_TRUE(screen->chooseAlertAction("OK"));
        screen->runPending();
    }

    static std::vector<std::string> journalLines()
    {
        std::vector<std::string> comments;
        for (const auto& entry : Player::shared().journal->journalEntries) comments.push_back(entry->comment);
        return comments;
    }
    static std::int64_t ownedOf(const Item& item) { return inventory().ownedCount(item); }
};

}
