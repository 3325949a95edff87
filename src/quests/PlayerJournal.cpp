#include "quests/PlayerJournal.hpp"

#include "core/Logger.hpp"
#include "core/TextUtilities.hpp"
#include "items/ItemFacade.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// An impact this large fills the stat, whatever its maximum.
constexpr std::int64_t fullImpact = 99999;

std::string signedAmount(std::int64_t amount)
{
    // Built by appending: g++ 12 at -O3 warns falsely about a literal plus a temporary string.
    std::string text = amount >= 1 ? "+" : "";
    text += std::to_string(amount);
    return text;
}

}

void PlayerJournal::addEntry(const std::string& comment, ActionType actionType)
{
    journalEntries.push_back(std::make_shared<JournalEntry>(kit::Date::now(), actionType, comment));
    journalEntries = keepLastEntries(journalEntryHistoryCount, journalEntries);
}

void PlayerJournal::addEntryWithGains(const std::string& comment, ActionType actionType,
                                      const std::optional<std::vector<StatImpact>>& statImpacts,
                                      const std::optional<std::vector<std::shared_ptr<Item>>>& items)
{
    addEntry(textWithGains(comment, statImpacts, items), actionType);
}

std::string PlayerJournal::textWithGains(const std::string& comment,
                                         const std::optional<std::vector<StatImpact>>& statImpacts,
                                         const std::optional<std::vector<std::shared_ptr<Item>>>& items)
{
    if (!statImpacts && !items) return comment;
    std::vector<std::string> gains;
    if (items) {
        for (const auto& gain : ItemFacade::mergeByItemId(*items)) gains.push_back(signedAmount(gain->count) + " " + gain->displayName);
    }
    if (statImpacts) {
        for (const auto& statImpact : *statImpacts) {
            // Callers always give both; a part missing names nothing and counts as 0.
            auto name = statImpact.statType ? camelCaseToWords(kit::rawValue(*statImpact.statType)) : std::string();
            auto impact = statImpact.impact.value_or(0);
            gains.push_back(impact >= fullImpact ? "Full " + name : signedAmount(impact) + " " + name);
        }
    }
    std::string text = comment + "\n(";
    for (std::size_t index = 0; index < gains.size(); ++index) {
        if (index > 0) text += ", ";
        text += gains[index];
    }
    return text + ")";
}

std::vector<std::shared_ptr<JournalEntry>> PlayerJournal::keepLastEntries(
    std::int64_t count, const std::vector<std::shared_ptr<JournalEntry>>& entries)
{
    auto kept = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    if (kept >= entries.size()) return entries;
    return {entries.end() - static_cast<std::ptrdiff_t>(kept), entries.end()};
}

std::shared_ptr<PlayerJournal> PlayerJournal::decode(kit::KeyedUnarchiver& coder)
{
    // Kept whole, even past the history count: the next line trims it. Cutting it here would
    // lose lines; refused, before any line is made, the save is kept aside and the player told.
    if (coder.storedCount(playerJournalEntriesKey) > maximumSavedEntries) {
        Logger::log("The saved journal holds more lines than any game writes", false);
        return nullptr;
    }
    auto journal = std::make_shared<PlayerJournal>();
    journal->journalEntries = coder.decodeObjects<JournalEntry>(playerJournalEntriesKey).value_or(
        std::vector<std::shared_ptr<JournalEntry>>());
    journal->secondsPlaying = coder.decodeDouble(playerSecondsPlayingKey);
    return journal;
}

void PlayerJournal::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeObjects(journalEntries, playerJournalEntriesKey);
    coder.encodeDouble(secondsPlaying, playerSecondsPlayingKey);
}

}
