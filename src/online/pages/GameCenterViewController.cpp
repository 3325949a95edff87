/*
 * Builds a page with a picture and a column of six buttons, and turns each press into a page of
 * the game network. Two buttons go through showGameCenterView, which checks the gateway and
 * presents the network's own page; three hand a leaderboard id to the gateway; the last presents
 * the friends page after the same check. The buttons are made in viewDidLoad and hold handlers
 * that point back at this page, which the destructor clears.
 */
#include "online/pages/GameCenterViewController.hpp"

#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkFriendsViewController.hpp"
#include "online/GameCenterFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double networkMargin = 16;
constexpr double networkImageSide = 120;
constexpr double networkButtonHeight = 44;

// Shared by the three single-leaderboard buttons, so that they all ask for the same view: players
// worldwide, over all time.
void showGlobalLeaderboard(const char* leaderboardId, kit::ViewController& page)
{
    GameCenterFacade::shared().showLeaderboard(leaderboardId, page, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::allTime);
}

}

// The tap handlers capture a plain pointer to this page, so they are dropped in case a button
// outlives it. The pointers are still null if the view was not loaded, hence the check.
GameCenterViewController::~GameCenterViewController()
{
    for (auto* button : {allLeaderboardsButton, leaderboard1Button, leaderboard2Button, leaderboard3Button, achievementsButton,
                         friendsButton}) {
        if (button) button->onTap = nullptr;
    }
}

void GameCenterViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle("Game Network");
    auto& page = view();
    const double width = page.bounds().width();
    auto* background = page.addNew<CustomImageView>(page.bounds());
    background->loadImage("parchment_background", kit::ContentMode::scaleToFill);
    background->setIsAccessibilityElement(false);
    // The background goes behind the other subviews so that it does not cover them.
    page.sendSubviewToBack(background);

    mainImage = page.addNew<CustomImageView>(kit::Rect::make((width - networkImageSide) / 2, networkMargin, networkImageSide, networkImageSide));
    mainImage->loadImage("gameCenter", kit::ContentMode::scaleAspectFit);
    mainImage->setIsAccessibilityElement(false);   // the title says what it shows

    // The first button starts at 152: the image's 120 plus a margin of 16 above and below it. Each
    // further button is 44 + 16 = 60 lower, so the sixth starts at 452 and ends at 496.
    double y = 2 * networkMargin + networkImageSide;
    // Captures y by reference and moves it on after each button, so the order of the calls below
    // is the order on the page. The action is copied into the tap handler because the parameter is
    // gone by the time of a tap.
    const auto addButton = [&](void (GameCenterViewController::*action)()) {
        auto* button = page.addNew<CustomButton>(kit::Rect::make(networkMargin, y, width - 2 * networkMargin, networkButtonHeight));
        button->onTap = [this, action] { (this->*action)(); };
        y += networkButtonHeight + networkMargin;
        return button;
    };
    allLeaderboardsButton = addButton(&GameCenterViewController::allLeaderboardsButtonPressed);
    leaderboard1Button = addButton(&GameCenterViewController::leaderboardButton1Pressed);
    leaderboard2Button = addButton(&GameCenterViewController::leadboarderButton2Pressed);
    leaderboard3Button = addButton(&GameCenterViewController::leaderboardButton3Pressed);
    achievementsButton = addButton(&GameCenterViewController::achievementsButtonPressed);
    friendsButton = addButton(&GameCenterViewController::friendsButtonPressed);

    allLeaderboardsButton->configure(true, std::string("gameCenter"), std::string("All Leaderboards"), false);
    // The picture follows the helmet the player wears when the page loads: index 3 loads
    // "helmet3".
    leaderboard1Button->configure(false, "helmet" + std::to_string(Player::shared().customisation->helmetIndex),
                                  std::string("Overall Leaderboard"), false);
    leaderboard2Button->configure(false, std::string("hunt"), std::string("Vandries Leaderboard"), false);
    leaderboard3Button->configure(false, std::string("achievement"), std::string("Achievements Leaderboard"), false);
    achievementsButton->configure(true, std::string("achievement"), std::string("Achievements unlocked"), false);
    friendsButton->configure(false, std::string("clans"), std::string("Friends"), false);
}

// Both callers differ just in the state they pass. The check comes first, so without the game
// network the player gets the alert and no page is built.
void GameCenterViewController::showGameCenterView(kit::GameNetworkViewState viewState)
{
    auto& gateway = GameCenterFacade::shared();
    if (!gateway.isUsingGameCenter) {
        GameCenterFacade::showNotAvailableAlert(*this);
        return;
    }
    auto page = std::make_shared<kit::GameNetworkViewController>(kit::GameNetwork::shared(), viewState);
    // The gateway closes the network's page when the player is done with it.
    page->gameCenterDelegate = gateway.weak_from_this();
    page->viewState = viewState;
    present(std::move(page), true);
}

void GameCenterViewController::allLeaderboardsButtonPressed()
{
    showGameCenterView(kit::GameNetworkViewState::leaderboards);
}

void GameCenterViewController::leaderboardButton1Pressed()
{
    showGlobalLeaderboard(levelsLeaderboard, *this);
}

void GameCenterViewController::leadboarderButton2Pressed()
{
    // Behind the button labelled "Vandries Leaderboard".
    showGlobalLeaderboard(enemiesDefeatedLeaderboard, *this);
}

void GameCenterViewController::leaderboardButton3Pressed()
{
    showGlobalLeaderboard(achievementsLeaderboard, *this);
}

void GameCenterViewController::achievementsButtonPressed()
{
    showGameCenterView(kit::GameNetworkViewState::achievements);
}

void GameCenterViewController::friendsButtonPressed()
{
    // The friends page is presented directly, not through showGameCenterView, so the check is
    // repeated here.
    if (!GameCenterFacade::shared().isUsingGameCenter) {
        GameCenterFacade::showNotAvailableAlert(*this);
        return;
    }
    present(std::make_shared<kit::GameNetworkFriendsViewController>(kit::GameNetwork::shared()), true);
}

}
