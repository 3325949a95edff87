#pragma once
// The game network's matchmaker: "Start Game", the player's own matches (their turn first,
// then the others' turns, then the last few that ended), and other players' matches that
// wait for someone to join. Starting, joining or picking a match hands it to the game as
// a turn event; the game then closes the page. "Quit" leaves a match: during the
// player's own turn the game is asked to end it, out of turn the network lets them go.
#include "kit/GameNetwork.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <vector>

namespace kit {

class GameNetworkMatchmakerViewController;

class GameNetworkMatchmakerViewControllerDelegate {
public:
    virtual ~GameNetworkMatchmakerViewControllerDelegate() = default;
    virtual void turnBasedMatchmakerViewControllerWasCancelled(GameNetworkMatchmakerViewController& page) = 0;
    virtual void turnBasedMatchmakerViewControllerDidFailWithError(GameNetworkMatchmakerViewController& page,
                                                                   const NetworkError& error) = 0;
};

class GameNetworkMatchmakerViewController final : public ViewController {
public:
    // Ended matches shown, newest first: older ones stay on the network but not in the way.
    static constexpr std::size_t endedMatchListLength = 5;

    GameNetworkMatchmakerViewController(GameNetwork& network, TurnBasedMatchRequest request);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::weak_ptr<GameNetworkMatchmakerViewControllerDelegate> turnBasedMatchmakerDelegate;   // it presents us
    const TurnBasedMatchRequest matchRequest;

private:
    void reload();
    void showMatches();
    void addMatchRows(const std::vector<std::shared_ptr<TurnBasedMatch>>& matches, bool offerQuit);
    void startPressed();
    void joinPressed(const std::shared_ptr<TurnBasedMatch>& match);
    void quitPressed(const std::shared_ptr<TurnBasedMatch>& match);
    void cancelPressed();
    void fail(const NetworkError& error);

    GameNetwork& network;                       // the shared network outlives its pages
    View* listView = nullptr;                   // everything between "Start Game" and "Refresh"
    std::vector<std::shared_ptr<TurnBasedMatch>> ownMatches;
    std::vector<std::shared_ptr<TurnBasedMatch>> waitingMatches;   // others', open to join
    std::optional<NetworkError> loadError;
    int loadsPending = 0;
    bool isAsking = false;                      // a start or join is on its way: taps wait
};

}
