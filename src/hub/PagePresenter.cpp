/*
 * Opens pages by pushing them on a weakly held navigation stack, and outside addresses by handing
 * them to the system. Scene pages pass through pushScene, which wraps the making of the page in a
 * function, and then push, which runs it only if the stack still exists. The static methods need
 * no stack and only choose a boss, a title or an address.
 */
#include "hub/PagePresenter.hpp"

#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/UrlComponents.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/WeakRef.hpp"

namespace tarnix {
PagePresenter::PagePresenter(kit::NavigationController* navigationController)
    : navigationController(kit::weakRef(navigationController))
{
}

void PagePresenter::push(const std::function<std::shared_ptr<kit::ViewController>()>& makePage, bool animated)
{
    // When the stack has gone, makePage is not called, so neither the page nor any effect of
    // making it comes about.
    if (auto stack = navigationController.lock()) stack->pushViewController(makePage(), animated);
}

void PagePresenter::pushScene(const char* identifier, bool animated)
{
    push([identifier] { return kit::Storyboard("Actions").instantiate(identifier); }, animated);
}

void PagePresenter::showGathering()
{
    pushScene("GatheringViewController");
}

void PagePresenter::showHuntLocations()
{
    pushScene("HuntLocationViewController");
}

EnemyType PagePresenter::bossType(MapEnvironType environ, ThroneType throne)
{
    // The hidden squares are tested before the kingdom, so a dragonHive square in kingdom d gives
    // dragonElite, not snowQueen.
    if (environ == MapEnvironType::atlantis) return EnemyType::demonShark;
    if (environ == MapEnvironType::dragonHive) return EnemyType::dragonElite;
    switch (throne) {
    case ThroneType::d:
    case ThroneType::g: return EnemyType::snowQueen;
    case ThroneType::e:
    case ThroneType::h: return EnemyType::sandLord;
    case ThroneType::i: return EnemyType::argus;
    // Kingdoms a, b, c, f and z share this boss.
    default: return EnemyType::demon;
    }
}

std::string PagePresenter::swapTitle(ActionType action)
{
    switch (action) {
    case ActionType::alchemy: return "Create Potions";
    case ActionType::craft: return "Craft";
    case ActionType::homeUpgrades: return "Home Upgrades";
    case ActionType::magic: return "Magic";
    case ActionType::marina: return "Trade for an Item";
    case ActionType::mounts: return "Trade for a Mount";
    default: return "";
    }
}

bool PagePresenter::openOutwardLink(const std::string& address, bool logBadAddress)
{
    const auto parts = kit::UrlComponents::parse(address);
    // Parsing alone is not enough: the address also needs a scheme and a host that is not empty,
    // so a bare word such as "players" is turned down.
    if (!parts || !parts->scheme || !parts->host || parts->host->empty()) {
        if (logBadAddress) kit::Console::print("Expected a valid URL");
        return false;
    }
    kit::UrlOpener::open(address);
    // True means the address was handed over, not that a page has appeared.
    return true;
}

void PagePresenter::openCommunityPage()
{
    // The community page is a courtesy: a bad address quietly opens nothing.
    openOutwardLink(communityPageAddress, false);
}

// The added query starts with "?", so the store address must not carry a query of its own. A bad
// address is logged here, as the default argument asks.
void PagePresenter::openReviewPage()
{
    // An address that does not parse used to stop the game; a missing review page is
    // not worth losing the player's session over.
    openOutwardLink(std::string(storePageAddress) + writeReviewQuery);
}

}
