/*
 * Loads two lists of matches side by side and, once both have answered, rebuilds the page's list
 * from them, grouped by whose move it is. A row's button keeps its own match and passes it to the
 * network when tapped, while a start or a join waits for an answer and passes on the match it
 * brought. Quitting takes one of two ways, depending on whether the player holds the turn, and the
 * lists are then loaded again. Answers hold the page weakly and do nothing once it is gone.
 * Cancelling and failures go to the delegate, or are handled by the page when there is none.
 */
#include "kit/GameNetworkMatchmakerViewController.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"

#include <algorithm>

namespace kit {
namespace {

enum class Standing { yourTurn, theirTurn, ended };

// False for a missing participant and for a seat nobody has taken yet, so callers can pass
// currentParticipant() without checking it first.
bool isLocal(const TurnBasedParticipant* participant, const std::string& localPlayerId)
{
    return participant && participant->player && participant->player->teamPlayerId == localPlayerId;
}

Standing standing(const TurnBasedMatch& match, const std::string& localPlayerId)
{
    // A match the player has left or timed out of is over for them, whatever the others do.
    for (const auto& participant : match.participants)
        if (isLocal(&participant, localPlayerId) && participant.matchOutcome != TurnBasedMatchOutcome::none)
            return Standing::ended;
    if (match.status == TurnBasedMatchStatus::ended) return Standing::ended;
    // Everything that is not the local player's move counts as theirs, including a turn that rests
    // with a seat still open.
    return isLocal(match.currentParticipant(), localPlayerId) ? Standing::yourTurn : Standing::theirTurn;
}

// "match with Bob", or "match waiting for a player" while nobody has joined.
std::string matchName(const TurnBasedMatch& match, const std::string& localPlayerId)
{
    const auto others = otherPlayersNames(match, localPlayerId);
    return others.empty() ? "match waiting for a player" : "match with " + others;
}

std::string capitalised(std::string text)
{
    // Only a first byte from a to z is changed, so "match with Bob" becomes "Match with Bob" ('m'
    // is 12 past 'a', and 'M' is 12 past 'A'), while a name starting with an accented letter in
    // UTF-8 is left whole.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

const char* standingText(Standing standing)
{
    switch (standing) {
    case Standing::yourTurn: return "Your Turn";
    case Standing::theirTurn: return "Their Turn";
    case Standing::ended: break;
    }
    return "Ended";
}

}

GameNetworkMatchmakerViewController::GameNetworkMatchmakerViewController(GameNetwork& network,
                                                                         TurnBasedMatchRequest request)
    : matchRequest(request), network(network)
{
}

void GameNetworkMatchmakerViewController::viewDidLoad()
{
    setTitle("Matches");
    auto* heading = view().addNew<Label>("Matches");
    heading->setAccessibilityTraits(AccessibilityTraits::header);
    auto* start = view().addNew<Button>("Start Game");
    start->setAccessibilityHint("Another player can join once you end your first turn");
    start->onTap = [this] { startPressed(); };
    // Refilled after each load, while the buttons around it stay in place.
    listView = view().addNew<View>();
    view().addNew<Button>("Refresh")->onTap = [this] { reload(); };
    view().addNew<Button>("Cancel")->onTap = [this] { cancelPressed(); };
}

void GameNetworkMatchmakerViewController::viewWillAppear(bool)
{
    reload();
}

void GameNetworkMatchmakerViewController::reload()
{
    if (loadsPending > 0) return;
    // Set before either request goes out, so that an answer arriving at once takes it from 2 to 1
    // and cannot show a half-loaded page; the second takes it to 0. Until then further reloads are
    // ignored.
    loadsPending = 2;
    loadError.reset();
    // With older matches at hand their rows stay usable during the load, and no placeholder
    // replaces them.
    if (ownMatches.empty() && waitingMatches.empty()) {
        while (!listView->subviews().empty()) listView->subviews().back()->removeFromSuperview();
        listView->addNew<Label>("Loading...");
    }
    using List = std::vector<std::shared_ptr<TurnBasedMatch>>;
    // Fills one of the two lists; the second answer shows both.
    auto into = [weak = weakRef(this)](List GameNetworkMatchmakerViewController::*list) {
        return [weak, list](std::optional<List> matches, std::optional<NetworkError> error) {
            auto self = weak.lock();
            if (!self) return;
            // An error from either list is kept even if the other succeeds. The list that failed
            // becomes empty, so the page can show the message together with the matches that did
            // arrive.
            if (error) self->loadError = error;
            (*self).*list = matches.value_or(List{});
            if (--self->loadsPending == 0) self->showMatches();
        };
    };
    network.loadMatches(into(&GameNetworkMatchmakerViewController::ownMatches));
    network.loadOpenMatches(into(&GameNetworkMatchmakerViewController::waitingMatches));
}

void GameNetworkMatchmakerViewController::showMatches()
{
    while (!listView->subviews().empty()) listView->subviews().back()->removeFromSuperview();
    if (loadError) listView->addNew<Label>(loadError->localizedDescription);

    const auto& localId = network.localPlayer().teamPlayerId;
    std::vector<std::shared_ptr<TurnBasedMatch>> yours, theirs, ended;
    for (const auto& match : ownMatches) {
        switch (standing(*match, localId)) {
        case Standing::yourTurn: yours.push_back(match); break;
        case Standing::theirTurn: theirs.push_back(match); break;
        case Standing::ended: ended.push_back(match); break;
        }
    }
    // Reversing must come before the cut, or the oldest would be kept. Seven ended matches that
    // arrive as 1 to 7 become 7 to 1, and the limit of five leaves 7, 6, 5, 4 and 3.
    std::reverse(ended.begin(), ended.end());
    if (ended.size() > endedMatchListLength) ended.resize(endedMatchListLength);

    listView->addNew<Label>("Your matches")->setAccessibilityTraits(AccessibilityTraits::header);
    if (ownMatches.empty()) listView->addNew<Label>("You have no matches yet.");
    addMatchRows(yours, true);
    addMatchRows(theirs, true);
    addMatchRows(ended, false);

    listView->addNew<Label>("Waiting for a player")->setAccessibilityTraits(AccessibilityTraits::header);
    if (waitingMatches.empty()) listView->addNew<Label>("Nobody is waiting for a player.");
    for (const auto& match : waitingMatches) {
        // The first seat is taken as the creator's, so a match needs at least one participant
        // here. If that seat has no player, the names of the others stand in.
        const auto& creator = match->participants.front().player;
        const auto name = creator ? creator->alias : otherPlayersNames(*match, localId);
        auto* join = listView->addNew<Button>("Join " + name + "'s match");
        // The shared pointer is copied into the action, which keeps the match alive after
        // waitingMatches is replaced by a new load.
        join->onTap = [this, match] { joinPressed(match); };
    }
}

void GameNetworkMatchmakerViewController::addMatchRows(const std::vector<std::shared_ptr<TurnBasedMatch>>& matches,
                                                       bool offerQuit)
{
    const auto& localId = network.localPlayer().teamPlayerId;
    for (const auto& match : matches) {
        // The name stays in lower case for "Quit match with Bob" and is capitalised only where it
        // opens the row's own text.
        const auto name = matchName(*match, localId);
        auto* row = listView->addNew<Button>(capitalised(name));
        row->setAccessibilityValue(standingText(standing(*match, localId)));
        row->onTap = [this, match] { network.chooseMatch(match); };
        if (!offerQuit) continue;
        auto* quit = listView->addNew<Button>("Quit " + name);
        quit->onTap = [this, match] { quitPressed(match); };
    }
}

void GameNetworkMatchmakerViewController::startPressed()
{
    // The flag is shared with joinPressed(), so a start and a join cannot both be on their way. It
    // is cleared before the outcome is looked at, which lets the player try again after a failure.
    if (isAsking) return;
    isAsking = true;
    network.startMatch(matchRequest, [weak = weakRef(this)](auto match, auto error) {
        auto self = weak.lock();
        if (!self) return;
        self->isAsking = false;
        if (error) return self->fail(*error);
        self->network.chooseMatch(match);
    });
}

void GameNetworkMatchmakerViewController::joinPressed(const std::shared_ptr<TurnBasedMatch>& match)
{
    if (isAsking) return;
    isAsking = true;
    network.joinMatch(match->matchID, [weak = weakRef(this)](auto joined, auto error) {
        auto self = weak.lock();
        if (!self) return;
        self->isAsking = false;
        if (!error) return self->network.chooseMatch(joined);
        // Someone else was quicker: not a failure of the matchmaker, only news.
        if (error->refusal == MatchRefusal::notOpen) {
            // The news is spoken before the reload, which fetches the lists again so that a match
            // no longer open can drop out.
            Accessibility::post(AccessibilityNotification::announcement, error->localizedDescription);
            return self->reload();
        }
        self->fail(*error);
    });
}

void GameNetworkMatchmakerViewController::quitPressed(const std::shared_ptr<TurnBasedMatch>& match)
{
    const auto& localId = network.localPlayer().teamPlayerId;
    // Whose turn it is comes from the match as last loaded, not from a fresh question to the
    // network.
    if (isLocal(match->currentParticipant(), localId)) {
        // In the player's turn the game ends the match itself, when it hears of the quit.
        network.askToQuit(match);
        // The reload is queued on the main loop, so it starts after this tap has been dealt with.
        // The page may be gone by then, hence the weak reference.
        dispatchMainAsync([weak = weakRef(this)] {
            if (auto self = weak.lock()) self->reload();
        });
        return;
    }
    // Worked out before the request and carried with it, so the announcement names the match as
    // the player saw it: "You left the match with Bob."
    const auto name = matchName(*match, localId);
    network.participantQuitOutOfTurn(match, [weak = weakRef(this), name](auto error) {
        auto self = weak.lock();
        if (!self) return;
        Accessibility::post(AccessibilityNotification::announcement,
                            error ? error->localizedDescription : "You left the " + name + ".");
        self->reload();
    });
}

void GameNetworkMatchmakerViewController::cancelPressed()
{
    // A delegate that is still there decides what happens to the page; only without one does the
    // page close itself.
    if (auto delegate = turnBasedMatchmakerDelegate.lock())
        delegate->turnBasedMatchmakerViewControllerWasCancelled(*this);
    else
        dismiss(true);
}

void GameNetworkMatchmakerViewController::fail(const NetworkError& error)
{
    // Without a delegate the error is only spoken and the page stays open, so the player can try
    // something else.
    if (auto delegate = turnBasedMatchmakerDelegate.lock())
        delegate->turnBasedMatchmakerViewControllerDidFailWithError(*this, error);
    else
        Accessibility::post(AccessibilityNotification::announcement, error.localizedDescription);
}

}
