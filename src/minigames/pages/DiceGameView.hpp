#pragma once
// The page of "Roll for Riches", made to be played by ear: a header with the roll counter,
// the score and the rules, the five dice (each one element saying its face and whether it
// is held), "Roll Dice", "Scoring" and "Close Game", and after the last roll what was won.
// Focus moves to the header after every roll and to the winnings after the last. Each
// visit is a new game; showing the page restarts the offer's cooldown.
#include "kit/ViewController.hpp"
#include "minigames/DiceGame.hpp"

#include <array>
#include <memory>
#include <string>

namespace kit {
class Label;
class StackView;
class View;
}

namespace tarnix {

class AchievementsFacade;
class CustomButtonDeclarative;
class LootAnimationWindow;

class DiceGameView final : public kit::ViewController {
public:
    DiceGameView();
    ~DiceGameView() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The "Roll Dice" button: sound, haptic, the flips, focus to the header, the score, and
    // after the last roll the settlement. Nothing once the game is finished.
    void rollDice();
    // Runs each time the page is shown: the counter, and the cooldown's two stamps.
    void recordLastPlayed();
    void closeGame();
    // A die's spoken state: "Dice C) is a 4.., Tap to hold".
    std::string dieLabel(int position) const;
    // The header's spoken text: counter, score and the instructions.
    std::string headerLabel() const;
    // The winnings as spoken: "You got Full House and won: " and one line an item.
    std::string lootAnnouncement() const;

    DiceGame game;
    kit::View* header = nullptr;                 // outlets: owned by the page's view
    kit::Label* introLabel = nullptr;
    kit::Label* scoreLabel = nullptr;
    std::array<kit::View*, 5> dieCells{};
    std::array<kit::Label*, 5> dieFaces{};
    std::array<kit::Label*, 5> dieCaptions{};
    CustomButtonDeclarative* rollButton = nullptr;
    CustomButtonDeclarative* scoringButton = nullptr;
    kit::StackView* lootSummary = nullptr;
    CustomButtonDeclarative* closeButton = nullptr;
    std::shared_ptr<LootAnimationWindow> lootAnimationWindow;
    std::unique_ptr<AchievementsFacade> achievementsFacade;

    static constexpr const char* title = "Roll for Riches";
    static constexpr const char* instructions =
        "Instructions: Roll the dice a total of 3 times. Select to hold any of the 5 dice after each roll to "
        "stop that dice being re-rolled. Achieve the highest score you can in 3 rolls. Select the Scoring button "
        "in the list to see which dice combinations give you the highest score and the most loot.";
    static constexpr double lootFocusDelay = 1;

private:
    void settle();
    // Shows the game as it stands now.
    void refresh();
    void showLootSummary();
};

}
