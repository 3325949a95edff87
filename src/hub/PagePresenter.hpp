#pragma once
// Opens a page of the game by one call, the same way from every caller: made from its
// scene, given what it needs, and pushed on the caller's stack. Also opens the two pages
// outside the game, the players' community page and the store's review page.
#include "combat/EnemyType.hpp"
#include "core/ActionType.hpp"
#include "kit/GameNetwork.hpp"
#include "markets/ShopContents.hpp"
#include "online/ShareAppController.hpp"
#include "quests/Quest.hpp"
#include "world/MapEnvironType.hpp"
#include "world/GatherHuntEnvironType.hpp"
#include "world/ThroneType.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class NavigationController;
class ViewController;
}

namespace tarnix {

class Enemy;
class EnemyViewControllerDelegate;

class PagePresenter {
public:
    explicit PagePresenter(kit::NavigationController* navigationController);

    void showAristocrat(const std::vector<kit::LeaderboardEntry>& richestGameCenterScores);
    void showBossFight();
    void showClans(const std::vector<kit::LeaderboardEntry>& friendsScoreDetails, const kit::NetworkPlayer& thisPlayersScoreDetails);
    // The fight against the roaming dragon: the unfinished one when it was a dragon, else a
    // new dragon of the player's realm.
    void showDragonFight();
    // A fight that starts face to face; nothing opens while a fight is already on the stack.
    void showEnemyFight(std::shared_ptr<Enemy> enemy, bool isMultiEnemyBossFight,
                        std::weak_ptr<EnemyViewControllerDelegate> delegate);
    // A hunt starts by sneaking up; leaving it goes back to the stack's first page.
    void showHuntFight(std::shared_ptr<Enemy> enemy, std::optional<GatherHuntEnvironType> place);
    void showGathering();
    void showGift(bool isGoldenGift);
    void showGods(const std::vector<kit::LeaderboardEntry>& highestLevelGameCenterScores);
    void showHuntLocations();
    void showDiceGame();
    // The quest offer of the category.
    void showQuests(QuestCategory category);
    // The gem shop, scrolled once to the row of the section when a row is given.
    void showShop(ShopSection section, std::optional<int> row);
    void showSleep();
    void showSleepAfterSavingLocation();
    // Pushed without animation, titled for the action.
    void showSwap(ActionType action);
    void showWorship();

    static void openCommunityPage();
    static void openReviewPage();
    // Opens an address outside the game; one that does not parse is not opened, and is
    // logged when asked.
    static bool openOutwardLink(const std::string& address, bool logBadAddress = true);

    // The boss of a square: the hidden squares have their own, otherwise the kingdom's.
    static EnemyType bossType(MapEnvironType environ, ThroneType throne);
    // The swap page's title for an action; empty for actions without a swap page.
    static std::string swapTitle(ActionType action);

    static constexpr const char* communityPageAddress = "https://community.vandryquest.example/players";
    static constexpr const char* storePageAddress = ShareAppController::storePageAddress;
    static constexpr const char* writeReviewQuery = "?action=write-review";

    // Held weakly: the stack holds the page that holds this presenter.
    std::weak_ptr<kit::NavigationController> navigationController;

private:
    // The page is made only when there is a stack to push it on.
    void push(const std::function<std::shared_ptr<kit::ViewController>()>& makePage, bool animated = true);
    void pushScene(const char* identifier, bool animated = true);
};

}
