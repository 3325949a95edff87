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
    auto date = coder.decodeDate(playerJournalEntryDateKey).value_or(kit::Date::now());
    auto rawType = coder.decodeString(playerJournalEntryActionTypeKey, maximumSavedCommentBytes).value_or("vazuzaravInfo");
    auto actionType = kit::fromRawValue<ActionType>(rawType).value_or(ActionType::vazuzaravInfo);
    auto comment = coder.decodeString(playerJournalEntryCommentKey, maximumSavedCommentBytes).value_or("");
    return std::make_shared<JournalEntry>(date, actionType, std::move(comment));
}

void JournalEntry::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeDate(date, playerJournalEntryDateKey);
    coder.encodeString(std::string(kit::rawValue(actionType)), playerJournalEntryActionTypeKey);
    coder.encodeString(comment, playerJournalEntryCommentKey);
}

}
