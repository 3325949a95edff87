/*
 * Runs a fight against one enemy as a chain of steps kept in currentTransactionType and
 * nextTransactionType. A button press locks the buttons, starts the step's timer and plays the
 * step, which picks its successor; when the timer ends, the buttons unlock and setupTransaction
 * draws the new step. A hunt opens with an aiming game and bow shots and can turn into melee,
 * while other fights open in melee. The PagePresenter methods at the end build the page and must
 * supply the enemy and the first step before the view loads.
 */
#include "combat/pages/EnemyViewController.hpp"

#include "combat/BossHenchmen.hpp"
#include "combat/pages/BossFightViewController.hpp"
#include "combat/pages/EnemyPopupViewController.hpp"

#include "combat/ConflictFacade.hpp"
#include "combat/CriticalCalculator.hpp"
#include "combat/EnemyResources.hpp"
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
#include "items/ArmourItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/Haptics.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ProgressView.hpp"
#include "kit/Random.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TextView.hpp"
#include "kit/WeakRef.hpp"
#include "online/AchievementsFacade.hpp"
#include "quests/BossesQuest.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/Eater.hpp"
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
#include "ui/ItemAnimator.hpp"
#include "ui/StatsProgressView.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tarnix {
namespace {

using B = BattleTransactionType;

kit::Color enemyGreen() { return kit::Color::rgba(0, 200.0 / 255, 0); }

constexpr double guideAnimationTime = 0.25;
// Seconds between two moves of the aim bar. The distance per move is the same in both modes, so
// the longer tick under a screen reader halves the speed: at 3.5625 points a move the icons cover
// about 356 points a second normally and about 178 with the reader on.
constexpr double aimTick = 0.01;
constexpr double aimTickUnderVoiceOver = 0.02;
constexpr double lockedAlpha = 0.1;
constexpr double enemyMargin = 16;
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

// Yields nothing when no weapon is equipped or the equipped one is a bow. Callers have to treat
// that as fighting without a weapon group: it cannot match the enemy's weak point, and
// stepInterval and the hurt sounds fall back to their defaults.
std::optional<WeaponGroup> meleeGroup()
{
    const auto weapon = equippedMeleeWeapon();
    if (!weapon) return std::nullopt;
    const auto group = weaponGroup(*weapon);
    if (group == WeaponGroup::bow) return std::nullopt;
    return group;
}

// Vibration counts as on until the player has stored a choice.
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

void playEnemySound(const std::string& sound) { AudioSoundEffectsFacade::shared().playSound(sound, false); }
void playPrioritySound(const std::string& sound) { AudioSoundEffectsFacade::shared().playSound(sound, true); }

void vibrateForTwo() { VibrationFacade().vibrate(2); }

constexpr double eatInterval = 0.3;

std::int64_t ownedCount(std::string_view itemId)
{
    const auto owned = Player::shared().inventory->firstOwnedItem(itemId);
    return owned ? owned->count() : 0;
}

// The hurt sound's level by what the blow leaves: 3 at a quarter or less, 2 at half or less.
int hurtLevel(double share) { return share <= 0.25 ? 3 : (share <= 0.5 ? 2 : 1); }

}

// The screen reader's state is read once here and kept, so the aim bar's tick, the width of its
// target and the spoken cues agree with one another for the whole fight, even if the reader is
// switched on or off midway.
EnemyViewController::EnemyViewController()
    : isVoiceOverOn(kit::Accessibility::isVoiceOverRunning())
{
}

EnemyViewController::~EnemyViewController()
{
    // The aim timer repeats and its callback holds the page only weakly, so without this it would
    // go on ticking for a page that no longer exists.
    if (swingerTimer) swingerTimer->invalidate();
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
}

// Tells whether a step belongs to the hunting part, which decides whether ranged or melee skills
// are shown. The two steps in which the enemy charges, sneakFailAttack and bowMissAttack, count as
// melee already.
bool EnemyViewController::isRanged(BattleTransactionType step)
{
    return step == B::sneak || step == B::sneakFailFlee || step == B::newBow || step == B::continueBow;
}

// Gives the seconds for which the buttons stay locked after a press. Stopping takes half a second
// whatever the step; a melee round lasts as long as the weapon is heavy, from 2 seconds for a
// staff to 3 for a hammer.
double EnemyViewController::stepInterval(BattleTransactionType step, bool isProgress)
{
    if (!isProgress) return 0.5;
    switch (step) {
    case B::none: return 0;
    case B::newFight:
    case B::melee:
        // meleeGroup never returns the bow, so the bow stands in here for having no melee weapon
        // and gives 2 seconds.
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

// Points the aim icons move per tick. A higher value makes them slower: 0 gives (5.5 + 2) * 0.75 =
// 5.625, 50 gives 3.5625 and 100 gives 1.5. Since sizeAimBar also widens the target by the same
// value, a high number makes sneaking easier, whatever its name suggests.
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
    // The enemy must be set before the view loads, and so must nextTransactionType, which
    // setupTransaction reads at the end of this method. makeFightPage takes care of both.
    assert(enemy);
    // Comes first because the stats section and the animator built further down are handed the
    // label and bar pointers that buildView fills in.
    buildView();
    auto& player = Player::shared();
    // Records which enemy is being fought and with what health, and saves it at once, so the fight
    // is on record even if the app ends midway. clearLastEnemy sets both values back to 0.
    player.environ->lastEnemy->currentEnemyIndex = enemy->enemyIndex;
    player.environ->lastEnemy->currentEnemyHealth = enemy->health->currentValue();
    PlayerStorage::save();

    // The active event is noted when the page opens and kept in flags for lootEventType, so the
    // loot follows the event that ran at the start of the fight even if it ends before the enemy
    // falls. One event has one type, so at most one flag is set.
    if (const auto event = EventFacade().activeEvent(); event && event->isUnlocked()) {
        switch (event->eventType) {
        case EventType::doubleEnemyDrops: isDoubleEnemyDropsEventActive = true; break;
        case EventType::moreEnchantmentDrops: isMoreEnchantmentDropsEventActive = true; break;
        case EventType::summerSolsticeTripleLoot: isSummerSolsticeEventActive = true; break;
        case EventType::burnsNightTripleLoot: isBurnsNightEventActive = true; break;
        case EventType::halloweenMoreEnchants: isHalloweenEventActive = true; break;
        case EventType::environmentalDayMoreEnchants: isEarthEventActive = true; break;
        default: break;
        }
    }

    // Must exist before setupTransaction runs, since the first step's view already prints odds or
    // reads the sneak percentage from it.
    conflictFacade = std::make_shared<ConflictFacade>(CombatPlayer::installed(), enemy);
    conflictStatsSection = std::make_shared<ConflictStatsSection>(playerStatsLabel, enemyStatsLabel, playerHealthBar,
                                                                  enemyHealthBar, enemy);
    conflictAnimator = std::make_shared<ConflictAnimator>(this, playerHealthBar, enemyHealthBar);
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    for (auto* guide : {&spiritGuideKilledDragon, &spiritGuideClanCantHelp, &spiritGuideTryToFlee, &spiritGuideEatDuringBattleHint}) {
        *guide = std::make_shared<SpiritGuideFacade>(this);
        (*guide)->animationTime = guideAnimationTime;
    }
    // This is the health the enemy has when the page opens. For an enemy that comes in already
    // wounded, the hurt sounds are therefore graded against that value and not against its full
    // health.
    enemyMaxHealth = enemy->health->currentValue();

    enemy->migrateLegacyEncounterCounts();
    auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    // Opening the fight counts as a sighting, whatever its outcome.
    encounter->seenCount += 1;
    // Keeps seen from falling behind killed. With 1 seen and 3 killed, this sighting makes 2 and
    // the correction lifts it to 3.
    if (encounter->seenCount < encounter->killedCount) encounter->seenCount = encounter->killedCount;
    EnemyEncountersStore::save();

    auto& inventory = *player.inventory;
    // A player who has weapons but none equipped gets the best one equipped, first for melee here
    // and then for ranged below. A weapon the player chose is left alone.
    if (!inventory.equippedWeapon(false)) {
        if (auto best = inventory.bestWeapon(false)) best->isEquipped = true;
    }
    // Collects at most one weapon per group, in the order sword, hammer, staff. The switch button
    // steps through this list, so the order here is the order in which weapons change.
    for (const auto group : {WeaponGroup::sword, WeaponGroup::hammer, WeaponGroup::staff}) {
        if (auto best = inventory.bestWeaponOfGroup(group)) bestMeleeWeaponsOwned.push_back(best);
    }
    if (!inventory.equippedWeapon(true)) {
        if (auto best = inventory.bestWeapon(true)) best->isEquipped = true;
    }

    // Starts the engine: the first step, set by whoever opened the page, becomes current and is
    // drawn.
    setupTransaction();
    auto details = std::make_shared<kit::BarButtonItem>("Show enemy details page", std::nullopt,
                                                        kit::BarButtonItemStyle::plain, [this] {
                                                            PagePresenter presenter(navigationController());
                                                            // The empty delegate means that this page is not
                                                            // told when the details page closes; viewWillAppear
                                                            // refreshes what is needed when the fight comes back
                                                            // into view.
                                                            showEnemyPopup({}, enemy, presenter);
                                                        });
    navigationItem().setRightBarButtonItem(details);
}

void EnemyViewController::viewWillAppear(bool)
{
    isBattleSnacksOwned = Player::shared().inventory->firstOwnedItem("battleSnacks") != nullptr;
    // False on the first appearance, as viewDidAppear sets it afterwards. The block serves returns
    // from another page or tab, where the player may have eaten or changed equipment.
    if (isInitialViewLoadingComplete) {
        const auto& stats = *Player::shared().stats;
        conflictStatsSection->updatePlayerStats(isRanged(currentTransactionType) ? stats.rangedFightSkills() : stats.meleeFightSkills(),
                                                StatType::health, true);
        if (stats.health->currentValue() > 0 && enemy->health->currentValue() > 0 &&
            (currentTransactionType == B::melee || currentTransactionType == B::newFight)) {
            // The swing button's spoken label contains both healths, so it is written again in
            // case the player's changed elsewhere. A finished fight is left out, because there the
            // same button says Loot or Accept defeat.
            showSwingButton();
        }
    }
    auto& music = AudioMusicFacade::shared();
    const bool isKilledBefore = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId)->killedCount > 0;
    // A dragon has its own song. In a fight against several enemies the song that is already
    // playing is left running, and otherwise an enemy never beaten before gets a different song
    // from a familiar one.
    if (enemy->type == EnemyType::dragon) {
        music.playSong("sonavel_bossFight");
    } else if (!isMultiEnemyBossFight) {
        music.playSong(isKilledBefore ? "sonavel_fight" : "sonavel_fightUndefeated");
    }
    prepareFoodButton();
    refreshFoodPriority();
}

void EnemyViewController::viewDidAppear(bool)
{
    isInitialViewLoadingComplete = true;
    // The aim bar comes to life once the page is on screen. sizeAimBar has to run before the timer
    // starts, since it sets the speed that the ticks use.
    if (currentTransactionType == B::sneak) {
        sizeAimBar();
        startAimTimer();
    }
    // Both icons were hidden in buildView and appear only now, after the target has been sized and
    // moved, so the player does not see it jump.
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
    const double inner = width - 2 * enemyMargin;
    double y = 0;
    // Hands out full-width rows and moves y down by the height plus 8. The calls therefore fix the
    // layout: the pictures take 0 to 120, the commentary starts at 128, the rail at 236, the sneak
    // button at 304 and the progress button at 362. A row inserted in between shifts everything
    // below it.
    const auto row = [&](double height) {
        const auto frame = kit::Rect::make(enemyMargin, y, inner, height);
        y += height + 8;
        return frame;
    };

    // Added in the order a screen reader reads them: who fights, what happens, what one can
    // do, then the two sides' health and stats and the helpers around them.
    const auto pictures = row(120);
    // The two pictures share the row with a gap of 8 points in the middle: the left one ends at
    // width / 2 - 4 and the right one starts at width / 2 + 4. The names, health bars and stats
    // below use the same split.
    playerImageView = page.addNew<CustomImageView>(kit::Rect::make(enemyMargin, pictures.origin.y, inner / 2 - 4, 100));
    enemyImageView = page.addNew<CustomImageView>(kit::Rect::make(width / 2 + 4, pictures.origin.y, inner / 2 - 4, 100));
    statusImageView = page.addNew<CustomImageView>(kit::Rect::make(width / 2 - 20, pictures.origin.y + 30, 40, 40));
    for (auto* picture : {playerImageView, enemyImageView, statusImageView}) picture->setIsAccessibilityElement(false);
    playerNameLabel = page.addNew<CustomLabel>(kit::Rect::make(enemyMargin, pictures.origin.y + 100, inner / 2 - 4, 20));
    enemyNameLabel = page.addNew<CustomLabel>(kit::Rect::make(width / 2 + 4, pictures.origin.y + 100, inner / 2 - 4, 20));
    // Left out for a screen reader because the player's name label carries a sentence about the
    // whole encounter instead, composed in setUpPageFurniture.
    enemyNameLabel->setIsAccessibilityElement(false);

    commentaryTextView = page.addNew<CustomTextView>(row(100));

    swingerRailView = page.addNew<kit::View>(row(railHeight));
    // The player's icon starts in the middle of the rail, where under a screen reader it stays.
    playerMovingImageView = swingerRailView->addNew<CustomImageView>(
        kit::Rect::make((inner - playerIconSide) / 2, (railHeight - playerIconSide) / 2, playerIconSide, playerIconSide));
    // The box starts flush with the rail's right end; sizeAimBar then moves it a random distance
    // to the left. The enemy's icon sits inside the box, so its frame is relative to the box and
    // not to the rail.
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
    playerHealthBar = page.addNew<StatsProgressView>(kit::Rect::make(enemyMargin, bars.origin.y, inner / 2 - 4, 20));
    enemyHealthBar = page.addNew<StatsProgressView>(kit::Rect::make(width / 2 + 4, bars.origin.y, inner / 2 - 4, 20));
    const auto statsRow = row(100);
    playerStatsLabel = page.addNew<CustomLabel>(kit::Rect::make(enemyMargin, statsRow.origin.y, inner / 2 - 4, 100));
    enemyStatsLabel = page.addNew<CustomLabel>(kit::Rect::make(width / 2 + 4, statsRow.origin.y, inner / 2 - 4, 100));
    for (auto* label : {playerStatsLabel, enemyStatsLabel}) label->numberOfLines = 0;

    const auto helpers = row(50);
    foodButton = page.addNew<CustomButton>(kit::Rect::make(enemyMargin, helpers.origin.y, 50, 50));
    switchWeaponButton = page.addNew<CustomButton>(kit::Rect::make(enemyMargin + 58, helpers.origin.y, 50, 50));
    speedBattleButton = page.addNew<CustomButton>(kit::Rect::make(enemyMargin + 116, helpers.origin.y, 50, 50));
    explainStatsButton = page.addNew<CustomButton>(kit::Rect::make(width - enemyMargin - 50, helpers.origin.y, 50, 50));
    explainStatsButton->configure(false, "question", std::nullopt, false);
    explainStatsButton->onTap = [this] { explainStatsButtonPressed(); };

    foodButton->configure(false, "inventory", std::nullopt, false);
    foodButton->onTap = [this] { foodButtonPressed(); };
    // A tap eats once or opens the inventory, while a long press keeps eating. Both end in
    // inventoryOrEat.
    foodButton->addGestureRecognizer(std::make_shared<kit::LongPressGestureRecognizer>(
        [this](kit::LongPressGestureRecognizer& gesture) { consumeFoodLongPress(gesture); }));
    switchWeaponButton->onTap = [this] { switchWeaponButtonPressed(); };
    switchWeaponButton->hidden = true;
    speedBattleButton->onTap = [this] { speedBattleButtonPressed(); };
    speedBattleButton->hidden = true;
}

// Prepares what the two opening steps, sneak and newFight, have in common: title, names, pictures
// and spoken labels. Later steps change only parts of it.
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
    // Also loads the stored auto-fight choice, so this has to happen before the first progress
    // press consults it.
    prepareSpeedBattleButton();
    explainStatsButton->setAccessibilityLabel("Go to Stats page to learn what each stat does");
    playerHealthBar->setAccessibilityTraits(kit::AccessibilityTraits::header);

    const auto& player = Player::shared();
    const auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    const bool isKilledBefore = encounter->killedCount > 0;
    playerNameLabel->font = FontConfig::largeBoldFont();
    playerNameLabel->setText(player.customisation->playerName);
    // The encounter is a whole sentence; its full stop would come before the comma.
    auto encounterText = enemy->enemyDescriptor.encounterText(isKilledBefore, enemy->level, enemy->family);
    if (encounterText.ends_with('.')) encounterText.pop_back();
    playerNameLabel->setAccessibilityLabel(player.customisation->playerName + " sees " + encounterText +
                                           ", ready to swing back automatically each fight round");
    playerImageView->loadImage("helmet" + std::to_string(player.customisation->helmetIndex), kit::ContentMode::scaleAspectFit);
    // Moves the screen reader to the player's name a single time, so a second call of this method
    // would not pull the focus away again.
    if (!isPlayerNameLabelAlreadyBeenSetupOnce) {
        isPlayerNameLabelAlreadyBeenSetupOnce = true;
        AccessibilityFacade::focus(playerNameLabel, 0.1);
    }

    enemyNameLabel->font = FontConfig::largeBoldFont();
    enemyNameLabel->setText(enemy->displayName + " (Lvl " + std::to_string(enemy->level) + ")");
    if (const auto picture = enemy->image()) enemyImageView->showImage(*picture, kit::ContentMode::scaleAspectFit);
    // An enemy the player has not beaten before stands out through a purple name and shadow.
    if (!isKilledBefore) {
        const auto purple = kit::Color::rgba(0.5, 0, 0.5);
        enemyImageView->layer.shadowColor = purple;
        enemyImageView->layer.shadowOpacity = 1;
        enemyImageView->layer.shadowOffset = {2, 2};
        enemyNameLabel->textColor = purple;
    }
}

// Speaks a line derived from the shown text. Use the overload with its own spoken text where the
// two must differ, as lootEnemy does for a list laid out with icons and line breaks.
void EnemyViewController::setCommentary(const kit::AttributedString& text, bool isFocused)
{
    setCommentary(text, spokenLine(text), isFocused);
}

void EnemyViewController::setCommentary(const kit::AttributedString& text, const std::string& spoken, bool isFocused)
{
    commentaryTextView->setAttributedText(text);
    commentaryTextView->setAccessibilityValue(spoken);
    commentaryTextView->textAlignment = kit::TextAlignment::center;
    // Asks for the reader's present state, unlike announce, which uses the flag taken at
    // construction. The notification moves the reader's focus to the commentary, so a caller
    // passes false where the player should stay on the button in use.
    if (isFocused && kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, commentaryTextView);
    }
}

// The lock that keeps steps from overlapping. The press handlers check the flag and lock before
// they act, so a double tap plays one step; completeProgressTransaction unlocks when the step's
// timer ends. Auto-fight and the leave dialog obey the same flag.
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

// Makes the next step current and draws it. It does not play the step, which waits for a press or
// for auto-fight. Afterwards nextTransactionType still equals the current step unless that step's
// set-up changes it, and the finishing code relies on this.
void EnemyViewController::setupTransaction()
{
    currentTransactionType = nextTransactionType;
    console("*1 setup View: " + name(currentTransactionType));
    statusImageView->clearImage();
    foodButton->hidden = false;
    // Brings back the stop button that the previous step may have hidden. Against a shark it stays
    // hidden, so there is no fleeing from one. Some of the cases below override this.
    stopButton->hidden = enemy->type == EnemyType::shark;
    switch (currentTransactionType) {
    case B::none: break;
    case B::sneak: setUpSneakView(); break;
    case B::sneakFailFlee:
        nextTransactionType = B::sneakFailFlee;
        setCommentary(iconLine("bad", "Sneak failed, scaring the " + displayName() + " away", kit::Color::systemRed()), true);
        // The enemy has run away, so it vanishes from the page along with the progress button, and
        // giving up is the one way on.
        enemyImageView->hidden = true;
        enemyNameLabel->hidden = true;
        progressButton->hidden = true;
        speedBattleButton->hidden = true;
        playEnemySound("sonavel_bad");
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
        playEnemySound("sonavel_bad");
        statusImageView->loadImage("exclamation", kit::ContentMode::scaleAspectFit);
        conflictAnimator->animateSneakResult(*sneakButton, false);
        break;
    case B::newBow:
    case B::continueBow: {
        // One set-up serves the first shot and the following ones. The first is celebrated with
        // sound, animation and spoken focus; later ones just refresh the odds, without moving the
        // reader's focus away from the button being pressed repeatedly.
        const bool isNew = currentTransactionType == B::newBow;
        const auto odds = std::to_string(conflictFacade->rangedHitSuccessPercentage) + "% chance of hitting " + displayName();
        if (isNew) {
            setCommentary(iconLine("stealth", "You sneak within bow range of the " + displayName() + "!\n" + odds, enemyGreen()), true);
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
            playEnemySound("sonavel_good");
            hapticTap();
        }
        break;
    }
    // The button for this step is already in place, because shootArrow turns it into a Fight
    // button as soon as the arrow misses.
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
        // Remembered until the end, since lootItems takes into account whether the encounter began
        // as a fight or as a hunt.
        isEncounterStartedAsFight = true;
        setUpMeleeView();
        // The melee set-up follows while the step stays newFight, so its round is the one played.
        setUpMeleeRound();
        break;
    case B::melee: setUpMeleeRound(); break;
    // A failed attempt makes the next one more likely to succeed, and the bonus grows with the
    // attempts. At 40% with fleeAttempts at 2 the chance becomes 40 + 5 * 2 = 50 and the counter
    // 3. The cap of 99 keeps fleeing from becoming certain this way.
    case B::fleeMeleeFailure:
        conflictFacade->fleeSuccessPercentage =
            std::min<std::int64_t>(99, conflictFacade->fleeSuccessPercentage + 5 * conflictFacade->fleeAttempts);
        conflictFacade->fleeAttempts += 1;
        showFleeButton();
        break;
    // The flight has succeeded, but the page stays until the player presses Escape, which is the
    // stop button; stopTransaction then calls escape to charge the stamina and leave.
    case B::fleeMeleeSuccess:
        nextTransactionType = B::fleeMeleeSuccess;
        playEnemySound("sonavel_good");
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

// Plays the current step and leaves its successor in nextTransactionType. The successor is drawn
// later, when the timer started here runs out.
void EnemyViewController::progressTransaction()
{
    console("*2 progress: " + name(currentTransactionType));
    // Comes before the step itself, so that the time runs from the press.
    restartTimer(currentTransactionType, true);
    // One point of effort per step played. The total is turned into stamina in one go at the end,
    // by lootEnemy or endWithStaminaCost.
    playerStaminaExertionCount += 1;
    switch (currentTransactionType) {
    case B::none:
    case B::sneakFailFlee:
    case B::fleeMeleeSuccess: break;
    case B::sneak: attemptSneak(); break;
    // The enemy has charged, so this press switches the page to melee without a blow being struck;
    // the first swing belongs to the melee step that follows.
    case B::sneakFailAttack:
    case B::bowMissAttack:
        setUpMeleeView();
        isUsingBow = false;
        ++roundCount;
        showMeleeOdds(true);
        refreshFoodPriority();
        nextTransactionType = B::melee;
        break;
    case B::newBow:
    case B::continueBow:
        checkAutoFightStart();
        shootArrow();
        break;
    case B::newFight:
    case B::melee:
        checkAutoFightStart();
        playMeleeRound();
        break;
    case B::fleeMeleeFailure: playMeleeRound(); break;
    case B::lootDeadEnemy: lootEnemy(); break;
    case B::unconscious: showKnockedOutPage(); break;
    }
}

// Handles the stop button, whose meaning depends on the step: giving up a hunt, trying to flee,
// escaping after a successful flight, or leaving once the enemy is looted.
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
    // The enemy is already gone, so the hunt ends without asking the player to confirm.
    case B::sneakFailFlee: giveUpHunt(true); break;
    case B::sneakFailAttack:
    case B::bowMissAttack:
    case B::newFight:
    case B::melee:
    case B::fleeMeleeFailure: attemptFlee(); break;
    case B::fleeMeleeSuccess: escape(); break;
    case B::lootDeadEnemy:
        // Just the fanfare for the right weapon; the extra experience was already added in
        // lootEnemy.
        if (isCorrectWeaponUsedForEnemy) {
            playEnemySound("sonavel_xpBonus");
            vibrateForTwo();
        }
        leaveBattle();
        break;
    }
}

void EnemyViewController::restartTimer(BattleTransactionType step, bool isProgress)
{
    // Cancels the earlier timer before replacing it, because two running at once would finish a
    // step twice.
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    const double interval = stepInterval(step, isProgress);
    console("*3 restartTimer: " + name(step) + " (" + fmt::format("{:.1f}", interval) + " secs)");
    // A one-shot timer that remembers which button started it. The weak reference lets it run out
    // harmlessly if the page has been closed in the meantime.
    singleTransactionTimer = kit::Timer::scheduledTimer(interval, false, [weak = kit::weakRef(this), isProgress](kit::Timer&) {
        if (auto self = weak.lock()) self->completeProgressTransaction(isProgress);
    });
}

// Both kinds of press end here when their timer runs out. A played step moves on to its successor;
// a stopped one stays where it is unless fleeing changed something.
void EnemyViewController::completeProgressTransaction(bool isProgress)
{
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    // Must come before finishProgressTransaction, because continueAutoFight plays the next round
    // only while the buttons are unlocked.
    setProgressButtonsEnabled(true);
    BarsColorer(tabBarController()).colourBars(std::nullopt);
    if (isProgress) {
        finishProgressTransaction();
        return;
    }
    console("*4 finishDigressTransaction: current " + name(currentTransactionType) + ". next: " + name(nextTransactionType) + "\n* ");
    // These three outcomes have a view of their own. In the other cases, for example when the
    // player was merely asked whether to leave, the step must not be set up again, since for melee
    // that would count a further round.
    if (nextTransactionType == B::fleeMeleeFailure || nextTransactionType == B::fleeMeleeSuccess ||
        nextTransactionType == B::unconscious) {
        setupTransaction();
    }
}

void EnemyViewController::finishProgressTransaction()
{
    console("*4 finishProgressTransaction: current " + name(currentTransactionType) + ". next: " + name(nextTransactionType) + "\n* ");
    switch (currentTransactionType) {
    case B::none:
    // The looted view stays until the player leaves. Setting this step up again would run
    // processKill a second time and count the kill twice.
    case B::lootDeadEnemy: break;
    case B::newBow:
    case B::continueBow:
        setupTransaction();
        // Tested after the set-up and on the next step, so auto-fight shoots again after a hit but
        // stops when the arrow missed or the enemy fell.
        if (nextTransactionType == B::continueBow) continueAutoFight();
        break;
    case B::newFight:
    case B::melee:
        setupTransaction();
        // Setting up a melee round names melee as its own successor, whereas a kill or a defeat
        // leaves another value there, so this holds exactly when the fight goes on.
        if (nextTransactionType == B::melee) continueAutoFight();
        break;
    // The steps that lead from one phase to another land here and wait for a press, even with
    // auto-fight selected. That includes the round fought after a failed flight.
    default: setupTransaction(); break;
    }
}

// Unlocks the buttons and ends the timer but leaves the current step as it is, without setting up
// another one.
void EnemyViewController::completeStopTransaction()
{
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    setProgressButtonsEnabled(true);
    console("*- finishStopTransaction");
}

// Takes the page off the stack and winds down what is still running. It is reached from the stop
// button, so that press's own timer is pending at this moment.
void EnemyViewController::leaveBattle()
{
    if (auto* stack = navigationController()) {
        // A hunt goes back to the root page, while other fights uncover the page they were opened
        // from, provided this one is on top.
        if (isCloseToRootViewController) {
            stack->popToRootViewController(true);
        } else {
            stack->popViewControllerIfTop(*this, true);
        }
    }
    if (enemy->type == EnemyType::proceduralEnemy) enemy->regenerateStats(false);
    if (swingerTimer) swingerTimer->invalidate();
    // Without this the timer started by the stop press would run out half a second later and
    // finish a step on a page the player has left.
    if (singleTransactionTimer) singleTransactionTimer->invalidate();
    singleTransactionTimer.reset();
    if (eatTimer) eatTimer->invalidate();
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
    sneakButton->configure(true, std::nullopt, "Select to Sneak", false);
    sneakButton->setAccessibilityLabel("Select to Sneak");
    sneakButton->backgroundColor = kit::Color::clear();
    sneakButton->hidden = false;
    foodButton->hidden = true;
    switchWeaponButton->hidden = true;
    isEncounterStartedAsFight = false;
    // Stays true until the fight turns to melee. An enemy killed by arrows alone therefore earns
    // the weapon bonus in processKill, whatever its weak point.
    isUsingBow = true;
    statusImageView->loadImage("sneak", kit::ContentMode::scaleAspectFit);
    stopButton->configure(false, "bad", "Give up", false);
    stopButton->setAccessibilityLabel("Give up");
    conflictStatsSection->showStealthComparison(true);
    setCommentary(iconLine("sneak", "To Sneak successfully, select button when Player icon sounds inside Enemy icon:"), true);
    // The progress button takes no part in aiming; the sneak button ends this step instead.
    progressButton->hidden = true;
}

void EnemyViewController::sizeAimBar()
{
    // Done once per page, because viewDidAppear runs again when the player comes back and the
    // target must not change its size or place in the middle of aiming.
    if (isTargetSizeUpdated) return;
    isTargetSizeUpdated = true;
    const auto difficulty = conflictFacade->sneakDifficultyPercentage;
    swingerSpeed = swingerSpeedFor(difficulty);
    // The target grows with the percentage: 40 points wide at 0 and 90 at 50. Under a screen
    // reader it is half as wide again, so 135 in the second case.
    double iconWidth = playerIconSide + static_cast<double>(difficulty);
    if (isVoiceOverOn) iconWidth *= 1.5;
    auto icon = targetMovingImageView->frame();
    icon.size.width = iconWidth;
    // Centres the icon in its box of 80 points. A 90-point icon starts at 40 - 45 = -5, so it
    // reaches past the box on both sides, but the two centres still coincide. moveSwingerAndTarget
    // depends on that when it compares the centres.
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
    // A second call would otherwise add a second timer and double the speed. The pointer is not
    // reset after a sneak attempt, so the aim bar does not start again once it has been used.
    if (swingerTimer || currentTransactionType != B::sneak) return;
    swingerTimer = kit::Timer::scheduledTimer(isVoiceOverOn ? aimTickUnderVoiceOver : aimTick, true,
                                              [weak = kit::weakRef(this)](kit::Timer&) {
                                                  if (auto self = weak.lock()) self->moveSwingerAndTarget();
                                              });
    // The first move happens at once instead of one tick later.
    swingerTimer->fire();
}

// Moves one icon a step and turns it round at the rail's ends. The turn takes effect with the next
// tick, so an icon can stick out by less than a step: from 1 at speed 3.5625 it goes to -2.5625,
// and the next tick brings it back to 1.
void EnemyViewController::moveView(kit::View& moved, bool& isMovingRight) const
{
    auto frame = moved.frame();
    frame.origin.x += isMovingRight ? swingerSpeed : -swingerSpeed;
    moved.setFrame(frame);
    // The direction is part of the test so that an icon still beyond the edge is not turned back
    // outwards on the following tick.
    if (frame.origin.x < 0 && !isMovingRight) {
        isMovingRight = true;
    } else if (frame.origin.x + frame.size.width > swingerRailView->frame().size.width && isMovingRight) {
        isMovingRight = false;
    }
}

// True when the player's icon lies completely within the enemy's. The enemy icon's frame is
// relative to its box, so the box's position is added first. With the box at 100 and a 90-point
// icon at -5, the target spans 95 to 185, and the 40-point player icon fits from 95 to 145.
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
    // Under a screen reader the player's icon rests in the middle and the target alone moves,
    // which leaves one motion to follow by ear.
    if (!isVoiceOverOn) moveView(*playerMovingImageView, isSwingerMovingRight);
    moveView(*targetMovingView, isTargetMovingRight);
    const double playerCentre = playerMovingImageView->frame().center().x;
    const double targetCentre = targetMovingView->frame().center().x;
    // Marks the moment at which the centres pass each other. This is narrower than the window for
    // success, which isPlayerIconInsideTarget decides.
    if (std::abs(playerCentre - targetCentre) < 2) {
        lightImpact();
        if (isVoiceOverOn) playEnemySound("sonavel_pop2");
    }
    // The pop is short and only sounds at the very centre; a screen reader also hears once
    // when the player's icon comes inside the enemy's and once when it leaves, which is the
    // whole window in which a sneak succeeds.
    const bool isInside = isPlayerIconInsideTarget();
    // Speaks on a change only; otherwise the words would repeat with every tick while the icon
    // stays inside.
    if (isInside != isSneakTargetReached) {
        isSneakTargetReached = isInside;
        // The window opening is the moment to act: a screen reader says one word at once.
        if (isInside && isVoiceOverOn) {
            kit::Accessibility::postCue("Inside", "Player icon inside Enemy icon");
        } else {
            announce(isInside ? "Player icon inside Enemy icon" : "Player icon outside Enemy icon");
        }
    }
}

// MARK: - The player's actions

void EnemyViewController::attemptSneak()
{
    swingerRailView->hidden = true;
    sneakButton->hidden = true;
    foodButton->hidden = false;
    // The icons stop here, and the test below reads the places where they came to rest. Hiding the
    // rail does not affect their frames.
    if (swingerTimer) swingerTimer->invalidate();
    if (isPlayerIconInsideTarget()) {
        // A successful sneak is rewarded with a first arrow that hits; shootArrow uses the promise
        // up.
        isFirstArrowThatIsGuaranteedHit = true;
        // The three results lead to different steps: success opens the bow phase, an imp on the
        // first map runs away, and in the remaining cases the enemy attacks.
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
    // Once the enemy charges, the page offers the fight as the answer. The picture is mirrored as
    // well, and processKill turns it back.
    stopButton->hidden = true;
    enemyImageView->transformScaleX = -1;
}

void EnemyViewController::shootArrow()
{
    const auto damage = conflictFacade->playerAttack(true, false, isFirstArrowThatIsGuaranteedHit, std::nullopt);
    // Cleared after one shot, so from the second arrow on the odds shown on the button apply.
    isFirstArrowThatIsGuaranteedHit = false;
    recentPlayerDamageDealt = damage;
    // A damage of 0 is a miss and ends the hunting part: the enemy charges, and the player goes on
    // in melee without a further shot.
    if (damage < 1) {
        nextTransactionType = B::bowMissAttack;
        showFightButton();
        return;
    }
    playEnemySound("sonavel_arrow");
    hapticTap();
    statusImageView->loadImage("arrow", kit::ContentMode::scaleAspectFit);
    conflictAnimator->animateDamage(damage, true, false);
    stopButton->hidden = true;
    announce("Shot " + std::to_string(damage) + ".");
    conflictStatsSection->showPlayerHit(true);
    // The enemy's health is read after the attack, so a deadly arrow leads straight to the loot.
    nextTransactionType = enemy->health->currentValue() < 1 ? B::lootDeadEnemy : B::continueBow;
}

// Turns the page from hunting to melee. It belongs to the start of the melee part, while
// setUpMeleeRound is the part repeated for each round.
void EnemyViewController::setUpMeleeView()
{
    prepareSwitchWeaponButton();
    swingerRailView->hidden = true;
    stopButton->hidden = enemy->type == EnemyType::shark;
    foodButton->hidden = false;
    enemyImageView->transformScaleX = -1;
    conflictStatsSection->showAttackComparison(false);
    EnemySounds::playEncounterSound(enemy->type);
}

// Prepares one melee round. The count rises before the odds are shown, because showMeleeOdds
// recognises the first round by a count of 1; the same count ends up in the journal.
void EnemyViewController::setUpMeleeRound()
{
    isUsingBow = false;
    ++roundCount;
    showMeleeOdds(true);
    refreshFoodPriority();
    nextTransactionType = B::melee;
}

// Works out the odds and writes them into the commentary and both buttons.
void EnemyViewController::showMeleeOdds(bool isFocusAsked)
{
    // Has to come first, since the lines below print its results. The group is looked up anew
    // because the player may have switched weapons since the last round.
    conflictFacade->setUpPercentages(meleeGroup());
    auto text = iconLine("fight", std::to_string(conflictFacade->meleeHitSuccessPercentage) + "% chance of Hit success\n\n");
    text += iconLine("smallFlee", std::to_string(conflictFacade->fleeSuccessPercentage) + "% chance of Flee success");
    // Moves the reader's focus in the first round alone, so that it then stays on the swing
    // button. A fight that opens in melee is excluded too, because there setUpPageFurniture has
    // just asked for the focus on the player's name.
    setCommentary(text, isFocusAsked && roundCount == 1 && currentTransactionType != B::newFight);
    showSwingButton();
    showFleeButton();
    conflictStatsSection->showAttackComparison(false);
}

// The title shows the odds. The spoken label sums up the fight, with both healths and the damage
// of the last exchange, so a player who stays on this button can follow the rounds.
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

// Works out a whole round at once: the player's blow, the enemy's answer and the step that
// follows. What the player sees is spread out, since the enemy's half is shown later by
// showEnemyAnswer. With a sword the round lasts 2.5 seconds and the answer appears after 1.25.
void EnemyViewController::playMeleeRound()
{
    stopButton->hidden = true;
    const auto group = meleeGroup();
    // Only the enemy's weak-point weapon can land a critical swing.
    isPlayerCriticalHitActive = group && *group == enemy->weakPoint() && CriticalCalculator::isCriticalHit(CriticalActivity::fight);
    // Kept in a local because the member is cleared further down, while the round still needs the
    // result.
    const bool isCritical = isPlayerCriticalHitActive;
    const auto damage = conflictFacade->playerAttack(isRanged(currentTransactionType), isCritical, false, group);
    shiftViewHorizontally(*playerImageView, -25);
    // No damage means that the enemy blocked. It may still strike back below.
    if (damage < 1) {
        playEnemySound("sonavel_enemyBlocks");
        lightImpact();
        statusImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
        conflictAnimator->animateDamage(0, true, false);
    } else if (isCritical) {
        vibrateForTwo();
        // A healer's critical blow also gives 5 health to the player. The flag set here makes the
        // round's announcement say Steal, and tells the animator about it when the answer is
        // shown.
        if (Player::shared().customisation->playerClass() == PlayerClass::healer) {
            isHealerCriticalStealActive = true;
            Player::shared().stats->applyStatImpacts({StatImpact{StatType::health, 5}});
            playEnemySound("sonavel_healerCritical");
            statusImageView->loadImage("healer", kit::ContentMode::scaleAspectFit);
        } else {
            playEnemySound("sonavel_critical");
            statusImageView->loadImage("critical", kit::ContentMode::scaleAspectFit);
        }
        conflictStatsSection->showPlayerHit(false);
        conflictAnimator->animateDamage(damage, true, false);
    } else {
        // The share is measured after the blow. If the enemy came in with 40 and has 10 left, that
        // is 0.25 and the loudness level is 3. A starting health of 0 counts as share 0 instead of
        // being divided by.
        const double share = enemyMaxHealth > 0 ? static_cast<double>(static_cast<float>(enemy->health->currentValue()) /
                                                                      static_cast<float>(enemyMaxHealth))
                                                : 0;
        const char* weaponName = "Sword";
        // Completes the sound's name, as in sonavel_enemyHurt2Hammer. Without a melee weapon the
        // sword's sound is used.
        if (group == WeaponGroup::hammer) weaponName = "Hammer";
        if (group == WeaponGroup::staff) weaponName = "Staff";
        playEnemySound("sonavel_enemyHurt" + std::to_string(hurtLevel(share)) + weaponName);
        hapticTap();
        const auto weapon = equippedMeleeWeapon();
        statusImageView->loadImage(weapon && group ? weapon->itemId : "fight", kit::ContentMode::scaleAspectFit);
        conflictStatsSection->showPlayerHit(false);
        conflictAnimator->animateDamage(damage, true, false);
    }
    recentPlayerDamageDealt = damage;
    // Reset before the enemy strikes, so that a critical round reports 0 and not the damage of the
    // round before.
    recentPlayerDamageRecieved = 0;
    // A critical swing gives the enemy no strike this round.
    if (isCritical) {
        isPlayerCriticalHitActive = false;
    } else {
        recentPlayerDamageRecieved = conflictFacade->enemyAttack();
    }
    std::string round = "Hit " + std::to_string(damage);
    // A fallen enemy leaves just the hit to announce; otherwise the line gives both sides, as in
    // "Hit 7, Hurt 3".
    if (enemy->health->currentValue() > 0) {
        round += isHealerCriticalStealActive ? ", Steal " + std::to_string(5) : ", Hurt " + std::to_string(recentPlayerDamageRecieved);
    }
    announce(round);
    // The enemy's death is tested first, so a round after which both sides are below 1 counts as a
    // win.
    if (enemy->health->currentValue() < 1) {
        nextTransactionType = B::lootDeadEnemy;
    } else if (Player::shared().stats->health->currentValue() < 1) {
        nextTransactionType = B::unconscious;
    } else {
        nextTransactionType = B::melee;
    }
    // The enemy answers half a step later, before the step's timer ends.
    kit::dispatchMainAfter(stepInterval(currentTransactionType, true) / 2, [weak = kit::weakRef(this)] {
        // Held weakly because the page can be closed during the pause.
        if (auto self = weak.lock()) self->showEnemyAnswer();
    });
}

// Shows the second half of a round. The damage was worked out in playMeleeRound already, so this
// changes what is seen and heard but not the outcome.
void EnemyViewController::showEnemyAnswer()
{
    if (enemy->health->currentValue() <= 0) {
        conflictStatsSection->showPlayerHit(false);
        return;
    }
    conflictStatsSection->showDefenceComparison(false);
    showEnemyAttack(recentPlayerDamageRecieved, conflictFacade->isEnemyCriticalHitActive);
    // Cleared after use, because showEnemyAttack has to read both flags for this round and they
    // must not colour the next one.
    conflictFacade->isEnemyCriticalHitActive = false;
    isHealerCriticalStealActive = false;
}

void EnemyViewController::showEnemyAttack(std::int64_t received, bool isCritical)
{
    shiftViewHorizontally(*enemyImageView, 25);
    // Reached when the player blocks, and also after the player's own critical blow, since the
    // enemy did not strike then and the damage is 0.
    if (received < 1) {
        playEnemySound("sonavel_playerBlocks");
        hapticTap();
        const auto armour = Player::shared().inventory->bestArmour();
        // Shows the armour as the thing that stopped the blow, or nothing when the player has
        // none.
        if (armour) {
            statusImageView->loadImage(armour->imageName(), kit::ContentMode::scaleAspectFit);
        } else {
            statusImageView->clearImage();
        }
        conflictAnimator->animateDamage(0, false, isHealerCriticalStealActive);
        return;
    }
    BarsColorer(tabBarController()).colourBars(true);
    lightImpact();
    if (isCritical) {
        statusImageView->loadImage("enemyCritHit", kit::ContentMode::scaleAspectFit);
        playEnemySound("sonavel_criticalEnemy");
    } else {
        statusImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
        // The share is taken after the blow, as the damage has been applied by the time this runs.
        const double share = healthShare();
        if (share <= 0.25) {
            playEnemySound("sonavel_playerHurt3");
        } else if (share <= 0.5) {
            playEnemySound("sonavel_playerHurt2");
            // Suggests food in the middle band, above a quarter and up to half of the health,
            // where there is still time to eat.
            showEatHint();
        } else {
            playEnemySound("sonavel_playerHurt1");
        }
    }
    const auto& stats = *Player::shared().stats;
    conflictStatsSection->updatePlayerStats(stats.meleeFightSkills(), StatType::health, false);
    conflictStatsSection->updateEnemyStats(*enemy, StatType::attackMelee, false);
    conflictAnimator->animateDamage(received, false, false);
}

void EnemyViewController::showEatHint()
{
    if (UserDefaultsFacade::hasValue(warnPlayersToEatDuringBattleKey)) return;
    // Stored before the guide opens, so the hint comes up once and not again in later fights.
    UserDefaultsFacade::setBool(warnPlayersToEatDuringBattleKey, true);
    SpiritGuideInfo info;
    info.summaryAttrString =
        iconLine("inventory", "During a fight, you can grab quick bites to eat, by visiting your Inventory.");
    info.narrationType = SpiritMessageType::generic;
    spiritGuideEatDuringBattleHint->show(std::move(info));
}

// Asks before the first attempt to leave. The step does not change meanwhile; the answer arrives
// in spiritGuideActionPressed, which is why this page makes itself the guide's delegate.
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
    // Other guides on this page use the generic type, so their buttons must not be taken for the
    // wish to leave.
    if (info.narrationType != SpiritMessageType::tryToFlee) return;
    // Set even if the buttons are locked at this moment. The consent then stays on record, and the
    // next press of the stop button goes ahead without asking again.
    isLeaveBattlePrematurelyBeenAttemptedAlready = true;
    if (!isAllProgressButtonsEnabled) return;
    setProgressButtonsEnabled(false);
    // Repeats the stop press that opened the question, this time with the consent given.
    stopTransaction();
}

void EnemyViewController::attemptFlee()
{
    // The first press only brings up the question and costs no effort here; attempts after the
    // consent run straight through.
    if (!isLeaveBattlePrematurelyBeenAttemptedAlready) {
        askToLeave();
        return;
    }
    playerStaminaExertionCount += 5;
    conflictStatsSection->showStealthComparison(isRanged(currentTransactionType));
    const auto roll = randomInt(100);
    // Compares the chance with a roll raised by one. At 45%, a roll of 44 succeeds and one of 45
    // fails.
    if (conflictFacade->fleeSuccessPercentage >= roll + 1) {
        nextTransactionType = B::fleeMeleeSuccess;
        return;
    }
    nextTransactionType = B::fleeMeleeFailure;
    failedEscapeBlow();
    // The blow for a failed attempt can be the last one, so defeat replaces the failure step.
    if (Player::shared().stats->health->currentValue() <= 0) nextTransactionType = B::unconscious;
}

// The price of a failed flight: the enemy lands a hit that is taken from the player's health
// directly, outside the usual round, and is shown as not critical.
void EnemyViewController::failedEscapeBlow()
{
    playEnemySound("sonavel_bad");
    stopButton->hidden = true;
    // Without a calculator the failed flight costs no health.
    const auto damage = conflictFacade->conflictCalculator ? conflictFacade->conflictCalculator->damageToPlayer() : 0;
    Player::shared().stats->applyStatImpacts({StatImpact{StatType::health, -damage}});
    const auto text = iconLine("bad", "You fail to escape.\n\nThe " + displayName() + " hits you causing " +
                                          std::to_string(damage) + " damage");
    setCommentary(text, true);
    setCommentary(text, false);
    recentPlayerDamageRecieved = damage;
    showEnemyAttack(damage, false);
    conflictStatsSection->showEnemyHit(false);
    // Comes after the received damage was stored, because the button's spoken label quotes it
    // along with the new health.
    showSwingButton();
    foodButton->hidden = false;
    stopButton->hidden = enemy->type == EnemyType::shark;
}

// Takes back the record that viewDidLoad made. Call it when the encounter is over, so that the
// enemy is not still noted as the one being fought.
void EnemyViewController::clearLastEnemy()
{
    auto& lastEnemy = *Player::shared().environ->lastEnemy;
    lastEnemy.currentEnemyIndex = 0;
    lastEnemy.currentEnemyHealth = 0;
}

// The common way out of an encounter that brought no loot: it charges the effort gathered so far,
// writes the journal and closes the page.
void EnemyViewController::endWithStaminaCost(const std::string& journalText)
{
    // The gathered effort multiplies the cost of one unit. The journal entry and the charge use
    // the same value, so what the player reads is what was taken.
    const StatImpact stamina{StatType::stamina, playerStaminaExertionCount * GameConfig::staminaCost(-2)};
    auto& player = Player::shared();
    player.journal->addEntryWithGains(journalText, ActionType::hunt, std::vector<StatImpact>{stamina}, std::nullopt);
    player.stats->applyStatImpacts({stamina});
    clearLastEnemy();
    leaveBattle();
}

void EnemyViewController::escape()
{
    // Comes on top of the 5 that attemptFlee adds per attempt, so a flight that works the first
    // time adds 10 for the two together.
    playerStaminaExertionCount += 5;
    const bool isStealthier = conflictFacade->conflictCalculator && conflictFacade->conflictCalculator->isPlayerStealthier();
    conflictStatsSection->updatePlayerStats(Player::shared().stats->meleeFightSkills(), StatType::stealth, isStealthier);
    conflictStatsSection->updateEnemyStats(*enemy, StatType::stealth, isStealthier);
    endWithStaminaCost("You Stealthily fleed from the " + displayName());
}

void EnemyViewController::giveUpHunt(bool isForced)
{
    // A forced end is one where the enemy has already run off, and then there is nothing to
    // confirm.
    if (!isForced && !isLeaveBattlePrematurelyBeenAttemptedAlready) {
        askToLeave();
        return;
    }
    endWithStaminaCost("Failed to hunt " + displayName());
}

// Runs when the loot step is set up, so the kill, its unlocks and its achievements count even if
// the player does not collect the loot. It must run once per enemy, which
// finishProgressTransaction makes sure of.
void EnemyViewController::processKill()
{
    enemy->migrateLegacyEncounterCounts();
    auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(enemy->enemyId);
    encounter->killedCount += 1;
    // The same rule as on opening the fight: an enemy cannot have been killed more often than
    // seen.
    if (encounter->seenCount < encounter->killedCount) encounter->seenCount = encounter->killedCount;
    EnemyEncountersStore::save();
    const auto group = meleeGroup();
    // The bonus goes to the weapon that suits the enemy's weak point, or to a kill made while
    // still hunting with the bow. lootEnemy turns it into experience.
    isCorrectWeaponUsedForEnemy = (group && *group == enemy->weakPoint()) || isUsingBow;
    if (enemy->type == EnemyType::shark || enemy->type == EnemyType::dragon) MapQueries::shared().applyKillUnlocks();
    achievementFacade->unlockAchievement(Achievement::hunter);
    if (enemy->type == EnemyType::dragon) {
        achievementFacade->unlockAchievement(Achievement::dragonslayer);
        Dragon::shared().placeAwayFromPlayer();
        clearLastEnemy();
    } else if (enemy->type == EnemyType::dragonElite) {
        achievementFacade->unlockAchievement(Achievement::dragonEliteSlayer);
        clearLastEnemy();
    }
    nextTransactionType = B::lootDeadEnemy;
    EnemySounds::playDeathSound(enemy->type, enemy->proceduralEnemy.get());

    // There is no leaving before looting; lootEnemy brings this button back as the exit.
    stopButton->hidden = true;
    progressButton->configure(true, "hide", "Loot Enemy", false);
    progressButton->setAccessibilityLabel("Loot beaten " + displayName());
    // Undoes the mirroring from the fight, so that the picture put in next is shown the right way
    // round.
    enemyImageView->transformScaleX = 1;
    enemyImageView->loadImage("rip", kit::ContentMode::scaleAspectFit);
    statusImageView->loadImage("loot", kit::ContentMode::scaleAspectFit);
    const auto text = "You killed the " + displayName() + "!";
    announce(text);
    setCommentary(iconLine("rip", text, enemyGreen()), true);
    if (enemy->type == EnemyType::dragon) {
        const auto& location = *Player::shared().location;
        const auto square = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
        // The guide is left out when the dragon was beaten on a hive square. A place without a
        // known square counts as outside a hive.
        if (!square || square->mapEnvironType != MapEnvironType::dragonHive) showDragonGuide();
    }
}

// Tells the story that goes with a beaten dragon, which differs between the first map and the
// others. It is text alone; the rewards are handled elsewhere.
void EnemyViewController::showDragonGuide()
{
    const auto& player = Player::shared();
    SpiritGuideInfo info;
    if (player.location->mapType() == MapType::map1) {
        info.summaryText = "You defeated a Dragon and won some loot! But wait... there is More Detail under 'Learn more'...";
        info.moreInfoText = "As the Dragon dies you hear a voice in your head:\n\n'You truly are a Heroic Warrior. However, only "
                            "those who travel through the Portal and defeat us within The Beyond, will manage to gather our "
                            "remains & tame us for our flying skills.";
    } else {
        info.summaryText = "As you hit the Dragon it succumbs to your will! But there is More Detail under 'Learn more'...";
        info.moreInfoText =
            "As the dragon lies beaten you hear a voice in your head: 'Well done " + player.customisation->playerName +
            ". Before you, it had been many Centuries since I was last beaten in Battle. I can offer you remains from a fellow "
            "Dragon I defeated earlier this very day. You truly are a worthy adversary.\n\nBeating one of the strongest beasts "
            "within the Realms has earnt you my respect. I will allow you to ride on my back around the lands. Travelling over "
            "lands and seas will now be effortless. You have earnt my respect and therefore I am forever loyal to your will. "
            "With a Dragon by your side The Monarchy is yours for the taking and forever to be held... Good Luck!'\n\nAs you "
            "climb onto the Dragon you hear a distant Roar. Without this Dragon hunting the Realms a new dragon has seen an "
            "opportunity and moved in";
    }
    info.narrationType = SpiritMessageType::generic;
    spiritGuideKilledDragon->show(std::move(info));
}

// Turns the flags set by viewDidLoad back into an event type for the loot. Since at most one of
// them is set there, the order of the tests does not decide anything.
EventType EnemyViewController::lootEventType() const
{
    if (isSummerSolsticeEventActive) return EventType::summerSolsticeTripleLoot;
    if (isBurnsNightEventActive) return EventType::burnsNightTripleLoot;
    if (isHalloweenEventActive) return EventType::halloweenMoreEnchants;
    if (isEarthEventActive) return EventType::environmentalDayMoreEnchants;
    if (isDoubleEnemyDropsEventActive) return EventType::doubleEnemyDrops;
    if (isMoreEnchantmentDropsEventActive) return EventType::moreEnchantmentDrops;
    return EventType::none;
}

// Lays the loot out two items to a line by alternating between a comma and a line break. Four
// items come out as the first and second on one line, then the third and fourth. With no loot just
// the heading is returned.
kit::AttributedString EnemyViewController::lootText(const std::string& playerName, std::int64_t helmetIndex,
                                                    const std::vector<std::shared_ptr<Item>>& items)
{
    auto text = iconLine("helmet" + std::to_string(helmetIndex), playerName + " looted:\n");
    const std::string lastId = items.empty() ? std::string() : items.back()->itemId;
    bool isComma = true;
    for (const auto& item : items) {
        std::string separator;
        // Items are compared with the last one by their id, so the final entry gets no separator
        // after it.
        if (item->itemId != lastId) {
            separator = isComma ? ",  " : "\n";
            isComma = !isComma;
        }
        text += AttributedStringFacade::twoPartText(item->displayName() + ": " + std::to_string(item->count()) + " ",
                                                    item->imageName(), separator, ColorConfig::black());
    }
    return text;
}

// The same loot as one flowing sentence for a screen reader, such as "Ann looted: Gem: 2, Bone:
// 1".
std::string EnemyViewController::spokenLootText(const std::string& playerName,
                                                const std::vector<std::shared_ptr<Item>>& items)
{
    std::string text = playerName + " looted:";
    for (std::size_t index = 0; index < items.size(); ++index) {
        text += (index == 0 ? " " : ", ") + items[index]->displayName() + ": " + std::to_string(items[index]->count());
    }
    return text;
}

void EnemyViewController::lootEnemy()
{
    // The loot, the stamina charge and the experience are given once, however often this is
    // called.
    if (isEnemyLooted) return;
    isEnemyLooted = true;
    progressButton->hidden = true;
    speedBattleButton->hidden = true;
    switchWeaponButton->hidden = true;
    foodButton->hidden = true;

    EnemyResources resources;
    // Has to run before the sounds are chosen below, because it is the call that fills in which
    // special finds the resources report.
    const auto loot = resources.lootItems(*enemy, isEncounterStartedAsFight, lootEventType());
    const StatImpact stamina{StatType::stamina, playerStaminaExertionCount * GameConfig::staminaCost(-2)};
    auto& player = Player::shared();
    for (const auto& item : loot) player.inventory->addItem(item, item->count());
    player.stats->applyStatImpacts({stamina});
    player.journal->addEntryWithGains("You beat the " + displayName() + " after " + std::to_string(roundCount) + " rounds.",
                                      ActionType::hunt, std::vector<StatImpact>{stamina}, loot);
    setCommentary(lootText(player.customisation->playerName, player.customisation->helmetIndex, loot),
                  spokenLootText(player.customisation->playerName, loot), true);

    // A boss or a dragon brings 10 and another enemy 4, plus 2 for the right weapon, so an
    // ordinary enemy beaten with its weak-point weapon gives 6.
    std::int64_t xp = enemy->isBoss() || enemy->type == EnemyType::dragon ? 10 : 4;
    if (isCorrectWeaponUsedForEnemy) xp += 2;
    player.stats->addXp(xp);

    // One sound per looting, for the rarest find first: a tame beats an enchantment, and an
    // enchantment beats a gem.
    if (resources.isTameLooted) {
        playEnemySound("sonavel_gremlin1");
        vibrateForTwo();
    } else if (resources.isEnchantmentLooted) {
        playEnemySound("sonavel_enchantment");
        vibrateForTwo();
    } else if (resources.isGemItemLooted) {
        playEnemySound("sonavel_gems");
        vibrateForTwo();
    } else {
        playEnemySound("sonavel_pop");
        VibrationFacade().vibrate(1);
    }
    // Applies when the fight was opened from a boss page, which keeps its own tally. The count
    // goes up first because marking the defeated enemies uses it. In other fights the cast yields
    // nothing and this is skipped.
    if (auto bossPage = std::dynamic_pointer_cast<BossFightViewController>(delegate.lock())) {
        bossPage->enemiesKilled += 1;
        bossPage->markDefeatedEnemies(bossPage->enemiesKilled);
        bossPage->updateProgressButton();
        if (const auto index = bossIndex(enemy->type); index && enemy->isBoss()) bossPage->bossDefeated(*index, *enemy);
    }
    player.quests->countDefeatedEnemy(enemy->type);

    // The spot is noted as the starting point from which the items fly to the player, while the
    // enemy's picture itself disappears.
    const auto centre = enemyImageView->frame().center();
    enemyImageView->hidden = true;
    statusImageView->clearImage();
    ItemAnimator animator;
    animator.parentViewController = kit::weakRef(this);
    animator.animateItems(loot, centre, playerImageView->frame().center());
    enemyNameLabel->setText("");

    // The stop button turns into the exit, with the bonus named on it when one was earned. Its
    // press ends in stopTransaction's loot case.
    if (isCorrectWeaponUsedForEnemy) {
        stopButton->configure(true, "xp", "Collect Weapon XP Bonus", false);
        stopButton->setAccessibilityLabel("Collect correct Weapon XP Bonus");
    } else {
        stopButton->configure(true, "smallGood", "Leave Battle", false);
        stopButton->setAccessibilityLabel("Leave the Battle area having looted");
    }
    // Overrides the set-up, which hides this button after a kill, and applies to a shark as well,
    // since the fight is over.
    stopButton->hidden = false;
}

void EnemyViewController::showDefeat()
{
    // The defeat has no successor. After the player accepts it, the engine moves to none, a step
    // with no set-up case of its own.
    nextTransactionType = B::none;
    clearLastEnemy();
    playEnemySound("sonavel_veryBad");
    conflictStatsSection->showEnemyHit(false);
    stopButton->hidden = true;
    foodButton->hidden = true;
    // The progress button is the one way on, and its press opens the page shown to an unconscious
    // player.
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
    // Set before the page is pushed, so it is there when the page loads.
    page->cause = UnconsciousCause::lostFight;
    stack->pushViewController(page, true);
    BarsColorer(tabBarController()).colourBars(true);
}

// MARK: - Eating, weapons and auto-fight

double EnemyViewController::healthShare()
{
    const auto& stats = *Player::shared().stats;
    const auto most = 100 + 3 * ownedCount("achievement");
    return static_cast<double>(static_cast<float>(stats.health->currentValue()) / static_cast<float>(most));
}

void EnemyViewController::prepareSwitchWeaponButton()
{
    // Switching makes sense from two weapon groups on; with fewer the button disappears.
    if (bestMeleeWeaponsOwned.size() <= 1) {
        switchWeaponButton->hidden = true;
        return;
    }
    switchWeaponButton->hidden = false;
    const auto weapon = equippedMeleeWeapon();
    if (weapon) switchWeaponButton->setImageName(weapon->imageName());
    switchWeaponButton->configure(false, switchWeaponButton->bulletImageName, switchWeaponButton->title, false);
    switchWeaponButton->setAccessibilityLabel((weapon ? weapon->displayName() : std::string()) + " selected. Switch weapon.");
}

void EnemyViewController::switchWeaponButtonPressed()
{
    playEnemySound("sonavel_neutral");
    const auto equipped = equippedMeleeWeapon();
    if (!equipped || bestMeleeWeaponsOwned.empty()) return;
    // An equipped weapon that is not in the list counts as position 0. The next one is found by
    // wrapping round: with a sword and a staff owned and the staff in hand, (1 + 1) % 2 leads back
    // to the sword.
    std::size_t position = 0;
    for (std::size_t index = 0; index < bestMeleeWeaponsOwned.size(); ++index) {
        if (bestMeleeWeaponsOwned[index]->itemId == equipped->itemId) position = index;
    }
    const auto next = bestMeleeWeaponsOwned[(position + 1) % bestMeleeWeaponsOwned.size()];
    // Takes every melee weapon off before putting the new one on, so that exactly one is equipped.
    // Bows are passed over, because the ranged weapon is a separate choice.
    for (const auto& item : Player::shared().inventory->items) {
        if (auto weapon = std::dynamic_pointer_cast<WeaponItem>(item); weapon && weaponGroup(*weapon) != WeaponGroup::bow) {
            weapon->isEquipped = false;
        }
    }
    next->isEquipped = true;
    prepareSwitchWeaponButton();
    // While auto-fight runs, the odds on display wait for the next round's set-up. Passing false
    // keeps the reader's focus on the switch button.
    if (!isSpeedBattleRunning) showMeleeOdds(false);
}

void EnemyViewController::prepareSpeedBattleButton()
{
    // Auto-fight needs this item. Without it the choice is also stored as off, so a setting left
    // from before does not take effect.
    if (!Player::shared().inventory->firstOwnedItem("clanSkill1")) {
        speedBattleButton->hidden = true;
        setAutoFightSelected(false);
        return;
    }
    speedBattleButton->hidden = false;
    speedBattleButton->setImageName("clanSkill1");
    setAutoFightSelected(UserDefaultsFacade::boolValue(speedBattleOnOffKey, false));
}

// Stores the choice for later fights and shows it on the button. Switching off also ends a run in
// progress, while switching on does not start one; that takes the next progress press.
void EnemyViewController::setAutoFightSelected(bool on)
{
    isSpeedBattleSelected = on;
    UserDefaultsFacade::setBool(speedBattleOnOffKey, on);
    if (on) {
        speedBattleButton->backgroundColor = kit::Color::lightGray();
        speedBattleButton->setAccessibilityLabel("Clan award auto fight is on.");
    } else {
        speedBattleButton->configure(false, speedBattleButton->bulletImageName, speedBattleButton->title, false);
        speedBattleButton->setAccessibilityLabel("Clan award auto fight is off.");
        isSpeedBattleRunning = false;
    }
}

void EnemyViewController::speedBattleButtonPressed()
{
    // Changing the setting needs at least half of the health, in either direction. Below that, the
    // player gets an explanation instead.
    if (healthShare() >= 0.5) {
        playPrioritySound(isSpeedBattleSelected ? "sonavel_autoFightOff" : "sonavel_autoFightOn");
        setAutoFightSelected(!isSpeedBattleSelected);
        return;
    }
    SpiritGuideInfo info;
    info.summaryText = "You cannot get help from your Clan or update Clan Fight stance, while your health is less than "
                       "50% full.";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideClanCantHelp->show(std::move(info));
}

// Marks auto-fight as running from the first round played with it selected. The mark lets
// continueAutoFight notice later that the help has ended.
void EnemyViewController::checkAutoFightStart()
{
    if (isSpeedBattleSelected && !isSpeedBattleRunning && healthShare() >= 0.5) isSpeedBattleRunning = true;
}

// Called after a round has been set up, to play the next one without a press. It locks the buttons
// just as a press would, and the following call comes from the new round's timer, so the rounds do
// not nest.
void EnemyViewController::continueAutoFight()
{
    if (isSpeedBattleSelected && healthShare() >= 0.5 && isAllProgressButtonsEnabled) {
        setProgressButtonsEnabled(false);
        progressTransaction();
    }
    // Checked after the new round was played, whose damage is already in the health. Below half
    // the help ends with a sound, though the selection stays on and takes hold again once the
    // player has recovered and presses.
    if (isSpeedBattleRunning && healthShare() < 0.5) {
        playPrioritySound("sonavel_autoFightOff");
        isSpeedBattleRunning = false;
    }
}

// Shows which snack a tap will eat, or the inventory if there is none to eat. The inventory
// picture is set first, so the early returns leave the button in that state.
void EnemyViewController::prepareFoodButton()
{
    auto& inventory = *Player::shared().inventory;
    const std::string selectSnack = "Go to Inventory to eat during a Battle to select a Battle Snack";
    foodButton->setImageName("inventory");
    if (!isBattleSnacksOwned) {
        foodButton->setAccessibilityLabel("Go to Inventory to eat during a Battle");
        return;
    }
    const auto snack = inventory.battleFood();
    if (!snack) {
        foodButton->setAccessibilityLabel(selectSnack);
        return;
    }
    // A new eater is made only when the chosen snack has changed; otherwise the present one is
    // kept from one bite to the next.
    if (!eater || !eater->foodItem || eater->foodItem->foodItemType() != *snack) {
        eater = std::make_shared<Eater>(std::make_shared<FoodItem>(*snack, 1));
        inventory.setBattleFood(*snack);
    }
    // A snack can be chosen and yet used up. Then the button goes back to leading to the
    // inventory.
    if (inventory.firstOwnedItem(eater->foodItem->itemId)) {
        foodButton->setImageName(eater->foodItem->imageName());
        foodButton->setAccessibilityLabel("Use " + eater->foodItem->displayName());
    } else {
        foodButton->setAccessibilityLabel(selectSnack);
    }
}

// Brings the food button forward once the health is at half or below. It has to be called after
// anything that changes the health.
void EnemyViewController::refreshFoodPriority()
{
    foodButton->configure(healthShare() <= 0.5, foodButton->bulletImageName, foodButton->title, false);
}

void EnemyViewController::openInventoryTab()
{
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) {
        tabs->setSelectedIndex(static_cast<int>(TabBarViews::inventory));
    }
}

void EnemyViewController::foodButtonPressed() { inventoryOrEat(); }

void EnemyViewController::consumeFoodLongPress(kit::LongPressGestureRecognizer& gesture)
{
    using State = kit::LongPressGestureRecognizer::State;
    if (gesture.state() == State::began) {
        if (eatTimer) eatTimer->invalidate();
        // While the finger stays down, one bite follows another every 0.3 seconds, the first after
        // that same pause.
        eatTimer = kit::Timer::scheduledTimer(eatInterval, true, [weak = kit::weakRef(this)](kit::Timer&) {
            if (auto self = weak.lock()) self->inventoryOrEat();
        });
    } else if (gesture.state() == State::ended || gesture.state() == State::cancelled) {
        if (eatTimer) eatTimer->invalidate();
        eatTimer.reset();
        // The next press starts afresh: with no snack left it may open the inventory again.
        isEatenDuringCurrentPressHold = false;
    }
}

// Eats one snack if one is chosen and in stock, and otherwise opens the inventory. Taps come here
// once, and a long press comes here repeatedly through eatTimer.
void EnemyViewController::inventoryOrEat()
{
    const bool hasSnack = isBattleSnacksOwned && Player::shared().inventory->battleFood().has_value();
    if (hasSnack && eater) {
        if (Player::shared().inventory->firstOwnedItem(eater->foodItem->itemId)) {
            isEatenDuringCurrentPressHold = true;
            // The flag was set just before, so that running out later in the same hold is
            // recognised.
            eater->tryToConsumeMore();
        } else if (isEatenDuringCurrentPressHold && eatTimer) {
            // The snacks ran out while the player was holding the button. The hold simply stops,
            // instead of throwing the player out of the fight into the inventory.
            eatTimer->invalidate();
            eatTimer.reset();
        } else {
            openInventoryTab();
        }
    } else {
        openInventoryTab();
    }
    if (isBattleSnacksOwned) {
        prepareFoodButton();
        conflictStatsSection->updatePlayerStats(isRanged(currentTransactionType) ? Player::shared().stats->rangedFightSkills()
                                                                                 : Player::shared().stats->meleeFightSkills(),
                                                StatType::health, true);
        refreshFoodPriority();
    }
    // After a single tap no timer is running, so the flag is dropped at once. Left standing, it
    // would make a later hold with no snacks end silently instead of opening the inventory.
    if (!eatTimer || !eatTimer->isValid()) isEatenDuringCurrentPressHold = false;
}

// MARK: - Opening a fight

namespace {

// Looks through the whole stack and not just at its top, because a details page may lie above the
// fight.
bool isFightStacked(const kit::NavigationController& stack)
{
    for (const auto& page : stack.viewControllers()) {
        if (dynamic_cast<const EnemyViewController*>(page.get())) return true;
    }
    return false;
}

// Sets the enemy and the first step straight after creating the page and before it is pushed, as
// viewDidLoad needs both.
std::shared_ptr<EnemyViewController> makeFightPage(std::shared_ptr<Enemy> enemy, BattleTransactionType firstStep)
{
    auto page = kit::Storyboard(EnemyViewController::storyboardName)
                    .instantiate<EnemyViewController>(EnemyViewController::storyboardIdentifier);
    page->enemy = std::move(enemy);
    page->nextTransactionType = firstStep;
    return page;
}

}

// Opens a hunt, which begins with the aiming game and on leaving goes back to the root page.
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
    // Refuses to open a second fight while one is on the stack, since both would write to the same
    // record of the last enemy.
    if (!stack || isFightStacked(*stack)) return;
    push([&]() -> std::shared_ptr<kit::ViewController> {
        auto page = makeFightPage(enemy, BattleTransactionType::newFight);
        page->isMultiEnemyBossFight = isMultiEnemyBossFight;
        // Told about the kill when it is a boss page; lootEnemy looks for that type.
        page->delegate = delegate;
        return page;
    });
}

void PagePresenter::showDragonFight()
{
    push([]() -> std::shared_ptr<kit::ViewController> {
        auto dragon = std::make_shared<Enemy>(EnemyType::dragon, Player::shared().location->mapType(), false);
        // If the last recorded fight was against a dragon, that one replaces the new dragon, so
        // the player meets the same opponent again. A different last enemy is ignored.
        if (auto resumed = EnemyGenerator::shared().resumeLastEnemy(); resumed && resumed->type == EnemyType::dragon) {
            dragon = resumed;
        }
        return makeFightPage(dragon, BattleTransactionType::newFight);
    });
}

}
