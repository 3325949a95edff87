#pragma once
// The boss page: a great boss never fights alone. The page lines up four henchmen and the
// boss, shows their five pictures, and sends the player to the battle page against them
// one at a time, henchmen first. Each win marks a picture dead; the boss's death writes
// the journal, wins the boss's achievement, leaves the first three bosses' scrolls, and
// turns the button into the way on to the adventure page. Nothing of it is saved.
#include "combat/EnemyType.hpp"
#include "combat/pages/EnemyViewController.hpp"
#include "kit/ViewController.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class AchievementsFacade;
class CustomButton;
class CustomImageView;
class Enemy;

class BossFightViewController final : public kit::ViewController, public EnemyViewControllerDelegate {
public:
    BossFightViewController();
    ~BossFightViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void updateProgressButton();
    void setUpEnemies();
    void setUpView();
    void progressTapped();
    void startNextFight();
    // Marks the first n of the line-up dead, in fighting order; each newly dead one is
    // announced once, when the page is in front (at once, or when the player comes back).
    void markDefeatedEnemies(std::int64_t enemiesKilled);
    void bossDefeated(int bossIndex, const Enemy& boss);
    // Every enemy of the line-up is dead but the boss is not (only a line-up without a
    // boss at its end comes to this): there is nobody left to fight.
    bool isWaiting() const;

    // Outlets, owned by the page's view; enemy1Image shows the boss, enemy5Image the first
    // henchman to fight.
    CustomImageView* enemy1Image = nullptr;
    CustomImageView* enemy2Image = nullptr;
    CustomImageView* enemy3Image = nullptr;
    CustomImageView* enemy4Image = nullptr;
    CustomImageView* enemy5Image = nullptr;
    CustomButton* progressButton = nullptr;

    EnemyType bossType = EnemyType::demon;   // set by the opener before the page loads
    std::int64_t enemiesKilled = 0;          // raised by the battle page at each kill
    std::unique_ptr<AchievementsFacade> achievementFacade;
    bool isBossDead = false;
    std::vector<std::shared_ptr<Enemy>> enemies;   // in fighting order: henchmen, then the boss
    std::shared_ptr<Enemy> boss;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "BossFightViewController";

private:
    // The pictures in fighting order: enemy5Image first, the boss's enemy1Image last.
    std::array<CustomImageView*, 5> picturesInFightingOrder() const;
    void announceDefeats();

    std::vector<std::string> unheardDefeats;   // "Imp, defeated", kept while the fight is in front
    bool isInFront = false;
};

}
