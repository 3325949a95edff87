#pragma once
// The game network's own page: the ranks of one leaderboard for a player scope and a
// time scope, the list of every leaderboard (choosing one shows its ranks), or the
// player's achievements. "Done" tells the delegate, which dismisses the page.
#include "kit/GameNetwork.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <string>

namespace kit {

class GameNetworkViewController;
class Label;

class GameNetworkViewControllerDelegate {
public:
    virtual ~GameNetworkViewControllerDelegate() = default;
    virtual void gameNetworkViewControllerDidFinish(GameNetworkViewController& page) = 0;
};

enum class GameNetworkViewState { leaderboards, achievements };

class GameNetworkViewController final : public ViewController {
public:
    // The list of leaderboards, or the achievements.
    GameNetworkViewController(GameNetwork& network, GameNetworkViewState state);
    // The ranks of one leaderboard.
    GameNetworkViewController(GameNetwork& network, const std::string& leaderboardId, LeaderboardPlayerScope playerScope,
                              LeaderboardTimeScope timeScope);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::weak_ptr<GameNetworkViewControllerDelegate> gameCenterDelegate;   // not owned: it presents us
    GameNetworkViewState viewState = GameNetworkViewState::leaderboards;
    std::string leaderboardIdentifier;          // empty: the list of leaderboards
    LeaderboardPlayerScope playerScope = LeaderboardPlayerScope::global;
    LeaderboardTimeScope leaderboardTimeScope = LeaderboardTimeScope::allTime;

private:
    void reload();
    void showLines(const std::vector<std::string>& lines);
    void showLeaderboardList();
    void donePressed();

    GameNetwork& network;                       // the shared network outlives its pages
    Label* headingLabel = nullptr;
    View* listView = nullptr;                   // one line or button per entry
};

}
