#pragma once
// The page the game network hands over when the player must sign in first: it names the
// player, and "Sign In" signs them in (the sign-in handler then hears of it) while
// "Not Now" leaves them signed out.
#include "kit/ViewController.hpp"

namespace kit {

class GameNetwork;

class GameNetworkSignInViewController final : public ViewController {
public:
    explicit GameNetworkSignInViewController(GameNetwork& network) : network(network) {}
    void viewDidLoad() override;

private:
    GameNetwork& network;       // the shared network outlives its pages
};

}
