#pragma once
// One line of the player's journal: when it happened, what kind of activity it was and the
// text, gains included. Entries never change once made.
#include "core/ActionType.hpp"
#include "kit/Date.hpp"
#include "kit/KeyedArchiver.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace tarnix {

class JournalEntry final : public kit::Coding {
public:
    JournalEntry(kit::Date date, ActionType actionType, std::string comment);

    // A missing date reads as the moment of loading, a missing or unknown action type as
    // vazuzaravInfo and a missing comment as empty, so a damaged line still loads.
    static std::shared_ptr<JournalEntry> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.JournalEntry"; }
    void encode(kit::KeyedArchiver& coder) const override;

    const kit::Date date;
    const std::string comment;
    const ActionType actionType;

    // A saved line longer than this is cut: the game's lines, names included, are far shorter.
    static constexpr std::size_t maximumSavedCommentBytes = 4096;
    static constexpr const char* playerJournalEntryDateKey = "playerJournalEntryDateKey";
    static constexpr const char* playerJournalEntryCommentKey = "playerJournalEntryCommentKey";
    static constexpr const char* playerJournalEntryActionTypeKey = "playerJournalEntryActionTypeKey";
};

}
