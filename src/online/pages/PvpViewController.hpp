#pragma once
// Player against player: two players set their favourite tames against each other in a
// turn-based match of the game network. Each pays a bet to enter, they strike in turns, and
// the strike that empties the other tame's health wins three times the winner's own bet and
// a Golden Gem. The network's matchmaker starts and lists matches; each reaches this page as
// a turn event.
//
// Read from the top: the title, the header, the player's side, the opponent's side, the
// info line, then "Fav Tame", the bet choice, "Battle" and "Attack Enemy" while it is on.
#include "kit/GameNetworkMatchmakerViewController.hpp"
#include "kit/ViewController.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/MatchInterface.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Label;
class SegmentedControl;
class View;
}

namespace tarnix {

class ConflictAnimator;
class CustomButton;
class CustomImageView;
class CustomLabel;
class StatsProgressView;

class PvpViewController final : public kit::ViewController,
                                public GameCenterFacadeDelegate,
                                public kit::GameNetworkMatchmakerViewControllerDelegate {
public:
    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "PvpViewController";

    PvpViewController();
    ~PvpViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void findMatchButtonPressed();
    void selectFavouriteTameButtonPressed();
    void attackEnemyTameButtonPressed();

    void turnBasedMatchmakerViewControllerWasCancelled(kit::GameNetworkMatchmakerViewController& page) override;
    void turnBasedMatchmakerViewControllerDidFailWithError(kit::GameNetworkMatchmakerViewController& page,
                                                           const kit::NetworkError& error) override;

    void gameCenterLoggedInAndReady() override {}
    void playersTurnForMatch(std::shared_ptr<kit::TurnBasedMatch> match) override { handleTurn(std::move(match)); }
    void thisPlayerQuitMatch(const kit::NetworkPlayer&, std::shared_ptr<kit::TurnBasedMatch> match) override
    {
        quitMatch(std::move(match));
    }

    void handleTurn(std::shared_ptr<kit::TurnBasedMatch> match);
    void quitMatch(std::shared_ptr<kit::TurnBasedMatch> match);
    void attack();
    void resetLabels();
    void setUpBetOptions();
    void checkArenaEntry();
    void refreshTames();
    void setAttackEnabled(bool on);

    // Outlets, owned by the page's view.
    CustomLabel* headerLabel = nullptr;
    kit::View* leftPlayerStackView = nullptr;
    CustomLabel* leftNameLabel = nullptr;
    CustomLabel* leftTameNameLabel = nullptr;
    CustomImageView* leftImageView = nullptr;
    CustomLabel* leftTameHealthLabel = nullptr;
    CustomLabel* leftTameStrengthLabel = nullptr;
    StatsProgressView* leftHealthBar = nullptr;
    kit::View* rightPlayerStackView = nullptr;
    CustomLabel* rightNameLabel = nullptr;
    CustomLabel* rightTameNameLabel = nullptr;
    CustomImageView* rightImageView = nullptr;
    CustomLabel* rightTameHealthLabel = nullptr;
    CustomLabel* rightTameStrengthLabel = nullptr;
    StatsProgressView* rightHealthBar = nullptr;
    kit::Label* furtherInfoLabel = nullptr;
    CustomButton* selectTameButton = nullptr;
    kit::SegmentedControl* betAmountSegmentedControl = nullptr;
    CustomButton* findMatchButton = nullptr;
    CustomButton* attackButton = nullptr;

    bool isEnteredPvpArena = false;
    MatchInterface matchInterface;

private:
    std::optional<std::int64_t> selectedBet() const;
    // Builds and pays for the player's side; false (and said) when the coins are not there.
    bool enterMatch(bool accepting);
    void startNewMatch();
    void acceptChallenge();
    void finishAttack(std::int64_t base, std::int64_t element);
    void showAttackResult(std::int64_t base, std::int64_t element, bool won);
    void winMatch();
    void refundBet();
    void showElementBonus();
    void setHeader(const std::string& text, std::optional<kit::Color> color = std::nullopt);

    std::unique_ptr<ConflictAnimator> conflictAnimator;
};

}
