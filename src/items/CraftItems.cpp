/*
 * Makes the craftable pieces once in the constructor and lists them by hand in catalogueItems. The
 * lists hold shared pointers to the stored members, so a change made to a listed piece shows in
 * later listings and in lists handed out before. Only the basic pickaxe is made anew at each call.
 * The constructor must therefore fill each member that the list names, or the list would hold a
 * null pointer.
 */
#include "items/CraftItems.hpp"

#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"

namespace tarnix {
namespace {

// This helper and the three after it fix the count at 1 and keep the concrete class, which the
// typed members of CraftItems need.
std::shared_ptr<WeaponItem> weapon(WeaponItemType type)
{
    return std::make_shared<WeaponItem>(type, 1);
}

std::shared_ptr<ArmourItem> armour(ArmourItemType type)
{
    return std::make_shared<ArmourItem>(type, 1);
}

std::shared_ptr<ClothingItem> clothing(ClothingItemType type)
{
    return std::make_shared<ClothingItem>(type, 1);
}

std::shared_ptr<UtilityItem> utility(UtilityItemType type)
{
    return std::make_shared<UtilityItem>(type, 1);
}

}

// The order of these assignments has no effect on the offer, since catalogueItems sets its own
// order.
CraftItems::CraftItems()
{
    using W = WeaponItemType;
    using A = ArmourItemType;
    using C = ClothingItemType;
    using U = UtilityItemType;
    pickaxeB = utility(U::pickaxeB);
    bow = weapon(W::bow), bowB = weapon(W::bowB), bowC = weapon(W::bowC);
    bowD = weapon(W::bowD), bowE = weapon(W::bowE), bowF = weapon(W::bowF);
    cloak = clothing(C::cloak), cloakB = clothing(C::cloakB), cloakC = clothing(C::cloakC);
    cloakD = clothing(C::cloakD), cloakE = clothing(C::cloakE), cloakF = clothing(C::cloakF);
    skinningTool = utility(U::skinningTool);
    map = utility(U::map);
    sword = weapon(W::sword), swordB = weapon(W::swordB), swordC = weapon(W::swordC);
    swordD = weapon(W::swordD), swordE = weapon(W::swordE), swordF = weapon(W::swordF);
    hammer = weapon(W::hammer), hammerB = weapon(W::hammerB), hammerC = weapon(W::hammerC);
    hammerD = weapon(W::hammerD), hammerE = weapon(W::hammerE), hammerF = weapon(W::hammerF);
    staff = weapon(W::staff), staffB = weapon(W::staffB), staffC = weapon(W::staffC);
    staffD = weapon(W::staffD), staffE = weapon(W::staffE), staffF = weapon(W::staffF);
    shield = armour(A::shield), shieldB = armour(A::shieldB), shieldC = armour(A::shieldC);
    shieldD = armour(A::shieldD), shieldE = armour(A::shieldE), shieldF = armour(A::shieldF);
    trackingPad = utility(U::trackingPad);
    boots = clothing(C::boots), bootsB = clothing(C::bootsB);
    battleSnacks = utility(U::battleSnacks);
    waterFlask = utility(U::waterFlask);
}

std::vector<std::shared_ptr<Item>> CraftItems::catalogueItems(const CataloguePlayer& player)
{
    // The order here is the order of the offer. Tiers B to F each run shield, sword, hammer,
    // staff, cloak, bow, with the flask put in before tier F and the snacks at the end. A new
    // member shows up only once it is added here as well.
    std::vector<std::shared_ptr<Item>> items{
        utility(UtilityItemType::pickaxe),
        map, trackingPad, bow, boots, skinningTool, cloak, bootsB, pickaxeB,
        shield, sword, hammer, staff,
        shieldB, swordB, hammerB, staffB, cloakB, bowB,
        shieldC, swordC, hammerC, staffC, cloakC, bowC,
        shieldD, swordD, hammerD, staffD, cloakD, bowD,
        shieldE, swordE, hammerE, staffE, cloakE, bowE,
        waterFlask,
        shieldF, swordF, hammerF, staffF, cloakF, bowF,
        battleSnacks,
    };
    // Runs after the list is complete so that the new pickaxe is covered too, and at each call
    // because the stored pieces keep their mark from the last listing, which may have been for
    // another level.
    applyLocks(items, player.level);
    return items;
}

}
