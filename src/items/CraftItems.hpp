#pragma once
// What the crafting swap offers: tools, weapons, shields and clothes in their tiers. Each
// piece but the basic pickaxe is made once with the catalogue and offered again and again,
// with its lock mark brought up to date at every listing.
#include "items/ItemGroups.hpp"

#include <memory>

namespace tarnix {

class ArmourItem;
class ClothingItem;
class UtilityItem;
class WeaponItem;

class CraftItems final : public ItemGroups {
public:
    CraftItems();
    // A new pickaxe, then the stored pieces from the cheapest tier to the dearest.
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;

    std::shared_ptr<UtilityItem> pickaxeB;
    std::shared_ptr<WeaponItem> bow, bowB, bowC, bowD, bowE, bowF;
    std::shared_ptr<ClothingItem> cloak, cloakB, cloakC, cloakD, cloakE, cloakF;
    std::shared_ptr<UtilityItem> skinningTool;
    std::shared_ptr<UtilityItem> map;
    std::shared_ptr<WeaponItem> sword, swordB, swordC, swordD, swordE, swordF;
    std::shared_ptr<WeaponItem> hammer, hammerB, hammerC, hammerD, hammerE, hammerF;
    std::shared_ptr<WeaponItem> staff, staffB, staffC, staffD, staffE, staffF;
    std::shared_ptr<ArmourItem> shield, shieldB, shieldC, shieldD, shieldE, shieldF;
    std::shared_ptr<UtilityItem> trackingPad;
    std::shared_ptr<ClothingItem> boots, bootsB;
    std::shared_ptr<UtilityItem> battleSnacks;
    std::shared_ptr<UtilityItem> waterFlask;
};

}
