#pragma once
// The game network page: five buttons that open the network's own pages, three of them on
// one leaderboard each, and a sixth for the network's friends page, where friends (and so
// a clan) are made. A player who is not signed in is told so by the gateway's alert.
#include "kit/GameNetworkViewController.hpp"
#include "kit/ViewController.hpp"

namespace tarnix {

class CustomButton;
class CustomImageView;

class GameCenterViewController final : public kit::ViewController {
public:
    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "GameCenterViewController";

    ~GameCenterViewController() override;

    void viewDidLoad() override;
    // The network's own page in the state, or the not-available alert.
    void showGameCenterView(kit::GameNetworkViewState viewState);

    void allLeaderboardsButtonPressed();
    void leaderboardButton1Pressed();
    void leadboarderButton2Pressed();
    void leaderboardButton3Pressed();
    void achievementsButtonPressed();
    void friendsButtonPressed();

    // Outlets, owned by the page's view.
    CustomImageView* mainImage = nullptr;
    CustomButton* allLeaderboardsButton = nullptr;
    CustomButton* leaderboard1Button = nullptr;
    CustomButton* leaderboard2Button = nullptr;
    CustomButton* leaderboard3Button = nullptr;
    CustomButton* achievementsButton = nullptr;
    CustomButton* friendsButton = nullptr;
};

}
