#pragma once
// The player's running log: one line for everything that changed the player, with the kind
// of activity and the gains, and the seconds played that timed offers compare against.
// Only the newest entries are kept.
#include "core/ActionType.hpp"
#include "kit/KeyedArchiver.hpp"
#include "quests/JournalEntry.hpp"
#include "core/StatType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class Item;

class PlayerJournal final : public kit::Coding {
public:
    PlayerJournal() = default;

    // Appends a line dated now and keeps only the newest journalEntryHistoryCount lines.
    void addEntry(const std::string& comment, ActionType actionType);
    // As addEntry, with the items and stat changes listed after the comment:
    // "comment\n(+2 Berries, -10 Stamina, Full Food)". With both lists absent it is addEntry.
    void addEntryWithGains(const std::string& comment, ActionType actionType,
                           const std::optional<std::vector<StatImpact>>& statImpacts,
                           const std::optional<std::vector<std::shared_ptr<Item>>>& items);

    // The text addEntryWithGains stores.
    static std::string textWithGains(const std::string& comment,
                                     const std::optional<std::vector<StatImpact>>& statImpacts,
                                     const std::optional<std::vector<std::shared_ptr<Item>>>& items);
    // The last `count` entries, oldest first; all of them when there are fewer.
    static std::vector<std::shared_ptr<JournalEntry>> keepLastEntries(
        std::int64_t count, const std::vector<std::shared_ptr<JournalEntry>>& entries);

    // A missing or damaged list reads as empty and missing seconds as 0. A saved list is
    // taken whole, and trimmed to journalEntryHistoryCount at the next add; only one longer
    // than maximumSavedEntries, far more than any game wrote, refuses the journal.
    static std::shared_ptr<PlayerJournal> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerJournal"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::vector<std::shared_ptr<JournalEntry>> journalEntries;   // oldest first
    double secondsPlaying = 0;                                   // advanced once a second of play

    static constexpr std::int64_t journalEntryHistoryCount = 1000;
    // Only a bound on what a hostile save can make the game hold (one line named again and
    // again by reference); play keeps a thousand lines.
    static constexpr std::size_t maximumSavedEntries = 100000;
    static constexpr const char* playerJournalEntriesKey = "playerJournalEntriesKey";
    static constexpr const char* playerSecondsPlayingKey = "playerSecondsPlayingKey";
};

}
