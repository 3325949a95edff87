/*
 * Holds the fixed line-up of the gem shop as lists of row kinds. The constructor fills only the
 * sections, so setUpRows must run before rowCount and rowOf are of use: on the empty lists both
 * answer 0.
 */
#include "markets/ShopContents.hpp"

namespace tarnix {

std::string shopSectionTitle(ShopSection section)
{
    switch (section) {
    case ShopSection::generalPacks: return "General Packs";
    case ShopSection::travelPacks: return "Travel Packs";
    case ShopSection::combatPacks: return "Combat Packs";
    case ShopSection::gatheringPacks: return "Gathering Packs";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

ShopContents::ShopContents()
    : sections(allShopSections.begin(), allShopSections.end())
{
}

void ShopContents::setUpRows()
{
    using C = CombatPackRow;
    generalPackRows = {GeneralPackRow::coinPack, GeneralPackRow::tradersPack, GeneralPackRow::potionsPack,
                       GeneralPackRow::enchantmentPack};
    gatheringPackRows = {GatheringPackRow::basicResourcesPack, GatheringPackRow::clanGatherPack,
                         GatheringPackRow::dragonRemainsPack};
    // This order, not the enum's, decides the row: battleToolsGold has the enum value 3 but stands
    // at position 6, so a row is found with rowOf and not with a cast.
    combatPackRows = {C::healthPack,    C::healthPackB,     C::battleToolsWood,
                      C::battleToolsStone, C::battleToolsMetal, C::clanFightPack,
                      C::battleToolsGold,  C::battleToolsObsidian, C::battleToolsDragon};
    travelPackRows = {TravelPackRow::clanTravelPack, TravelPackRow::dragonMount};
}

int ShopContents::rowCount(ShopSection section) const
{
    switch (section) {
    case ShopSection::generalPacks: return static_cast<int>(generalPackRows.size());
    case ShopSection::travelPacks: return static_cast<int>(travelPackRows.size());
    case ShopSection::combatPacks: return static_cast<int>(combatPackRows.size());
    case ShopSection::gatheringPacks: return static_cast<int>(gatheringPackRows.size());
    }
    return 0;
}

}
