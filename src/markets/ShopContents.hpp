#pragma once
// Which packs the gem shop offers right now: its sections in display order and, for each
// section, its pack kinds in the order the shop lists them. Pages that open the shop at one
// pack make their own to find that pack's row.
#include <array>
#include <string>
#include <vector>

namespace tarnix {

enum class ShopSection { generalPacks, travelPacks, combatPacks, gatheringPacks };
enum class GeneralPackRow { coinPack, tradersPack, potionsPack, enchantmentPack };
enum class GatheringPackRow { basicResourcesPack, clanGatherPack, dragonRemainsPack };
enum class CombatPackRow {
    battleToolsWood,
    battleToolsStone,
    battleToolsMetal,
    battleToolsGold,
    battleToolsObsidian,
    battleToolsDragon,
    clanFightPack,
    healthPack,
    healthPackB,
};
enum class TravelPackRow { clanTravelPack, dragonMount };

inline constexpr std::array<ShopSection, 4> allShopSections{ShopSection::generalPacks, ShopSection::travelPacks,
                                                            ShopSection::combatPacks, ShopSection::gatheringPacks};

// The section's header in the shop's list and its name in the strip of sections.
std::string shopSectionTitle(ShopSection section);

class ShopContents {
public:
    // Every section, the rows empty until setUpRows.
    ShopContents();

    // Empties and refills the four row lists.
    void setUpRows();

    // The first position of the kind in the rows; 0 when it is not there, so that the shop
    // opens at the section's top.
    template <class Row>
    static int rowOf(const std::vector<Row>& rows, Row kind)
    {
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (rows[index] == kind) return static_cast<int>(index);
        }
        return 0;
    }
    // The number of rows of the section.
    int rowCount(ShopSection section) const;

    std::vector<ShopSection> sections;
    std::vector<GeneralPackRow> generalPackRows;
    std::vector<GatheringPackRow> gatheringPackRows;
    std::vector<CombatPackRow> combatPackRows;
    std::vector<TravelPackRow> travelPackRows;
};

}
