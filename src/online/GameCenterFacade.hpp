#pragma once
// The game's gateway to the game network: sign-in, scores, achievements and matches. Its
// answers reach one delegate, which the action page takes each time it shows.
//
// FIXME: the least the action page needs until the gateway is built: never signed in, and
// it never calls its delegate.
#include <memory>

namespace tarnix {

class GameCenterFacadeDelegate {
public:
    virtual ~GameCenterFacadeDelegate() = default;
    // Sign-in finished and the player is signed in.
    virtual void gameCenterLoggedInAndReady() = 0;
};

class GameCenterFacade {
public:
    static GameCenterFacade& shared();

    bool isUsingGameCenter = false;                    // signed in
    std::weak_ptr<GameCenterFacadeDelegate> delegate;
};

}
