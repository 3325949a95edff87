#include "combat/pages/EnemyViewController.hpp"

#include "combat/ConflictFacade.hpp"
#include "combat/Dragon.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/LastEnemy.hpp"
#include "combat/pages/ConflictAnimator.hpp"
#include "combat/pages/ConflictStatsSection.hpp"
#include "core/EventFacade.hpp"
#include "core/RandomInt.hpp"
#include "core/TabBarViews.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/Haptics.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ProgressView.hpp"
#include "kit/Random.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TextView.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/GameConfig.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerStat.hpp"
#include "state/PlayerStorage.hpp"
#include "state/SharedCombatPlayer.hpp"
#include "state/Stats.hpp"
#include "state/pages/UnconsciousViewController.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/BarsColorer.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/EnemySounds.hpp"
#include "ui/FontConfig.hpp"
#include "ui/StatsProgressView.hpp"
#include "world/PlayerLocation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tarnix {
namespace {

using B = BattleTransactionType;

kit::Color green() { return kit::Color::rgba(0, 200.0 / 255, 0); }

constexpr double guideAnimationTime = 0.25;
constexpr double aimTick = 0.01;
constexpr double aimTickUnderVoiceOver = 0.02;
constexpr double lockedAlpha = 0.1;
constexpr double margin = 16;
constexpr double playerIconSide = 40;
constexpr double targetBoxWidth = 80;
constexpr double railHeight = 60;

kit::AttributedString iconLine(const std::string& icon, const std::string& text, std::optional<kit::Color> colour = std::nullopt)
{
    return AttributedStringFacade::iconText(icon, text, colour, std::nullopt, false);
}

void console(const std::string& line) { kit::Console::print(line); }

std::string name(B step) { return std::string(kit::rawValue(step)); }

std::shared_ptr<WeaponItem> equippedMeleeWeapon() { return Player::shared().inventory->equippedWeapon(false); }

std::optional<WeaponGroup> meleeGroup()
{
    const auto weapon = equippedMeleeWeapon();
    if (!weapon) return std::nullopt;
    const auto group = weaponGroup(*weapon);
    if (group == WeaponGroup::bow) return std::nullopt;
    return group;
}

bool isVibrationOn() { return UserDefaultsFacade::boolValue("vibrationOnOffKey", true); }

// The battle's haptic cues: a tap is the system's short buzz, a light impact the softest knock.
void hapticTap()
{
    if (isVibrationOn()) kit::Haptics::playSystemSound(1521);
}

void lightImpact()
{
    if (isVibrationOn()) kit::Haptics::impact(kit::ImpactStyle::light);
}

void playSound(const std::string& sound) { AudioSoundEffectsFacade::shared().playSound(sound, false); }

}

EnemyViewController::EnemyViewController()
    : isVoiceOverOn(kit::Accessibility::isVoiceOverRunning())
{
}

EnemyViewController::~EnemyViewController()
{
    if (swingerTimer) swingerTimer->invalidate();
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
}

bool EnemyViewController::isRanged(BattleTransactionType step)
{
    return step == B::sneak || step == B::sneakFailFlee || step == B::newBow || step == B::continueBow;
}

double EnemyViewController::stepInterval(BattleTransactionType step, bool isProgress)
{
    if (!isProgress) return 0.5;
    switch (step) {
    case B::none: return 0;
    case B::newFight:
    case B::melee:
        switch (meleeGroup().value_or(WeaponGroup::bow)) {
        case WeaponGroup::sword: return 2.5;
        case WeaponGroup::hammer: return 3.0;
        case WeaponGroup::staff: return 2.0;
        case WeaponGroup::bow: return 2.0;
        }
        return 2.0;
    default: return 1.0;
    }
}

double EnemyViewController::swingerSpeedFor(std::int64_t sneakDifficulty)
{
    return ((100.0 - static_cast<double>(sneakDifficulty)) / 100.0 * 5.5 + 2.0) * 0.75;
}

std::string EnemyViewController::displayName() const { return enemy->displayName; }

void EnemyViewController::announce(const std::string& text) const
{
    if (isVoiceOverOn) kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

// MARK: - Lifecycle

void EnemyViewController::viewDidLoad()
{
    assert(enemy);
    buildView();
    auto& player = Player::shared();
    player.environ->lastEnemy->currentEnemyIndex = enemy->enemyIndex;
    player.environ->lastEnemy->currentEnemyHealth = enemy->health->currentValue();
    PlayerStorage::save();

    conflictFacade = std::make_shared<ConflictFacade>(CombatPlayer::installed(), enemy);
    conflictStatsSection = std::make_shared<ConflictStatsSection>(playerStatsLabel, enemyStatsLabel, playerHealthBar,
                                                                  enemyHealthBar, enemy);
    conflictAnimator = std::make_shared<ConflictAnimator>(this, playerHealthBar, enemyHealthBar);
    spiritGuideTryToFlee = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideTryToFlee->animationTime = guideAnimationTime;
    enemyMaxHealth = enemy->health->currentValue();

    enemy->migrateLegacyEncounterCounts();
    auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    encounter->seenCount += 1;
    if (encounter->seenCount < encounter->killedCount) encounter->seenCount = encounter->killedCount;
    EnemyEncountersStore::save();

    auto& inventory = *player.inventory;
    if (!inventory.equippedWeapon(false)) {
        if (auto best = inventory.bestWeapon(false)) best->isEquipped = true;
    }
    if (!inventory.equippedWeapon(true)) {
        if (auto best = inventory.bestWeapon(true)) best->isEquipped = true;
    }

    setupTransaction();
    // FIXME: the bestiary's pop-up is a stand-in until the bestiary is built.
    auto details = std::make_shared<kit::BarButtonItem>("Show enemy details page", std::nullopt,
                                                        kit::BarButtonItemStyle::plain, [this] {
                                                            present(kit::Storyboard("Popups").instantiate("EnemyPopupViewController"), true);
                                                        });
    navigationItem().setRightBarButtonItem(details);
}

void EnemyViewController::viewWillAppear(bool)
{
    if (isInitialViewLoadingComplete) {
        const auto& stats = *Player::shared().stats;
        conflictStatsSection->updatePlayerStats(isRanged(currentTransactionType) ? stats.rangedFightSkills() : stats.meleeFightSkills(),
                                                StatType::health, true);
        if (stats.health->currentValue() > 0 && enemy->health->currentValue() > 0 &&
            (currentTransactionType == B::melee || currentTransactionType == B::newFight)) {
            showSwingButton();
        }
    }
    auto& music = AudioMusicFacade::shared();
    const bool isKilledBefore = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId)->killedCount > 0;
    if (enemy->type == EnemyType::dragon) {
        music.playSong("sonavel_bossFight");
    } else if (!isMultiEnemyBossFight) {
        music.playSong(isKilledBefore ? "sonavel_fight" : "sonavel_fightUndefeated");
    }
}

void EnemyViewController::viewDidAppear(bool)
{
    isInitialViewLoadingComplete = true;
    if (currentTransactionType == B::sneak) {
        sizeAimBar();
        startAimTimer();
    }
    playerMovingImageView->hidden = false;
    targetMovingImageView->hidden = false;
    setProgressButtonsEnabled(true);
}

// MARK: - The page's controls

void EnemyViewController::buildView()
{
    BackgroundImage::addBackgroundImage(*this);
    auto& page = view();
    const double width = page.bounds().width();
    const double inner = width - 2 * margin;
    double y = 0;
    const auto row = [&](double height) {
        const auto frame = kit::Rect::make(margin, y, inner, height);
        y += height + 8;
        return frame;
    };

    // Added in the order a screen reader reads them: who fights, what happens, what one can
    // do, then the two sides' health and stats and the helpers around them.
    const auto pictures = row(120);
    playerImageView = page.addNew<CustomImageView>(kit::Rect::make(margin, pictures.origin.y, inner / 2 - 4, 100));
    enemyImageView = page.addNew<CustomImageView>(kit::Rect::make(width / 2 + 4, pictures.origin.y, inner / 2 - 4, 100));
    statusImageView = page.addNew<CustomImageView>(kit::Rect::make(width / 2 - 20, pictures.origin.y + 30, 40, 40));
    for (auto* picture : {playerImageView, enemyImageView, statusImageView}) picture->setIsAccessibilityElement(false);
    playerNameLabel = page.addNew<CustomLabel>(kit::Rect::make(margin, pictures.origin.y + 100, inner / 2 - 4, 20));
    enemyNameLabel = page.addNew<CustomLabel>(kit::Rect::make(width / 2 + 4, pictures.origin.y + 100, inner / 2 - 4, 20));
    enemyNameLabel->setIsAccessibilityElement(false);

    commentaryTextView = page.addNew<CustomTextView>(row(100));

    swingerRailView = page.addNew<kit::View>(row(railHeight));
    // The player's icon starts in the middle of the rail, where under a screen reader it stays.
    playerMovingImageView = swingerRailView->addNew<CustomImageView>(
        kit::Rect::make((inner - playerIconSide) / 2, (railHeight - playerIconSide) / 2, playerIconSide, playerIconSide));
    targetMovingView = swingerRailView->addNew<kit::View>(kit::Rect::make(inner - targetBoxWidth, 0, targetBoxWidth, railHeight));
    targetMovingImageView = targetMovingView->addNew<CustomImageView>(
        kit::Rect::make(0, (railHeight - playerIconSide) / 2, playerIconSide, playerIconSide));
    for (auto* icon : {playerMovingImageView, targetMovingImageView}) {
        icon->setIsAccessibilityElement(false);
        icon->hidden = true;
    }
    swingerRailView->hidden = true;

    sneakButton = page.addNew<CustomButton>(row(50));
    sneakButton->hidden = true;
    sneakButton->onTap = [this] { sneakButtonPressed(); };
    progressButton = page.addNew<CustomButton>(row(50));
    progressButton->onTap = [this] { progressButtonPressed(); };
    stopButton = page.addNew<CustomButton>(row(50));
    stopButton->onTap = [this] { stopButtonPressed(); };

    const auto bars = row(20);
    playerHealthBar = page.addNew<StatsProgressView>(kit::Rect::make(margin, bars.origin.y, inner / 2 - 4, 20));
    enemyHealthBar = page.addNew<StatsProgressView>(kit::Rect::make(width / 2 + 4, bars.origin.y, inner / 2 - 4, 20));
    const auto statsRow = row(100);
    playerStatsLabel = page.addNew<CustomLabel>(kit::Rect::make(margin, statsRow.origin.y, inner / 2 - 4, 100));
    enemyStatsLabel = page.addNew<CustomLabel>(kit::Rect::make(width / 2 + 4, statsRow.origin.y, inner / 2 - 4, 100));
    for (auto* label : {playerStatsLabel, enemyStatsLabel}) label->numberOfLines = 0;

    const auto helpers = row(50);
    foodButton = page.addNew<CustomButton>(kit::Rect::make(margin, helpers.origin.y, 50, 50));
    switchWeaponButton = page.addNew<CustomButton>(kit::Rect::make(margin + 58, helpers.origin.y, 50, 50));
    speedBattleButton = page.addNew<CustomButton>(kit::Rect::make(margin + 116, helpers.origin.y, 50, 50));
    explainStatsButton = page.addNew<CustomButton>(kit::Rect::make(width - margin - 50, helpers.origin.y, 50, 50));
    explainStatsButton->configure(false, "question", std::nullopt, false);
    explainStatsButton->onTap = [this] { explainStatsButtonPressed(); };

    // FIXME: eating, the weapon switch and auto-fight come with the player's fight actions;
    // until then the food button only opens the inventory and the other two stay hidden.
    foodButton->configure(false, "inventory", std::nullopt, false);
    foodButton->setAccessibilityLabel("Go to Inventory to eat during a Battle");
    foodButton->onTap = [this] {
        if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) {
            tabs->setSelectedIndex(static_cast<int>(TabBarViews::inventory));
        }
    };
    switchWeaponButton->hidden = true;
    speedBattleButton->hidden = true;
}

void EnemyViewController::setUpPageFurniture()
{
    navigationItem().setHidesBackButton(true);
    bool isBattleEvent = false;
    if (const auto event = EventFacade().activeEvent(); event && event->isUnlocked()) {
        switch (event->eventType) {
        case EventType::doubleEnemyDrops:
        case EventType::summerSolsticeTripleLoot:
        case EventType::burnsNightTripleLoot:
        case EventType::halloweenMoreEnchants:
        case EventType::environmentalDayMoreEnchants: isBattleEvent = true; break;
        default: break;
        }
    }
    setTitle(isBattleEvent ? "Battle Event active!" : "Battle");
    commentaryTextView->setText("");
    commentaryTextView->setIsAccessibilityElement(true);
    commentaryTextView->setAccessibilityTraits(kit::AccessibilityTraits::header);
    progressButton->hidden = false;
    progressButton->exclusiveTouch = true;
    explainStatsButton->setAccessibilityLabel("Go to Stats page to learn what each stat does");
    playerHealthBar->setAccessibilityTraits(kit::AccessibilityTraits::header);

    const auto& player = Player::shared();
    const auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    const bool isKilledBefore = encounter->killedCount > 0;
    playerNameLabel->font = FontConfig::largeBoldFont();
    playerNameLabel->setText(player.customisation->playerName);
    playerNameLabel->setAccessibilityLabel(player.customisation->playerName + " sees " +
                                           enemy->enemyDescriptor.encounterText(isKilledBefore, enemy->level, enemy->family) +
                                           ", ready to swing back automatically each fight round");
    playerImageView->loadImage("helmet" + std::to_string(player.customisation->helmetIndex), kit::ContentMode::scaleAspectFit);
    if (!isPlayerNameLabelAlreadyBeenSetupOnce) {
        isPlayerNameLabelAlreadyBeenSetupOnce = true;
        AccessibilityFacade::focus(playerNameLabel, 0.1);
    }

    enemyNameLabel->font = FontConfig::largeBoldFont();
    enemyNameLabel->setText(enemy->displayName + " (Lvl " + std::to_string(enemy->level) + ")");
    if (const auto picture = enemy->image()) enemyImageView->showImage(*picture, kit::ContentMode::scaleAspectFit);
    if (!isKilledBefore) {
        const auto purple = kit::Color::rgba(0.5, 0, 0.5);
        enemyImageView->layer.shadowColor = purple;
        enemyImageView->layer.shadowOpacity = 1;
        enemyImageView->layer.shadowOffset = {2, 2};
        enemyNameLabel->textColor = purple;
    }
}

void EnemyViewController::setCommentary(const kit::AttributedString& text, bool isFocused)
{
    commentaryTextView->setAttributedText(text);
    commentaryTextView->setAccessibilityValue(spokenLine(text));
    commentaryTextView->textAlignment = kit::TextAlignment::center;
    if (isFocused && kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, commentaryTextView);
    }
}

void EnemyViewController::setProgressButtonsEnabled(bool on)
{
    isAllProgressButtonsEnabled = on;
    for (auto* button : {progressButton, sneakButton, stopButton}) {
        button->alpha = on ? 1.0 : lockedAlpha;
        // A screen reader hears a locked button as dimmed.
        button->enabled = on;
    }
}

void EnemyViewController::explainStatsButtonPressed()
{
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->openCampTab(TabBarViews::stats);
}

// MARK: - The step engine

void EnemyViewController::sneakButtonPressed()
{
    if (!isAllProgressButtonsEnabled) return;
    setProgressButtonsEnabled(false);
    progressTransaction();
}

void EnemyViewController::progressButtonPressed()
{
    if (!isAllProgressButtonsEnabled) return;
    setProgressButtonsEnabled(false);
    progressTransaction();
}

void EnemyViewController::stopButtonPressed()
{
    if (!isAllProgressButtonsEnabled) return;
    setProgressButtonsEnabled(false);
    stopTransaction();
}

void EnemyViewController::setupTransaction()
{
    currentTransactionType = nextTransactionType;
    console("*1 setup View: " + name(currentTransactionType));
    statusImageView->clearImage();
    foodButton->hidden = false;
    stopButton->hidden = enemy->type == EnemyType::shark;
    switch (currentTransactionType) {
    case B::none: break;
    case B::sneak: setUpSneakView(); break;
    case B::sneakFailFlee:
        nextTransactionType = B::sneakFailFlee;
        setCommentary(iconLine("bad", "Sneak failed, scaring the " + displayName() + " away", kit::Color::systemRed()), true);
        enemyImageView->hidden = true;
        enemyNameLabel->hidden = true;
        progressButton->hidden = true;
        speedBattleButton->hidden = true;
        playSound("sonavel_bad");
        statusImageView->loadImage("exclamation", kit::ContentMode::scaleAspectFit);
        conflictAnimator->animateSneakResult(*sneakButton, false);
        stopButton->configure(false, "bad", "Give up", false);
        stopButton->setAccessibilityLabel("Give up");
        break;
    case B::sneakFailAttack:
        setCommentary(iconLine("fight", "You fail to sneak up on the " + displayName() + ".\n\nIt notices you & charges!",
                               kit::Color::systemRed()),
                      true);
        showFightButton();
        playSound("sonavel_bad");
        statusImageView->loadImage("exclamation", kit::ContentMode::scaleAspectFit);
        conflictAnimator->animateSneakResult(*sneakButton, false);
        break;
    case B::newBow:
    case B::continueBow: {
        const bool isNew = currentTransactionType == B::newBow;
        const auto odds = std::to_string(conflictFacade->rangedHitSuccessPercentage) + "% chance of hitting " + displayName();
        if (isNew) {
            setCommentary(iconLine("stealth", "You sneak within bow range of the " + displayName() + "!\n" + odds, green()), true);
        } else {
            setCommentary(AttributedStringFacade::colouredText(odds, std::nullopt, false), false);
        }
        const auto bow = Player::shared().inventory->bestWeaponOfGroup(WeaponGroup::bow);
        statusImageView->loadImage(bow ? bow->imageName() : "hunt", kit::ContentMode::scaleAspectFit);
        const auto title = "Shoot at " + displayName() + " (" + std::to_string(conflictFacade->rangedHitSuccessPercentage) + "%)";
        progressButton->configure(true, "hunt", title, false);
        progressButton->setAccessibilityLabel(title);
        progressButton->hidden = false;
        stopButton->configure(false, "bad", "Give up", false);
        stopButton->setAccessibilityLabel("Give up");
        if (isNew) {
            conflictStatsSection->showAttackComparison(true);
            conflictAnimator->animateSneakResult(*sneakButton, true);
            playSound("sonavel_good");
            hapticTap();
        }
        break;
    }
    case B::bowMissAttack: {
        conflictAnimator->animateDamage(0, true, false);
        statusImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
        const auto text = "You miss the " + displayName() + "\n\nIt senses weakness & charges!";
        setCommentary(iconLine("fight", text, kit::Color::systemRed()), true);
        announce(text);
        break;
    }
    case B::newFight:
        setUpPageFurniture();
        isEncounterStartedAsFight = true;
        setUpMeleeView();
        // The melee set-up follows while the step stays newFight, so its round is the one played.
        setUpMeleeRound();
        break;
    case B::melee: setUpMeleeRound(); break;
    case B::fleeMeleeFailure:
        conflictFacade->fleeSuccessPercentage =
            std::min<std::int64_t>(99, conflictFacade->fleeSuccessPercentage + 5 * conflictFacade->fleeAttempts);
        conflictFacade->fleeAttempts += 1;
        showFleeButton();
        break;
    case B::fleeMeleeSuccess:
        nextTransactionType = B::fleeMeleeSuccess;
        playSound("sonavel_good");
        progressButton->hidden = true;
        speedBattleButton->hidden = true;
        stopButton->configure(true, "smallFlee", "Escape!", false);
        stopButton->setAccessibilityLabel("Escape!");
        stopButton->hidden = false;
        setCommentary(iconLine("smallFlee", "You Stealthily flee from the " + displayName()), true);
        playerImageView->hidden = true;
        playerNameLabel->hidden = true;
        if (enemy->type == EnemyType::dragon) Dragon::shared().placeAwayFromPlayer();
        break;
    case B::lootDeadEnemy: processKill(); break;
    case B::unconscious: showDefeat(); break;
    }
}

void EnemyViewController::progressTransaction()
{
    console("*2 progress: " + name(currentTransactionType));
    restartTimer(currentTransactionType, true);
    playerStaminaExertionCount += 1;
    switch (currentTransactionType) {
    case B::none:
    case B::sneakFailFlee:
    case B::fleeMeleeSuccess: break;
    case B::sneak: attemptSneak(); break;
    case B::sneakFailAttack:
    case B::bowMissAttack:
        setUpMeleeView();
        isUsingBow = false;
        ++roundCount;
        showMeleeOdds(true);
        nextTransactionType = B::melee;
        break;
    case B::newBow:
    case B::continueBow: shootArrow(); break;
    case B::newFight:
    case B::melee:
    case B::fleeMeleeFailure: playMeleeRound(); break;
    case B::lootDeadEnemy: lootEnemy(); break;
    case B::unconscious: showKnockedOutPage(); break;
    }
}

void EnemyViewController::stopTransaction()
{
    console("*2 stop: " + name(currentTransactionType));
    restartTimer(currentTransactionType, false);
    switch (currentTransactionType) {
    case B::none:
    case B::unconscious: break;
    case B::sneak:
    case B::newBow:
    case B::continueBow:
        playerStaminaExertionCount += 3;
        giveUpHunt(false);
        break;
    case B::sneakFailFlee: giveUpHunt(true); break;
    case B::sneakFailAttack:
    case B::bowMissAttack:
    case B::newFight:
    case B::melee:
    case B::fleeMeleeFailure: attemptFlee(); break;
    case B::fleeMeleeSuccess: escape(); break;
    case B::lootDeadEnemy: leaveBattle(); break;
    }
}

void EnemyViewController::restartTimer(BattleTransactionType step, bool isProgress)
{
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    const double interval = stepInterval(step, isProgress);
    console("*3 restartTimer: " + name(step) + " (" + fmt::format("{:.1f}", interval) + " secs)");
    singleTransactionTimer = kit::Timer::scheduledTimer(interval, false, [weak = kit::weakRef(this), isProgress](kit::Timer&) {
        if (auto self = weak.lock()) self->completeProgressTransaction(isProgress);
    });
}

void EnemyViewController::completeProgressTransaction(bool isProgress)
{
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    setProgressButtonsEnabled(true);
    BarsColorer(tabBarController()).colourBars(std::nullopt);
    if (isProgress) {
        finishProgressTransaction();
        return;
    }
    console("*4 finishDigressTransaction: current " + name(currentTransactionType) + ". next: " + name(nextTransactionType) + "\n* ");
    if (nextTransactionType == B::fleeMeleeFailure || nextTransactionType == B::fleeMeleeSuccess ||
        nextTransactionType == B::unconscious) {
        setupTransaction();
    }
}

void EnemyViewController::finishProgressTransaction()
{
    console("*4 finishProgressTransaction: current " + name(currentTransactionType) + ". next: " + name(nextTransactionType) + "\n* ");
    // FIXME: auto-fight's continuation joins here with the player's fight actions.
    switch (currentTransactionType) {
    case B::none:
    case B::lootDeadEnemy: break;
    default: setupTransaction(); break;
    }
}

void EnemyViewController::completeStopTransaction()
{
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    setProgressButtonsEnabled(true);
    console("*- finishStopTransaction");
}

void EnemyViewController::leaveBattle()
{
    if (auto* stack = navigationController()) {
        if (isCloseToRootViewController) {
            stack->popToRootViewController(true);
        } else {
            stack->popViewControllerIfTop(*this, true);
        }
    }
    if (enemy->type == EnemyType::proceduralEnemy) enemy->regenerateStats(false);
    if (swingerTimer) swingerTimer->invalidate();
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
}

// MARK: - The aim bar

void EnemyViewController::setUpSneakView()
{
    setUpPageFurniture();
    const auto& player = Player::shared();
    swingerRailView->hidden = false;
    swingerRailView->layer.cornerRadius = railHeight / 5;
    playerMovingImageView->loadImage("helmet" + std::to_string(player.customisation->helmetIndex), kit::ContentMode::scaleAspectFit);
    playerMovingImageView->layer.cornerRadius = playerIconSide / 2;
    playerMovingImageView->layer.borderWidth = 1;
    playerMovingImageView->backgroundColor = kit::Color::lightGray();
    targetMovingView->backgroundColor = kit::Color::clear();
    if (const auto picture = enemy->image()) targetMovingImageView->showImage(*picture, kit::ContentMode::scaleAspectFit);
    targetMovingImageView->layer.borderWidth = 1;
    targetMovingImageView->layer.cornerRadius = playerIconSide / 2;
    targetMovingImageView->backgroundColor = ColorConfig::white();
    sneakButton->configure(true, std::nullopt, "Tap to Sneak", false);
    sneakButton->setAccessibilityLabel("Tap to Sneak");
    sneakButton->backgroundColor = kit::Color::clear();
    sneakButton->hidden = false;
    foodButton->hidden = true;
    switchWeaponButton->hidden = true;
    isEncounterStartedAsFight = false;
    isUsingBow = true;
    statusImageView->loadImage("sneak", kit::ContentMode::scaleAspectFit);
    stopButton->configure(false, "bad", "Give up", false);
    stopButton->setAccessibilityLabel("Give up");
    conflictStatsSection->showStealthComparison(true);
    setCommentary(iconLine("sneak", "To Sneak successfully, tap button when Player icon sounds inside Enemy icon:"), true);
    progressButton->hidden = true;
}

void EnemyViewController::sizeAimBar()
{
    if (isTargetSizeUpdated) return;
    isTargetSizeUpdated = true;
    const auto difficulty = conflictFacade->sneakDifficultyPercentage;
    swingerSpeed = swingerSpeedFor(difficulty);
    double iconWidth = playerIconSide + static_cast<double>(difficulty);
    if (isVoiceOverOn) iconWidth *= 1.5;
    auto icon = targetMovingImageView->frame();
    icon.size.width = iconWidth;
    icon.origin.x = targetMovingView->frame().size.width * 0.5 - iconWidth * 0.5;
    targetMovingImageView->setFrame(icon);
    // The box's right edge starts 1 to 50 points from the rail's right end. Drawn from the
    // game's one source, so a seeded run replays the same aim bar.
    auto box = targetMovingView->frame();
    box.origin.x = swingerRailView->frame().size.width - box.size.width - static_cast<double>(kit::Random::uniform(50) + 1);
    targetMovingView->setFrame(box);
}

void EnemyViewController::startAimTimer()
{
    if (swingerTimer || currentTransactionType != B::sneak) return;
    swingerTimer = kit::Timer::scheduledTimer(isVoiceOverOn ? aimTickUnderVoiceOver : aimTick, true,
                                              [weak = kit::weakRef(this)](kit::Timer&) {
                                                  if (auto self = weak.lock()) self->moveSwingerAndTarget();
                                              });
    swingerTimer->fire();
}

void EnemyViewController::moveView(kit::View& moved, bool& isMovingRight) const
{
    auto frame = moved.frame();
    frame.origin.x += isMovingRight ? swingerSpeed : -swingerSpeed;
    moved.setFrame(frame);
    if (frame.origin.x < 0 && !isMovingRight) {
        isMovingRight = true;
    } else if (frame.origin.x + frame.size.width > swingerRailView->frame().size.width && isMovingRight) {
        isMovingRight = false;
    }
}

bool EnemyViewController::isPlayerIconInsideTarget() const
{
    const auto box = targetMovingView->frame();
    const auto icon = targetMovingImageView->frame();
    const double left = box.origin.x + icon.origin.x;
    const auto player = playerMovingImageView->frame();
    return player.minX() >= left && player.maxX() <= left + icon.size.width;
}

void EnemyViewController::moveSwingerAndTarget()
{
    if (!isVoiceOverOn) moveView(*playerMovingImageView, isSwingerMovingRight);
    moveView(*targetMovingView, isTargetMovingRight);
    const double playerCentre = playerMovingImageView->frame().center().x;
    const double targetCentre = targetMovingView->frame().center().x;
    if (std::abs(playerCentre - targetCentre) < 2) {
        lightImpact();
        if (isVoiceOverOn) playSound("sonavel_pop2");
    }
    // The pop is short and only sounds at the very centre; a screen reader also hears once
    // when the player's icon comes inside the enemy's and once when it leaves, which is the
    // whole window in which a sneak succeeds.
    const bool isInside = isPlayerIconInsideTarget();
    if (isInside != isSneakTargetReached) {
        isSneakTargetReached = isInside;
        announce(isInside ? "Player icon inside Enemy icon" : "Player icon outside Enemy icon");
    }
}

// MARK: - The player's actions
// FIXME: the least that lets a fight run: eating, weapon switching, auto-fight, the loot
// and the knocked-out page's own steps come with the player's fight actions.

void EnemyViewController::attemptSneak()
{
    swingerRailView->hidden = true;
    sneakButton->hidden = true;
    foodButton->hidden = false;
    if (swingerTimer) swingerTimer->invalidate();
    if (isPlayerIconInsideTarget()) {
        isFirstArrowThatIsGuaranteedHit = true;
        nextTransactionType = B::newBow;
    } else if (enemy->type == EnemyType::imp && enemy->mapType == MapType::map1) {
        nextTransactionType = B::sneakFailFlee;
    } else {
        nextTransactionType = B::sneakFailAttack;
    }
}

void EnemyViewController::showFightButton()
{
    progressButton->configure(true, "fight", "Fight " + displayName(), false);
    progressButton->setAccessibilityLabel("Fight " + displayName());
    progressButton->hidden = false;
    stopButton->hidden = true;
    enemyImageView->transformScaleX = -1;
}

void EnemyViewController::shootArrow()
{
    const auto damage = conflictFacade->playerAttack(true, false, isFirstArrowThatIsGuaranteedHit, std::nullopt);
    isFirstArrowThatIsGuaranteedHit = false;
    recentPlayerDamageDealt = damage;
    if (damage < 1) {
        nextTransactionType = B::bowMissAttack;
        showFightButton();
        return;
    }
    playSound("sonavel_arrow");
    hapticTap();
    statusImageView->loadImage("arrow", kit::ContentMode::scaleAspectFit);
    conflictAnimator->animateDamage(damage, true, false);
    stopButton->hidden = true;
    announce("Shot " + std::to_string(damage) + ".");
    conflictStatsSection->showPlayerHit(true);
    nextTransactionType = enemy->health->currentValue() < 1 ? B::lootDeadEnemy : B::continueBow;
}

void EnemyViewController::setUpMeleeView()
{
    swingerRailView->hidden = true;
    stopButton->hidden = enemy->type == EnemyType::shark;
    foodButton->hidden = false;
    enemyImageView->transformScaleX = -1;
    conflictStatsSection->showAttackComparison(false);
    EnemySounds::playEncounterSound(enemy->type);
}

void EnemyViewController::setUpMeleeRound()
{
    isUsingBow = false;
    ++roundCount;
    showMeleeOdds(true);
    nextTransactionType = B::melee;
}

void EnemyViewController::showMeleeOdds(bool isFocusAsked)
{
    conflictFacade->setUpPercentages(meleeGroup());
    auto text = iconLine("fight", std::to_string(conflictFacade->meleeHitSuccessPercentage) + "% chance of Hit success\n\n");
    text += iconLine("smallFlee", std::to_string(conflictFacade->fleeSuccessPercentage) + "% chance of Flee success");
    setCommentary(text, isFocusAsked && roundCount == 1 && currentTransactionType != B::newFight);
    showSwingButton();
    showFleeButton();
    conflictStatsSection->showAttackComparison(false);
}

void EnemyViewController::showSwingButton()
{
    const auto& player = Player::shared();
    progressButton->configure(true, "fight",
                              "Swing at Enemy (" + std::to_string(conflictFacade->meleeHitSuccessPercentage) + "%)", false);
    progressButton->setAccessibilityLabel("Swing at " + displayName() + " with health " +
                                          std::to_string(enemy->health->currentValue()) + ". " +
                                          player.customisation->playerName + "'s " +
                                          std::to_string(player.stats->health->currentValue()) + ". Just dealt " +
                                          std::to_string(recentPlayerDamageDealt) + " damage and received " +
                                          std::to_string(recentPlayerDamageRecieved));
}

void EnemyViewController::showFleeButton()
{
    const auto title = "Try to Flee (" + std::to_string(conflictFacade->fleeSuccessPercentage) + "%)";
    stopButton->configure(false, "smallFlee", title, false);
    stopButton->setAccessibilityLabel(title);
}

void EnemyViewController::playMeleeRound()
{
    stopButton->hidden = true;
    const auto group = meleeGroup();
    const auto damage = conflictFacade->playerAttack(false, false, false, group);
    if (damage < 1) {
        playSound("sonavel_enemyBlocks");
        lightImpact();
        statusImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
        conflictAnimator->animateDamage(0, true, false);
    } else {
        hapticTap();
        const auto weapon = equippedMeleeWeapon();
        statusImageView->loadImage(weapon ? weapon->itemId : "fight", kit::ContentMode::scaleAspectFit);
        conflictStatsSection->showPlayerHit(false);
        conflictAnimator->animateDamage(damage, true, false);
    }
    recentPlayerDamageDealt = damage;
    recentPlayerDamageRecieved = 0;
    if (enemy->health->currentValue() > 0) recentPlayerDamageRecieved = conflictFacade->enemyAttack();
    std::string round = "Hit " + std::to_string(damage);
    if (enemy->health->currentValue() > 0) round += ", Hurt " + std::to_string(recentPlayerDamageRecieved);
    announce(round);
    if (enemy->health->currentValue() < 1) {
        nextTransactionType = B::lootDeadEnemy;
    } else if (Player::shared().stats->health->currentValue() < 1) {
        nextTransactionType = B::unconscious;
    } else {
        nextTransactionType = B::melee;
    }
    // The enemy answers half a step later, before the step's timer ends.
    kit::dispatchMainAfter(stepInterval(currentTransactionType, true) / 2, [weak = kit::weakRef(this)] {
        if (auto self = weak.lock()) self->showEnemyAnswer();
    });
}

void EnemyViewController::showEnemyAnswer()
{
    if (enemy->health->currentValue() <= 0) {
        conflictStatsSection->showPlayerHit(false);
        return;
    }
    conflictStatsSection->showDefenceComparison(false);
    shiftViewHorizontally(*enemyImageView, 25);
    if (recentPlayerDamageRecieved < 1) {
        playSound("sonavel_playerBlocks");
        hapticTap();
        conflictAnimator->animateDamage(0, false, false);
    } else {
        BarsColorer(tabBarController()).colourBars(true);
        lightImpact();
        playSound(conflictFacade->isEnemyCriticalHitActive ? "sonavel_criticalEnemy" : "sonavel_playerHurt1");
        statusImageView->loadImage(conflictFacade->isEnemyCriticalHitActive ? "enemyCritHit" : "bad",
                                   kit::ContentMode::scaleAspectFit);
        const auto& stats = *Player::shared().stats;
        conflictStatsSection->updatePlayerStats(stats.meleeFightSkills(), StatType::health, false);
        conflictStatsSection->updateEnemyStats(*enemy, StatType::attackMelee, false);
        conflictAnimator->animateDamage(recentPlayerDamageRecieved, false, false);
    }
    conflictFacade->isEnemyCriticalHitActive = false;
}

void EnemyViewController::askToLeave()
{
    SpiritGuideInfo info;
    info.summaryText = "Do you want to try to leave the Battle?";
    info.actionButtonTitle = "Yes, try to Leave";
    info.actionButtonImageName = "smallFlee";
    info.closeButtonNonDefaultTitle = "Cancel";
    info.closeButtonNonDefaultImageName = "smallClose";
    info.narrationType = SpiritMessageType::tryToFlee;
    spiritGuideTryToFlee->delegate = this;
    spiritGuideTryToFlee->show(info);
}

void EnemyViewController::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    if (info.narrationType != SpiritMessageType::tryToFlee) return;
    isLeaveBattlePrematurelyBeenAttemptedAlready = true;
    if (!isAllProgressButtonsEnabled) return;
    setProgressButtonsEnabled(false);
    stopTransaction();
}

void EnemyViewController::attemptFlee()
{
    if (!isLeaveBattlePrematurelyBeenAttemptedAlready) {
        askToLeave();
        return;
    }
    playerStaminaExertionCount += 5;
    conflictStatsSection->showStealthComparison(isRanged(currentTransactionType));
    const auto roll = randomInt(100);
    if (conflictFacade->fleeSuccessPercentage >= roll + 1) {
        nextTransactionType = B::fleeMeleeSuccess;
        return;
    }
    nextTransactionType = B::fleeMeleeFailure;
    failedEscapeBlow();
    if (Player::shared().stats->health->currentValue() <= 0) nextTransactionType = B::unconscious;
}

void EnemyViewController::failedEscapeBlow()
{
    playSound("sonavel_bad");
    stopButton->hidden = true;
    const auto damage = conflictFacade->conflictCalculator ? conflictFacade->conflictCalculator->damageToPlayer() : 0;
    Player::shared().stats->applyStatImpacts({StatImpact{StatType::health, -damage}});
    const auto text = iconLine("bad", "You fail to escape.\n\nThe " + displayName() + " hits you causing " +
                                          std::to_string(damage) + " damage");
    setCommentary(text, true);
    recentPlayerDamageRecieved = damage;
    conflictAnimator->animateDamage(damage, false, false);
    conflictStatsSection->showEnemyHit(false);
    showSwingButton();
    foodButton->hidden = false;
    stopButton->hidden = enemy->type == EnemyType::shark;
}

void EnemyViewController::clearLastEnemy()
{
    auto& lastEnemy = *Player::shared().environ->lastEnemy;
    lastEnemy.currentEnemyIndex = 0;
    lastEnemy.currentEnemyHealth = 0;
}

void EnemyViewController::endWithStaminaCost(const std::string& journalText)
{
    const StatImpact stamina{StatType::stamina, playerStaminaExertionCount * GameConfig::staminaCost(-2)};
    auto& player = Player::shared();
    player.journal->addEntryWithGains(journalText, ActionType::hunt, std::vector<StatImpact>{stamina}, std::nullopt);
    player.stats->applyStatImpacts({stamina});
    clearLastEnemy();
    leaveBattle();
}

void EnemyViewController::escape()
{
    playerStaminaExertionCount += 5;
    conflictStatsSection->showStealthComparison(false);
    endWithStaminaCost("You Stealthily fleed from the " + displayName());
}

void EnemyViewController::giveUpHunt(bool isForced)
{
    if (!isForced && !isLeaveBattlePrematurelyBeenAttemptedAlready) {
        askToLeave();
        return;
    }
    endWithStaminaCost("Failed to hunt " + displayName());
}

void EnemyViewController::processKill()
{
    enemy->migrateLegacyEncounterCounts();
    auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    encounter->killedCount += 1;
    if (encounter->seenCount < encounter->killedCount) encounter->seenCount = encounter->killedCount;
    EnemyEncountersStore::save();
    if (enemy->type == EnemyType::dragon) {
        Dragon::shared().placeAwayFromPlayer();
        clearLastEnemy();
    } else if (enemy->type == EnemyType::dragonElite) {
        clearLastEnemy();
    }
    nextTransactionType = B::lootDeadEnemy;
    EnemySounds::playDeathSound(enemy->type, enemy->proceduralEnemy.get());

    stopButton->hidden = true;
    progressButton->configure(true, "hide", "Loot Enemy", false);
    progressButton->setAccessibilityLabel("Loot beaten " + displayName());
    enemyImageView->transformScaleX = 1;
    enemyImageView->loadImage("rip", kit::ContentMode::scaleAspectFit);
    statusImageView->loadImage("loot", kit::ContentMode::scaleAspectFit);
    const auto text = "You killed the " + displayName() + "!";
    announce(text);
    setCommentary(iconLine("rip", text, green()), true);
}

void EnemyViewController::lootEnemy()
{
    if (isEnemyLooted) return;
    isEnemyLooted = true;
    // Completion is found by the action page when the player comes back.
    Player::shared().quests->countDefeatedEnemy(enemy->type);
    progressButton->hidden = true;
    foodButton->hidden = true;
    const StatImpact stamina{StatType::stamina, playerStaminaExertionCount * GameConfig::staminaCost(-2)};
    Player::shared().stats->applyStatImpacts({stamina});
    enemyImageView->hidden = true;
    enemyNameLabel->setText("");
    stopButton->configure(false, "smallGood", "Leave Battle", false);
    stopButton->setAccessibilityLabel("Leave the Battle area having looted");
    stopButton->hidden = false;
}

void EnemyViewController::showDefeat()
{
    nextTransactionType = B::none;
    clearLastEnemy();
    playSound("sonavel_veryBad");
    conflictStatsSection->showEnemyHit(false);
    stopButton->hidden = true;
    foodButton->hidden = true;
    progressButton->configure(true, "bad", "Accept defeat", false);
    progressButton->setAccessibilityLabel("Accept defeat");
    progressButton->hidden = false;
    setCommentary(iconLine("bad", "You were beaten by " + displayName() + " (Level " + std::to_string(enemy->level) + ")"), true);
    playerImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
    playerNameLabel->setText("");
    if (enemy->type == EnemyType::dragon) Dragon::shared().placeAwayFromPlayer();
}

void EnemyViewController::showKnockedOutPage()
{
    auto* stack = navigationController();
    if (!stack) return;
    auto page = kit::Storyboard(UnconsciousViewController::storyboardName)
                    .instantiate<UnconsciousViewController>(UnconsciousViewController::storyboardIdentifier);
    page->cause = UnconsciousCause::lostFight;
    stack->pushViewController(page, true);
    BarsColorer(tabBarController()).colourBars(true);
}

// MARK: - Opening a fight

namespace {

bool isFightStacked(const kit::NavigationController& stack)
{
    for (const auto& page : stack.viewControllers()) {
        if (dynamic_cast<const EnemyViewController*>(page.get())) return true;
    }
    return false;
}

std::shared_ptr<EnemyViewController> makeFightPage(std::shared_ptr<Enemy> enemy, BattleTransactionType firstStep)
{
    auto page = kit::Storyboard(EnemyViewController::storyboardName)
                    .instantiate<EnemyViewController>(EnemyViewController::storyboardIdentifier);
    page->enemy = std::move(enemy);
    page->nextTransactionType = firstStep;
    return page;
}

}

void PagePresenter::showHuntFight(std::shared_ptr<Enemy> enemy, std::optional<GatherHuntEnvironType> place)
{
    push([&]() -> std::shared_ptr<kit::ViewController> {
        auto page = makeFightPage(enemy, BattleTransactionType::sneak);
        page->isCloseToRootViewController = true;
        page->localEnvironType = place;
        return page;
    });
}

void PagePresenter::showEnemyFight(std::shared_ptr<Enemy> enemy, bool isMultiEnemyBossFight,
                                   std::weak_ptr<EnemyViewControllerDelegate> delegate)
{
    const auto stack = navigationController.lock();
    if (!stack || isFightStacked(*stack)) return;
    push([&]() -> std::shared_ptr<kit::ViewController> {
        auto page = makeFightPage(enemy, BattleTransactionType::newFight);
        page->isMultiEnemyBossFight = isMultiEnemyBossFight;
        page->delegate = delegate;
        return page;
    });
}

void PagePresenter::showDragonFight()
{
    push([]() -> std::shared_ptr<kit::ViewController> {
        auto dragon = std::make_shared<Enemy>(EnemyType::dragon, Player::shared().location->mapType(), false);
        if (auto resumed = EnemyGenerator::shared().resumeLastEnemy(); resumed && resumed->type == EnemyType::dragon) {
            dragon = resumed;
        }
        return makeFightPage(dragon, BattleTransactionType::newFight);
    });
}

}
