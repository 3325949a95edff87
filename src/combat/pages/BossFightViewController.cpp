/*
 * Runs a boss fight as a series of single battles. Loading builds the line-up and then the view; a
 * tap on the button opens the battle page for the enemy at index enemiesKilled, with this page as
 * its delegate. The results come back through enemiesKilled, markDefeatedEnemies and bossDefeated.
 * The kill count and isBossDead together decide what the button says and where the next tap leads.
 * bossType must be set before the page loads, since the line-up is built from it.
 */
#include "combat/pages/BossFightViewController.hpp"

#include "combat/BossHenchmen.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/LastEnemy.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/StoryItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/AnalyticsFacade.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/pages/VazuzaravInfoViewController.hpp"
#include "state/Player.hpp"
#include "state/PlayerEnviron.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <optional>
#include <string>

namespace tarnix {
namespace {

constexpr double bossFightMargin = 20;
constexpr double buttonHeight = 50;
constexpr double pictureSize = 60;

// An empty scroll means that the boss gives its achievement only.
struct BossReward {
    Achievement achievement;
    std::optional<StoryItemType> scroll;
};

// By boss index: demon, snow queen, sand lord, argus, demon shark, elite dragon.
constexpr BossReward bossRewards[] = {
    {Achievement::bossKiller, StoryItemType::story14},   {Achievement::bossesKiller, StoryItemType::story21},
    {Achievement::triBossKiller, StoryItemType::story28}, {Achievement::quadBossKiller, std::nullopt},
    {Achievement::quintetBossKiller, std::nullopt},       {Achievement::dragonEliteSlayer, std::nullopt},
};

}

// Constructor and destructor are defined here because the header only declares AchievementsFacade,
// and a unique_ptr needs the full type to destroy it.
BossFightViewController::BossFightViewController() = default;
BossFightViewController::~BossFightViewController() = default;

void BossFightViewController::viewDidLoad()
{
    // The view reads the line-up. In the other order enemies would still be empty, so the button
    // would be disabled and all five pictures hidden.
    setUpEnemies();
    setUpView();
}

void BossFightViewController::viewWillAppear(bool)
{
    // Asked for at each appearance, so the boss music is also requested on the way back from a
    // battle.
    AudioMusicFacade::shared().playSong("sonavel_bossFight");
}

void BossFightViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    isInFront = true;
    // A kill happens on the battle page; the picture that changed is told on coming back.
    announceDefeats();
}

void BossFightViewController::viewDidDisappear(bool animated)
{
    kit::ViewController::viewDidDisappear(animated);
    // While this is false, markDefeatedEnemies only collects its messages.
    isInFront = false;
}

void BossFightViewController::setUpEnemies()
{
    const auto realm = Player::shared().location->mapType();
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    boss = std::make_shared<Enemy>(bossType, realm, false);
    // Wraith bosses get their henchmen from a different function than the rest; both return the
    // list that the boss is then added to.
    enemies = boss->family == EnemyFamily::wraith ? randomBossHenchmen(bossType, realm) : bossHenchmen(bossType, realm);
    const auto& lastEnemy = *Player::shared().environ->lastEnemy;
    if (lastEnemy.currentEnemyIndex != 0 && lastEnemy.currentEnemyHealth != 0) {
        // Only a wounded boss of this page's own kind takes the fresh boss's place: an
        // unfinished fight against another boss must not turn this line-up's end into it.
        if (auto resumed = EnemyGenerator::shared().resumeLastEnemy(); resumed && resumed->isBoss() && resumed->type == bossType) {
            boss = resumed;
        }
    }
    // Added last, after a resumed boss may have replaced the fresh one, so that boss and the end
    // of the line-up are the same object: the label reads the one, the battle takes the other. The
    // henchmen are still to be fought first, even before a resumed boss.
    enemies.push_back(boss);
}

void BossFightViewController::setUpView()
{
    setTitle("Boss Fight");
    BackgroundImage::addBackgroundImage(*this);
    const auto bounds = view().bounds();
    // Added in reading order: the button, then the line-up as it will be fought.
    progressButton = view().addNew<CustomButton>(
        kit::Rect::make(bossFightMargin, bounds.height() - bossFightMargin - buttonHeight, bounds.width() - 2 * bossFightMargin, buttonHeight));
    // The handler keeps a plain this, which relies on the button belonging to this page's own
    // view.
    progressButton->onTap = [this] { progressTapped(); };
    // Pictures run from left to right at x = 20, 85, 150, 215 and 280. The leftmost, enemy5Image,
    // is the first to be fought and the rightmost is the boss.
    for (int position = 0; position < 5; ++position) {
        auto* picture = view().addNew<CustomImageView>(
            kit::Rect::make(bossFightMargin + (pictureSize + 5) * position, bossFightMargin * 4, pictureSize, pictureSize));
        switch (position) {
        case 0: enemy5Image = picture; break;
        case 1: enemy4Image = picture; break;
        case 2: enemy3Image = picture; break;
        case 3: enemy2Image = picture; break;
        default: enemy1Image = picture; break;
        }
    }
    updateProgressButton();

    // The k-th enemy to fight is in the picture 5 - k; a shorter line-up (only a kind that
    // is no great boss makes one) leaves the pictures after its last enemy empty and unread.
    const auto pictures = picturesInFightingOrder();
    for (std::size_t position = 0; position < pictures.size(); ++position) {
        auto* picture = pictures[position];
        if (position >= enemies.size()) {
            picture->hidden = true;
            continue;
        }
        const auto& enemy = *enemies[position];
        if (auto image = enemy.image()) picture->showImage(*image, kit::ContentMode::scaleAspectFit);
        picture->setIsAccessibilityElement(true);
        // markDefeatedEnemies builds its announcement from this label, so it has to be the bare
        // name.
        picture->setAccessibilityLabel(enemy.displayName);
        picture->setAccessibilityTraits(kit::AccessibilityTraits::image);
    }
}

// The pointers are null until setUpView has run, so the pictures can be marked only once the page
// has loaded.
std::array<CustomImageView*, 5> BossFightViewController::picturesInFightingOrder() const
{
    return {enemy5Image, enemy4Image, enemy3Image, enemy2Image, enemy1Image};
}

bool BossFightViewController::isWaiting() const
{
    // The size is cast to a signed type so that a negative kill count compares as less, not as a
    // huge number.
    return !isBossDead && enemiesKilled >= static_cast<std::int64_t>(enemies.size());
}

void BossFightViewController::updateProgressButton()
{
    if (isWaiting()) {
        progressButton->configure(false, std::string("fight"), std::string("Battle!"), false);
        progressButton->setAccessibilityLabel("Every enemy here is defeated");
        progressButton->enabled = false;
        return;
    }
    progressButton->configure(true, std::string("fight"), std::string("Battle!"), false);
    // The boss is not a minion, hence the - 1. In a line-up of five, no kills give "4 Minions",
    // three give "1 remaining Minion", and four leave the boss's name alone.
    const auto minions = static_cast<std::int64_t>(enemies.size()) - enemiesKilled - 1;
    auto label = "Battle the " + boss->displayName;
    if (minions == 1) {
        label += " and their 1 remaining Minion";
    } else if (minions >= 2) {
        label += " and their " + std::to_string(minions) + " Minions";
    }
    progressButton->setAccessibilityLabel(label);
}

// The count is the total so far, not the number of new kills, so each call walks the line-up from
// the start. The loop stops at five, the number of pictures.
void BossFightViewController::markDefeatedEnemies(std::int64_t killed)
{
    const auto pictures = picturesInFightingOrder();
    for (std::int64_t position = 0; position < killed && position < 5; ++position) {
        auto* picture = pictures[static_cast<std::size_t>(position)];
        // The accessibility value doubles as the mark of an enemy already handled, so this test
        // must come before the value is set below. Going from 1 to 2 kills, position 0 is skipped
        // and only position 1 is queued.
        if (picture->accessibilityValue() != "defeated") unheardDefeats.push_back(picture->accessibilityLabel() + ", defeated");
        picture->loadImage("rip", kit::ContentMode::scaleAspectFit);
        picture->alpha = 1;
        picture->setAccessibilityValue("defeated");
    }
    if (isInFront) announceDefeats();
}

void BossFightViewController::announceDefeats()
{
    for (const auto& text : unheardDefeats) kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
    // Emptied after posting, so that no defeat is told again the next time the page appears.
    unheardDefeats.clear();
}

// One button has two jobs: it starts battles while the boss lives and opens the adventure page
// afterwards. Without a navigation controller the second does nothing.
void BossFightViewController::progressTapped()
{
    if (isBossDead) {
        if (auto* stack = navigationController()) {
            stack->pushViewController(kit::Storyboard(VazuzaravInfoViewController::storyboardName)
                                          .instantiate(VazuzaravInfoViewController::storyboardIdentifier),
                                      true);
        }
        return;
    }
    startNextFight();
}

void BossFightViewController::startNextFight()
{
    // Keeps the index below inside the line-up. Once the boss is dead isWaiting() is false
    // whatever the count, so the check of isBossDead in progressTapped is needed too.
    if (isWaiting() || enemiesKilled < 0) return;
    PagePresenter presenter(navigationController());
    // The battle page gets a weak reference to report back through, so it doesn't own this page.
    presenter.showEnemyFight(enemies[static_cast<std::size_t>(enemiesKilled)], true, kit::weakRef(this));
}

void BossFightViewController::bossDefeated(int index, const Enemy& killedBoss)
{
    // The battle page reports each kill once; a second report must not reward again.
    if (isBossDead) return;
    logBossKillAnalytics(killedBoss);
    isBossDead = true;
    // updateProgressButton disables the button when the kill count is full and the boss not yet
    // marked dead; if that came first, this makes the button usable again.
    progressButton->enabled = true;
    progressButton->configure(true, std::string("smallGood"), std::string("A New Vazuzarav awaits!"), false);
    progressButton->setAccessibilityLabel("A New Vazuzarav awaits!");
    Player::shared().journal->addEntry("You killed the " + killedBoss.displayName + " & all their Henchmen!",
                                       ActionType::bossFight);
    // An index outside the table still gets the journal entry and the new button, but no
    // achievement or scroll.
    if (index < 0 || index >= static_cast<int>(std::size(bossRewards))) return;
    const auto& reward = bossRewards[index];
    if (achievementFacade) achievementFacade->unlockAchievement(reward.achievement);
    if (reward.scroll) {
        auto& inventory = *Player::shared().inventory;
        auto scroll = std::make_shared<StoryItem>(*reward.scroll, 1);
        // A player who already owns this scroll from an earlier win doesn't get a second one.
        if (!inventory.firstOwnedItem(scroll->itemId)) inventory.addItem(scroll, 1);
    }
}

// Builds the page inside the function handed to push and picks the boss from the player's square
// and current throne. Without a square the type none is used. bossType is set before the page is
// returned, in time for viewDidLoad.
void PagePresenter::showBossFight()
{
    push([] {
        auto page = kit::Storyboard(BossFightViewController::storyboardName)
                        .instantiate<BossFightViewController>(BossFightViewController::storyboardIdentifier);
        const auto& location = *Player::shared().location;
        const auto square = location.currentMapEnviron();
        page->bossType = bossType(square ? square->mapEnvironType : MapEnvironType::none, location.currentThrone());
        return page;
    });
}

}
