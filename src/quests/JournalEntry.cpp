#include "quests/JournalEntry.hpp"

#include <utility>

namespace tarnix {

JournalEntry::JournalEntry(kit::Date date, ActionType actionType, std::string comment)
    : date(date)
    , comment(std::move(comment))
    , actionType(actionType)
{
}

std::shared_ptr<JournalEntry> JournalEntry::decode(kit::KeyedUnarchiver& coder)
{
    const auto date = coder.decodeDate(playerJournalEntryDateKey);
    auto rawType = coder.decodeString(playerJournalEntryActionTypeKey, maximumSavedCommentBytes).value_or("vazuzaravInfo");
    auto actionType = kit::fromRawValue<ActionType>(rawType).value_or(ActionType::vazuzaravInfo);
    auto comment = coder.decodeString(playerJournalEntryCommentKey, maximumSavedCommentBytes);
    // The line still loads, but a date or words it held and lost are told with the save.
    const auto held = [&coder](const char* key) {
        const auto kind = coder.storedKind(key);
        return kind != kit::StoredKind::none && kind != kit::StoredKind::null;
    };
    if ((!comment && held(playerJournalEntryCommentKey)) || (!date && held(playerJournalEntryDateKey))) {
        coder.noteDamage();
    }
    // The clock is read only for a line that lost its date: a journal holds a thousand lines.
    return std::make_shared<JournalEntry>(date ? *date : kit::Date::now(), actionType, comment.value_or(""));
}

void JournalEntry::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeDate(date, playerJournalEntryDateKey);
    coder.encodeString(std::string(kit::rawValue(actionType)), playerJournalEntryActionTypeKey);
    coder.encodeString(comment, playerJournalEntryCommentKey);
}

}
