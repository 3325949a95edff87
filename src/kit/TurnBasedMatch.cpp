/*
 * Looks up whose turn it is by seat index, and joins the other players' aliases into a phrase.
 */
#include "kit/TurnBasedMatch.hpp"

namespace kit {

TurnBasedParticipant* TurnBasedMatch::currentParticipant()
{
    // An index past the last seat gives null too, just as no current seat does.
    if (!currentSeat || *currentSeat >= participants.size()) return nullptr;
    return &participants[*currentSeat];
}

const TurnBasedParticipant* TurnBasedMatch::currentParticipant() const
{
    return const_cast<TurnBasedMatch*>(this)->currentParticipant();
}

std::string otherPlayersNames(const TurnBasedMatch& match, const std::string& localPlayerId)
{
    std::vector<std::string> names;
    for (const auto& participant : match.participants)
        if (participant.player && participant.player->teamPlayerId != localPlayerId)
            names.push_back(participant.player->alias);
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // With three names, index 1 gets a comma and index 2 the "and": "Ann, Bob and Cat".
        if (index > 0) text += index + 1 == names.size() ? " and " : ", ";
        text += names[index];
    }
    return text;
}

}
