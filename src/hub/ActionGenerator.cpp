/*
 * Builds the list of actions for one moment of play by appending to a vector, so the order of the
 * statements is the order of the buttons. availableActions takes a Square snapshot, returns early
 * for an attacking dragon or spent stamina, then adds timed offers, the actions of the
 * environment, and last the extras that depend on belongings or the network. The helpers append to
 * the same vector and do not look at what is already in it. The cooldown checks can write stamps,
 * so where they are called matters as well as what they answer.
 */
#include "hub/ActionGenerator.hpp"

#include "combat/Dragon.hpp"
#include "core/CooldownKeys.hpp"
#include "core/EventFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/WeaponItem.hpp"
#include "minigames/SearchAreaDetails.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/QuestGenerator.hpp"
#include "state/Player.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "state/TimeFacade.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tarnix {
namespace {

using A = ActionType;
using M = MapEnvironType;

// Matches the exact item id and passes over null entries, so an empty inventory owns nothing.
bool owns(const PlayerInventory& inventory, std::string_view itemId)
{
    return std::any_of(inventory.items.begin(), inventory.items.end(),
                       [itemId](const auto& item) { return item && item->itemId == itemId; });
}

bool isOneOf(M environ, std::initializer_list<M> environs)
{
    return std::find(environs.begin(), environs.end(), environ) != environs.end();
}

// The places with people. isSearchAreaOffered treats them in opposite ways: they are the only
// places with a search area in the first two realms, and are ruled out in the generated one.
bool isSettlement(M environ)
{
    return isOneOf(environ, {M::shrine, M::farm, M::village, M::seaport, M::castle});
}

// Null entries are skipped before the test runs, so the callable can take a plain reference. With
// no active quests the answer is false.
bool hasActiveQuest(const PlayerQuests& quests, auto matches)
{
    return std::any_of(quests.activeQuests.begin(), quests.activeQuests.end(),
                       [&matches](const auto& quest) { return quest && matches(*quest); });
}

// What everything below reads: the player's square, read once, and what they own.
struct Square {
    MapType realm;
    M environ;
    ThroneType throne;
    // References, not copies: a Square must not outlive the call that made it, nor the player's
    // inventory and quests.
    const PlayerInventory& inventory;
    const PlayerQuests& quests;

    bool ownsBow() const { return inventory.bestWeaponOfGroup(WeaponGroup::bow) != nullptr; }
};

// A kingdom without a castle quest type offers nothing, and neither does one whose quest type is
// already among the active quests, so the same type is not taken twice at once.
void appendRegularQuestOffer(const Square& square, std::vector<A>& actions)
{
    const auto type = QuestGenerator::castleQuestType(square.throne);
    if (!type) return;
    if (!hasActiveQuest(square.quests, [type](const Quest& quest) { return quest.type == *type; })) {
        actions.push_back(A::regularQuest);
    }
}

void appendCastleActions(const Square& square, std::vector<A>& actions)
{
    switch (square.realm) {
    case MapType::map1:
        actions.insert(actions.end(), {A::bossFight, A::gemShop});
        break;
    case MapType::map2:
        actions.push_back(A::bossFight);
        appendRegularQuestOffer(square, actions);
        actions.push_back(A::gemShop);
        break;
    case MapType::mapInfinite:
        // Asked only at a castle of the generated realm, so the dice game's stamps are not touched
        // elsewhere. The interval is in seconds: one hour.
        if (TimeFacade::isCooldownOver(diceGameLastPlayedDateTimeKey, diceGameLastPlayedSecsPlayedKey,
                                       ActionGenerator::diceGameInterval)) {
            actions.push_back(A::rollForRiches);
        }
        actions.push_back(A::vandryBook);
        appendRegularQuestOffer(square, actions);
        actions.push_back(A::gemShop);
        break;
    }
}

void appendHomeActions(const Square& square, std::vector<A>& actions)
{
    // Offered in any home, before the rooms. With "homeBuild" and "homeAlchemy" owned, the home
    // adds homeUpgrades, hints and alchemy, in that order.
    actions.push_back(A::homeUpgrades);
    // The home's rooms in the order they are shown; the active-quests room offers nothing here.
    constexpr std::pair<std::string_view, A> rooms[] = {
        {"homeBuild", A::hints},     {"homeDressingRoom", A::personalization}, {"homePlumbing", A::drink},
        {"homeWorship", A::worship}, {"homeAlchemy", A::alchemy},              {"homeEnchanting", A::enchanting},
    };
    for (const auto& [itemId, action] : rooms) {
        if (owns(square.inventory, itemId)) actions.push_back(action);
    }
}

void appendEnvironmentActions(const Square& square, std::vector<A>& actions)
{
    // An environment without a case of its own falls to the default and can be gathered in, and
    // hunted in with a bow. A new kind of square where that makes no sense needs its own case.
    switch (square.environ) {
    case M::atlantis: actions.insert(actions.end(), {A::bossFight, A::worship, A::hints}); break;
    case M::dragonHive: actions.insert(actions.end(), {A::bossFight, A::hints}); break;
    case M::castle: appendCastleActions(square, actions); break;
    case M::farm:
        // The generated realm's farms offer a drink but no mounts.
        if (square.realm != MapType::mapInfinite) actions.push_back(A::mounts);
        actions.push_back(A::drink);
        break;
    case M::home: appendHomeActions(square, actions); break;
    case M::lake:
        actions.insert(actions.end(), {A::gather, A::drink});
        if (square.ownsBow()) actions.push_back(A::hunt);
        break;
    // Listed so that they add nothing; without these cases the default would offer gathering here.
    case M::lava:
    case M::none: break;
    case M::membersArea: actions.insert(actions.end(), {A::rollForRiches, A::worship, A::drink}); break;
    case M::ocean:
    case M::videvazuzOcean:
        // Without the rod an ocean adds no action of its own.
        if (owns(square.inventory, "fishingRod")) actions.push_back(A::fishing);
        break;
    case M::portal: actions.push_back(A::portals); break;
    case M::seaport: actions.push_back(A::marina); break;
    case M::shrine:
        actions.insert(actions.end(), {A::worship, A::supporters});
        if (square.realm == MapType::mapInfinite) actions.push_back(A::enchanting);
        if (square.realm == MapType::map2) actions.push_back(A::alchemy);
        break;
    case M::university:
        if (square.realm == MapType::mapInfinite) actions.push_back(A::musicRoom);
        actions.insert(actions.end(), {A::academia, A::library, A::hints});
        break;
    case M::village: actions.insert(actions.end(), {A::hints, A::coinMarket, A::inn}); break;
    default:
        actions.push_back(A::gather);
        if (square.ownsBow()) actions.push_back(A::hunt);
        break;
    }
}

bool isSearchAreaOffered(const Square& square)
{
    // In the generated realm the search area is open ground's: it is offered on any square except
    // the two oceans and the settlements.
    if (square.realm == MapType::mapInfinite) {
        return !isOneOf(square.environ, {M::ocean, M::videvazuzOcean, M::shrine, M::farm, M::village, M::seaport, M::castle});
    }
    // In the other realms a settlement offers it until its story item is owned. The environment is
    // tested first, so the story item is looked up only on a settlement.
    return isSettlement(square.environ) && !owns(square.inventory, SearchAreaDetails::squareOnly().settlementStoryItem()->itemId);
}

}

// Level 3 is the first to pass.
bool ActionGenerator::isGiftDue() const
{
    // The level comes first: a new player's stamps are not written until the offer can come.
    return Player::shared().stats->level() > 2 &&
           TimeFacade::isCooldownOver(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey, giftInterval);
}

bool ActionGenerator::isQuestOfferDue() const
{
    const auto& player = Player::shared();
    // Leaving here skips the cooldown check too, so an active daily quest keeps this call from
    // touching the quest stamps.
    if (hasActiveQuest(*player.quests, [](const Quest& quest) { return quest.category == QuestCategory::daily; })) {
        return false;
    }
    return player.stats->level() > 2 &&
           TimeFacade::isCooldownOver(questLastAcceptedDateTimeKey, questLastAcceptedSecsPlayedKey, questOfferInterval);
}

std::vector<ActionType> ActionGenerator::availableActions() const
{
    auto& player = Player::shared();
    const auto& location = *player.location;
    const Square square{location.mapType(), location.currentMapEnviron()->mapEnvironType, location.currentThrone(),
                        *player.inventory, *player.quests};

    // The dragon replaces the whole list and comes before the stamina test, so an exhausted player
    // still meets it. Nothing timed has been asked yet, so no stamps are written on this path or
    // the next.
    if (Dragon::shared().isAttacking) return {A::dragon};
    const auto& stamina = *player.stats->stamina;
    const std::int64_t effectiveStamina = stamina.currentValue();
    // With stamina spent, sleep is the only way on; quests, travel and portals are all held back.
    if (effectiveStamina < 1) return {A::sleep};

    const auto event = EventFacade().activeEvent();
    std::vector<A> actions;
    // One gift button at most: golden while the active event is of the annual family, plain with
    // another event or none.
    if (isGiftDue()) actions.push_back(event && event->eventFamily == EventFamily::annualEvent ? A::goldenGift : A::gift);
    if (isQuestOfferDue()) actions.push_back(A::dailyQuest);
    if (!player.quests->activeQuests.empty()) actions.push_back(A::activeQuests);
    // Boots allow travel from anywhere. Without them it is offered only off the grassland and away
    // from the start location, so both conditions must hold.
    if (player.inventory->ownsBoots() || (square.environ != M::grassland && !location.isAtStartLocation())) {
        actions.push_back(A::travel);
    }

    appendEnvironmentActions(square, actions);

    // Strictly below half: 49 of 100 gives 0.49 and offers sleep, 50 of 100 gives 0.5 and does
    // not. The casts keep the fraction. Stamina is at least 1 here, so this cannot repeat the lone
    // sleep returned above.
    if (static_cast<double>(effectiveStamina) / static_cast<double>(stamina.maximumValue()) < 0.5) {
        actions.push_back(A::sleep);
    }
    if (isSearchAreaOffered(square)) actions.push_back(A::searchArea);
    // A portal square has already added this action, so the search keeps the button from appearing
    // twice. It must therefore run after appendEnvironmentActions.
    if (owns(square.inventory, "portablePortal") && std::find(actions.begin(), actions.end(), A::portals) == actions.end()) {
        actions.push_back(A::portals);
    }
    // The network actions stay hidden until isGameCenterActive is set; 501 experience points are
    // the least that show clans.
    if (isGameCenterActive && player.stats->xp > 500) actions.push_back(A::clans);
    const auto coins = std::find_if(square.inventory.items.begin(), square.inventory.items.end(),
                                    [](const auto& item) { return item && item->itemId == "coin"; });
    // The end test comes first because the iterator is dereferenced after it. The count is that of
    // the first coin entry, and 11 is the least that passes; one of the three tames is needed as
    // well.
    if (coins != square.inventory.items.end() && isGameCenterActive && (*coins)->count() > 10) {
        const bool ownsTame = owns(square.inventory, "tame1") || owns(square.inventory, "tame2") || owns(square.inventory, "tame3");
        if (ownsTame) actions.push_back(A::pvp);
    }
    // Added here and not in appendEnvironmentActions, which does not know the network state; that
    // also puts these two at the end of the list.
    if (square.environ == M::village && isGameCenterActive) actions.push_back(A::aristocracy);
    if (square.environ == M::shrine && isGameCenterActive) actions.push_back(A::gods);
    return actions;
}

}
