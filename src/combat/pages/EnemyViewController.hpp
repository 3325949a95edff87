#pragma once
// The battle page: the player fights one enemy, step by step. Each step has a set-up, a
// main action and a stop action (flee, give up or leave); an action runs at once, then a
// one-shot step timer keeps the three step buttons locked for the step's time, and when it
// fires the next step is set up. A hunt starts by sneaking up with the aim bar, where the
// target moves along a rail and the player strikes while their icon lies inside it.
#include "combat/pages/BattleTransactionType.hpp"
#include "core/EventType.hpp"
#include "kit/ViewController.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "world/GatherHuntEnvironType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class AttributedString;
class LongPressGestureRecognizer;
class ProgressView;
class TextView;
class Timer;
}

namespace tarnix {

class ConflictAnimator;
class ConflictFacade;
class ConflictStatsSection;
class CustomButton;
class CustomImageView;
class AchievementsFacade;
class CustomLabel;
class Eater;
class Enemy;
class Item;
class WeaponItem;

// What a page that opens fights one after another (a boss fight) adopts to hear of them.
class EnemyViewControllerDelegate {
public:
    virtual ~EnemyViewControllerDelegate() = default;
};

class EnemyViewController final : public kit::ViewController, public SpiritGuideFacadeDelegate {
public:
    EnemyViewController();
    ~EnemyViewController() override;   // ends the fight's timers

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void sneakButtonPressed();
    void progressButtonPressed();
    void stopButtonPressed();
    void completeProgressTransaction(bool isProgress);
    void finishProgressTransaction();
    void completeStopTransaction();
    void moveSwingerAndTarget();
    void explainStatsButtonPressed();
    void switchWeaponButtonPressed();
    void speedBattleButtonPressed();
    void foodButtonPressed();
    void consumeFoodLongPress(kit::LongPressGestureRecognizer& gesture);
    void inventoryOrEat();
    void setAutoFightSelected(bool on);

    void setupTransaction();
    void progressTransaction();
    void stopTransaction();
    void restartTimer(BattleTransactionType step, bool isProgress);
    void setProgressButtonsEnabled(bool on);
    void leaveBattle();
    void setCommentary(const kit::AttributedString& text, bool isFocused);
    // As above, with what a screen reader says in place of the laid-out text.
    void setCommentary(const kit::AttributedString& text, const std::string& spoken, bool isFocused);

    // Seconds a step keeps the buttons locked: stop actions 0.5, a melee round by the
    // equipped melee weapon, every other step 1.
    static double stepInterval(BattleTransactionType step, bool isProgress);
    // The step is fought at range: the stats panel and the formulas use the bow's values.
    static bool isRanged(BattleTransactionType step);
    // The aim bar's speed in points a tick for a sneak difficulty of 1 to 99.
    static double swingerSpeedFor(std::int64_t sneakDifficulty);
    // The player's health over the most health they can have (100, 3 more a crystal).
    static double healthShare();
    // The looted items as the commentary lists them: two to a line, one line per item
    // after an item of the same kind.
    static kit::AttributedString lootText(const std::string& playerName, std::int64_t helmetIndex,
                                          const std::vector<std::shared_ptr<Item>>& items);
    // The same list by ear, one item after another: the line breaks that pair the items would
    // run one item's count into the next one's name.
    static std::string spokenLootText(const std::string& playerName, const std::vector<std::shared_ptr<Item>>& items);

    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    BattleTransactionType nextTransactionType = BattleTransactionType::melee;
    bool isMultiEnemyBossFight = false;
    bool isCloseToRootViewController = false;   // leaving pops to the root (hunts)
    std::shared_ptr<Enemy> enemy;               // set by the opener; the page cannot run without it
    std::optional<GatherHuntEnvironType> localEnvironType;

    // Outlets: owned by the page's view.
    CustomButton* explainStatsButton = nullptr;
    CustomButton* foodButton = nullptr;
    CustomButton* switchWeaponButton = nullptr;
    CustomButton* speedBattleButton = nullptr;
    kit::TextView* commentaryTextView = nullptr;
    CustomButton* progressButton = nullptr;
    CustomButton* sneakButton = nullptr;
    CustomButton* stopButton = nullptr;
    CustomImageView* playerImageView = nullptr;
    CustomImageView* enemyImageView = nullptr;
    CustomLabel* playerNameLabel = nullptr;
    CustomLabel* enemyNameLabel = nullptr;
    CustomLabel* playerStatsLabel = nullptr;
    CustomLabel* enemyStatsLabel = nullptr;
    CustomImageView* statusImageView = nullptr;
    kit::ProgressView* enemyHealthBar = nullptr;
    kit::ProgressView* playerHealthBar = nullptr;
    kit::View* swingerRailView = nullptr;
    kit::View* targetMovingView = nullptr;
    CustomImageView* playerMovingImageView = nullptr;
    CustomImageView* targetMovingImageView = nullptr;

    std::weak_ptr<EnemyViewControllerDelegate> delegate;   // the boss-fight page that opened us
    bool isUsingBow = false;
    BattleTransactionType currentTransactionType = BattleTransactionType::melee;
    std::shared_ptr<ConflictFacade> conflictFacade;
    std::shared_ptr<ConflictStatsSection> conflictStatsSection;
    std::shared_ptr<ConflictAnimator> conflictAnimator;
    std::int64_t playerStaminaExertionCount = 0;   // becomes the stamina the fight costs
    std::int64_t roundCount = 0;                   // melee set-ups so far
    bool isInitialViewLoadingComplete = false;
    bool isEncounterStartedAsFight = false;
    std::shared_ptr<kit::Timer> swingerTimer;       // the aim bar's ticks
    bool isSwingerMovingRight = true;
    bool isTargetMovingRight = false;
    double swingerSpeed = 1;                        // points moved per aim tick
    bool isTargetSizeUpdated = false;
    bool isFirstArrowThatIsGuaranteedHit = false;
    bool isEnemyLooted = false;
    std::shared_ptr<SpiritGuideFacade> spiritGuideTryToFlee;
    bool isVoiceOverOn = false;                     // taken once, when the page is made
    std::int64_t recentPlayerDamageDealt = 0;
    std::int64_t recentPlayerDamageRecieved = 0;
    std::shared_ptr<kit::Timer> singleTransactionTimer;   // the step timer
    bool isAllProgressButtonsEnabled = true;
    std::int64_t enemyMaxHealth = 0;
    bool isLeaveBattlePrematurelyBeenAttemptedAlready = false;
    bool isPlayerNameLabelAlreadyBeenSetupOnce = false;
    bool isSneakTargetReached = false;              // the player's icon lies inside the enemy's
    std::unique_ptr<AchievementsFacade> achievementFacade;
    std::shared_ptr<SpiritGuideFacade> spiritGuideKilledDragon;
    std::shared_ptr<SpiritGuideFacade> spiritGuideClanCantHelp;
    std::shared_ptr<SpiritGuideFacade> spiritGuideEatDuringBattleHint;
    bool isDoubleEnemyDropsEventActive = false;
    bool isMoreEnchantmentDropsEventActive = false;
    bool isSummerSolsticeEventActive = false;
    bool isBurnsNightEventActive = false;
    bool isHalloweenEventActive = false;
    bool isEarthEventActive = false;
    std::shared_ptr<Eater> eater;                   // eats the chosen battle snack
    std::shared_ptr<kit::Timer> eatTimer;           // while the food button is held
    bool isEatenDuringCurrentPressHold = false;
    bool isPlayerCriticalHitActive = false;
    bool isHealerCriticalStealActive = false;       // a healer's critical swing stole health this round
    bool isSpeedBattleSelected = false;             // auto-fight is switched on
    bool isSpeedBattleRunning = false;              // auto-fight is pressing the buttons
    bool isCorrectWeaponUsedForEnemy = false;       // the kill earns the weapon bonus
    bool isBattleSnacksOwned = false;
    std::vector<std::shared_ptr<WeaponItem>> bestMeleeWeaponsOwned;   // best sword, hammer and staff owned

    static constexpr const char* speedBattleOnOffKey = "speedBattleOnOffKey";
    static constexpr const char* warnPlayersToEatDuringBattleKey = "warnPlayersToEatDuringBattleKey";

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "EnemyViewController";

private:
    void buildView();
    void setUpPageFurniture();
    void setUpSneakView();
    void setUpMeleeView();
    void setUpMeleeRound();
    void showMeleeOdds(bool isFocusAsked);
    void showSwingButton();
    void showFleeButton();
    void showFightButton();
    void sizeAimBar();
    void startAimTimer();
    void moveView(kit::View& view, bool& isMovingRight) const;
    bool isPlayerIconInsideTarget() const;
    void attemptSneak();
    void shootArrow();
    void playMeleeRound();
    void showEnemyAnswer();
    void attemptFlee();
    void giveUpHunt(bool isForced);
    void askToLeave();
    void failedEscapeBlow();
    void escape();
    void processKill();
    void lootEnemy();
    void showDefeat();
    void showKnockedOutPage();
    void endWithStaminaCost(const std::string& journalText);
    void clearLastEnemy();
    void announce(const std::string& text) const;
    void showEnemyAttack(std::int64_t received, bool isCritical);
    void showEatHint();
    void showDragonGuide();
    EventType lootEventType() const;
    void prepareSwitchWeaponButton();
    void prepareSpeedBattleButton();
    void prepareFoodButton();
    void refreshFoodPriority();
    void openInventoryTab();
    void checkAutoFightStart();
    void continueAutoFight();
    std::string displayName() const;
};

}
