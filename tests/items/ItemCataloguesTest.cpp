// The catalogues of the swap and market pages: their lists, groups by use, the cap on
// locked items, hiding owned kinds, and the lists that depend on where the player stands.
#include "items/BuyableItems.hpp"
#include "items/CraftItems.hpp"
#include "items/HomeItem.hpp"
#include "items/HomeItems.hpp"
#include "items/MagicItem.hpp"
#include "items/MagicItems.hpp"
#include "items/MountItems.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PortItems.hpp"
#include "items/PotionItems.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/StoryItem.hpp"
#include "support/GameTest.hpp"
#include "world/PlayerLocation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using Ids = std::vector<std::string>;
using ItemList = std::vector<std::shared_ptr<Item>>;

// Turns a listing into its item ids and adds a star to each locked piece, so that one comparison
// checks content, order and lock state together.
Ids idsOf(const ItemList& items)
{
    Ids ids;
    for (const auto& item : items) ids.push_back(item->itemId + (item->isLocked ? "*" : ""));
    return ids;
}

// Holds the player that is handed to the catalogues at each call. Tests change its level,
// belongings and place between calls, and the same catalogue object must then answer for the new
// state.
class ItemCataloguesTest : public testsupport::GameTest {
protected:
    // Keeps the nesting, so a comparison covers the order of the groups as well as the order
    // inside each.
    std::vector<Ids> groupIds(ItemGroups& catalogue, bool hideOwned) const
    {
        std::vector<Ids> groups;
        for (const auto& group : catalogue.groupedItems(player, hideOwned)) groups.push_back(idsOf(group));
        return groups;
    }
    // An empty level means it is not known yet, which is different from level 0: no lock marks are
    // set then.
    void reachLevel(std::optional<std::int64_t> level) { player.level = level; }
    // Appends straight to the stored list, past addItem, so a piece goes in exactly as given, even
    // with a count of 0.
    void own(std::shared_ptr<Item> item) { inventory->items.push_back(std::move(item)); }
    // Takes realm and kingdom from a real PlayerLocation instead of setting them by hand. The
    // three indexes must be filled in before mapType and currentThrone are read, since both are
    // worked out from the location.
    void standAt(MapType realm, std::int64_t row, std::int64_t column)
    {
        PlayerLocation location;
        location.mapIndex = static_cast<std::int64_t>(kit::casePosition(realm));
        location.rowIndex = row;
        location.columnIndex = column;
        player.realm = location.mapType();
        player.kingdom = location.currentThrone();
    }

    // Must be declared before the player: members are initialised in order of declaration, and the
    // player's initialiser copies this pointer. Both then share one inventory, so what own adds is
    // seen by the catalogues.
    std::shared_ptr<PlayerInventory> inventory = std::make_shared<PlayerInventory>();
    CataloguePlayer player{.level = std::nullopt, .inventory = inventory};
};

}

TEST_F(ItemCataloguesTest, theBaseOffersNoGroupAndOneCategoryMakesOneGroup)
{
    // The base class has no categories of its own, so grouping gives an empty list.
    ItemGroups empty;
    EXPECT_TRUE(empty.groupedItems(player, false).empty());

    // Potions are never locked, whatever their unlock level.
    reachLevel(1);
    PotionItems potions;
    EXPECT_EQ(groupIds(potions, false), (std::vector<Ids>{{"potion1", "potion2", "potion3"}}));
}

TEST_F(ItemCataloguesTest, craftingListsEveryPieceAndLocksNothingBeforeALevelIsKnown)
{
    CraftItems craft;
    auto first = craft.catalogueItems(player);
    ASSERT_EQ(first.size(), 45u);
    auto ids = idsOf(first);
    // The listing mixes uses, with tools, a map and a bow side by side. Sorting into groups
    // happens later, in groupedItems.
    EXPECT_EQ(Ids(ids.begin(), ids.begin() + 10),
              (Ids{"pickaxe", "map", "trackingPad", "bow", "boots", "skinningTool", "cloak", "bootsB", "pickaxeB",
                   "shield"}));
    EXPECT_EQ(Ids(ids.end() - 8, ids.end()),
              (Ids{"waterFlask", "shieldF", "swordF", "hammerF", "staffF", "cloakF", "bowF", "battleSnacks"}));
    for (const auto& item : first) {
        EXPECT_FALSE(item->isLocked) << item->itemId;
        EXPECT_EQ(item->count(), 1);
    }

    // A piece whose category had no group would drop out of the page unnoticed. The sum of the
    // group sizes shows that each of the 45 finds a place; with no level known, the cap on locked
    // pieces removes nothing.
    std::size_t shown = 0;
    for (const auto& group : craft.groupedItems(player, false)) shown += group.size();
    EXPECT_EQ(shown, 45u);

    // The stored pieces are the same objects at every listing; the pickaxe is made anew.
    auto second = craft.catalogueItems(player);
    EXPECT_NE(first[0], second[0]);
    // Starts at 1 because index 0 is the pickaxe, the one piece that is a new object each time.
    for (std::size_t index = 1; index < first.size(); ++index) EXPECT_EQ(first[index], second[index]);
    // The 7 stays on the old pickaxe and the next listing shows 1 again. On a stored piece such a
    // change would carry over.
    first[0]->setCount(7);
    EXPECT_EQ(craft.catalogueItems(player)[0]->count(), 1);
}

TEST_F(ItemCataloguesTest, eachGroupShowsItsUnlockedPiecesAndOnlyTheFirstThreeLockedOnes)
{
    CraftItems craft;
    reachLevel(0);
    // Level 0 opens one or two pieces per group. Combat has 37 pieces but shows 4: the open bow
    // and the first three locked ones.
    EXPECT_EQ(groupIds(craft, false), (std::vector<Ids>{
                                          {"trackingPad", "waterFlask*"},
                                          {"pickaxe", "skinningTool*", "pickaxeB*"},
                                          {"bow", "cloak*", "shield*", "sword*"},
                                          {"map", "boots*", "bootsB*"},
                                      }));

    // At level 6 the B shield, cloak and bow open while the B sword, war hammer and staff
    // still need level 7: those three use up the locks, and the open pieces after them show.
    reachLevel(6);
    auto combat = idsOf(craft.itemsInCategory(player, ItemUseCategory::combat, false));
    EXPECT_EQ(combat, (Ids{"bow", "cloak", "shield", "sword", "hammer", "staff", "shieldB", "swordB*", "hammerB*",
                           "staffB*", "cloakB", "bowB"}));

    reachLevel(5);
    combat = idsOf(craft.itemsInCategory(player, ItemUseCategory::combat, false));
    // One level lower the B shield is locked too and takes the first of the three places, so the B
    // staff is cut. The B cloak and bow, now locked as well, come too late to show.
    EXPECT_EQ(combat, (Ids{"bow", "cloak", "shield", "sword", "hammer", "staff", "shieldB*", "swordB*", "hammerB*"}));

    reachLevel(100);
    // At this level no combat piece is locked, so the cap cuts nothing and the full number
    // appears.
    EXPECT_EQ(craft.itemsInCategory(player, ItemUseCategory::combat, false).size(), 37u);

    // Without a level the marks of the stored pieces stay as the last listing left them.
    reachLevel(0);
    // Called for its side effect, not its result: listing at level 0 writes the lock marks onto
    // the stored pieces.
    craft.catalogueItems(player);
    reachLevel(std::nullopt);
    auto list = craft.catalogueItems(player);
    EXPECT_FALSE(list[0]->isLocked);   // the new pickaxe
    EXPECT_TRUE(craft.bowB->isLocked);
}

TEST_F(ItemCataloguesTest, magicLocksByLevelAndMakesItsDearestPiecesAnew)
{
    reachLevel(8);
    MagicItems magic;
    // No group has more than two locked pieces here, which is under the cap of three, so no piece
    // is cut.
    EXPECT_EQ(groupIds(magic, false), (std::vector<Ids>{
                                          {"staminaBonus", "staminaBonusB"},
                                          {"gatherLine", "gatherPole", "gatherX*", "gatherCross*"},
                                          {"heatSource", "coolSource*", "portablePortal*"},
                                      }));
    auto first = magic.catalogueItems(player);
    auto second = magic.catalogueItems(player);
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[5], second[5]);
    // Position 5 is still a stored piece, while position 6 is built again at each call. Marks or
    // counts set on such a piece do not reach the next listing.
    EXPECT_NE(first[6], second[6]);
    EXPECT_EQ(first[0], magic.staminaBonus);
}

TEST_F(ItemCataloguesTest, hidingOwnedKindsComparesItemIdsOnly)
{
    auto sword = std::make_shared<WeaponItem>(WeaponItemType::sword, 1);
    // Differs from the catalogue's sword in quality as well as unique id, to show that neither
    // keeps an owned kind on the page.
    sword->quality = 140;
    own(std::make_shared<WeaponItem>(WeaponItemType::bow, 1));
    own(sword);
    own(std::make_shared<UtilityItem>(UtilityItemType::pickaxe, 0));   // held with a count of 0

    CraftItems craft;
    auto combat = idsOf(craft.itemsInCategory(player, ItemUseCategory::combat, true));
    // 37 combat pieces less the owned bow and sword. No level is set, so locks do not reduce the
    // number.
    EXPECT_EQ(combat.size(), 35u);
    EXPECT_EQ(combat.front(), "cloak");
    EXPECT_EQ(std::count(combat.begin(), combat.end(), "sword"), 0);
    // Owning the bow does not hide its B variant, which has an item id of its own.
    EXPECT_EQ(std::count(combat.begin(), combat.end(), "bowB"), 1);
    // The pickaxe is gone although its count is 0: being in the inventory is what hides a kind,
    // not how many are held.
    EXPECT_EQ(idsOf(craft.itemsInCategory(player, ItemUseCategory::gathering, true)),
              (Ids{"skinningTool", "pickaxeB"}));
    EXPECT_EQ(craft.itemsInCategory(player, ItemUseCategory::combat, false).size(), 37u);
}

TEST_F(ItemCataloguesTest, homeRoomsFollowOnlyOnceTheHomeIsBuilt)
{
    HomeItems home;
    EXPECT_EQ(groupIds(home, false), (std::vector<Ids>{{"homeBuild"}}));

    // The rooms depend on a homeBuild item in the inventory. The catalogue made earlier picks it
    // up at its next call.
    own(std::make_shared<HomeItem>(HomeItemType::homeBuild, 1));
    EXPECT_EQ(idsOf(home.catalogueItems(player)),
              (Ids{"homeBuild", "homeDressingRoom", "homePlumbing", "homeWorship", "homeEnchanting", "homeAlchemy"}));
    auto hidden = groupIds(home, true);
    // The checks below read the first group, and front on an empty vector is undefined, so the
    // test has to stop here if nothing is listed.
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(std::count(hidden.front().begin(), hidden.front().end(), "homeBuild"), 0);
    EXPECT_EQ(hidden.front().front(), "homeDressingRoom");
}

TEST_F(ItemCataloguesTest, thePortAndTheStablesOfferWhatTheRealmAndKingdomHave)
{
    // One place to stand and what is on offer there. In the first realm the row and column select
    // the kingdom.
    struct Case {
        const char* name;
        MapType realm;
        std::int64_t row, column;
        Ids port;
        std::string mount;
    };
    // Kingdoms a, b and c offer the same things but are listed one by one, so that a change to a
    // single kingdom is reported under its own name. In the other two realms the port has the
    // whole range of rafts.
    const std::vector<Case> cases{
        {"start square, kingdom a", MapType::map1, 6, 6, {"raft", "fishingRod"}, "landMount1"},
        {"kingdom b", MapType::map1, 20, 10, {"raft", "fishingRod"}, "landMount1"},
        {"kingdom c", MapType::map1, 20, 25, {"raft", "fishingRod"}, "landMount1"},
        {"kingdom d", MapType::map1, 5, 40, {"raftB"}, "landMount2"},
        {"kingdom e", MapType::map1, 40, 10, {"raftC"}, "landMount3"},
        {"the second realm", MapType::map2, 10, 10, {"raft", "raftB", "raftC", "fishingRod"}, "landMount4"},
        {"the generated realm", MapType::mapInfinite, 10, 10, {"raft", "raftB", "raftC", "fishingRod"},
         "landMount1"},
    };
    // One port and one stable serve all the cases in turn, so an offer must depend on the player
    // passed in and keep nothing from the previous place.
    PortItems port;
    MountItems mounts;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        standAt(each.realm, each.row, each.column);
        EXPECT_EQ(idsOf(port.catalogueItems(player)), each.port);
        EXPECT_EQ(idsOf(mounts.catalogueItems(player)), Ids{each.mount});
    }

    standAt(MapType::map1, 5, 40);
    // The kingdom's single raft is the stored piece itself, unlike the basic raft below.
    EXPECT_EQ(port.catalogueItems(player)[0], port.raftB);
    standAt(MapType::map2, 10, 10);
    auto first = port.catalogueItems(player);
    auto second = port.catalogueItems(player);
    EXPECT_NE(first[0], second[0]);   // the basic raft is made anew
    EXPECT_EQ(first[3], port.fishingRod);
    // The rod is last in the flat list but leads here, because groups follow the order of the
    // categories and not of the listing.
    EXPECT_EQ(groupIds(port, false), (std::vector<Ids>{{"fishingRod"}, {"raft", "raftB", "raftC"}}));
}

TEST_F(ItemCataloguesTest, theMarketSellsTheKingdomsGoodsCommoditiesAndUnreadScrolls)
{
    Ids commodities;
    // Numeric order, so commodity10 comes after commodity9 and not after commodity1 as a sort by
    // text would have it.
    for (int index = 1; index <= 10; ++index) commodities.push_back("commodity" + std::to_string(index));
    // Builds the expected list in the market's order: local goods, then the ten commodities, which
    // are sold everywhere, then scrolls. The goods are taken by value so that they can be extended
    // and returned.
    auto with = [&](Ids goods, const Ids& scrolls) {
        goods.insert(goods.end(), commodities.begin(), commodities.end());
        goods.insert(goods.end(), scrolls.begin(), scrolls.end());
        return goods;
    };

    BuyableItems market;
    standAt(MapType::map1, 6, 6);
    EXPECT_EQ(idsOf(market.catalogueItems(player)), with({"mirror", "berry"}, {"story3"}));

    standAt(MapType::map1, 5, 40);
    EXPECT_EQ(idsOf(market.catalogueItems(player)), with({"gatheringCart", "meat", "metal"}, {"story16", "story18"}));
    own(std::make_shared<StoryItem>(StoryItemType::story16, 1));
    // An owned scroll disappears from the plain listing, with no flag for hiding owned kinds
    // involved. The other goods stay as they were.
    EXPECT_EQ(idsOf(market.catalogueItems(player)), with({"gatheringCart", "meat", "metal"}, {"story18"}));

    standAt(MapType::map2, 40, 30);
    EXPECT_EQ(idsOf(market.catalogueItems(player)), with({"sushi", "obsidian"}, {}));

    standAt(MapType::mapInfinite, 3, 3);
    auto infinite = market.catalogueItems(player);
    // The generated realm has a fixed set of goods and no scrolls.
    EXPECT_EQ(idsOf(infinite), with({"cactusFruit", "aloeVeraJuice", "sushi", "meat", "berry", "water"}, {}));
    // The first entry is a different object at the second call, so callers cannot hold on to it as
    // the market's own piece.
    EXPECT_NE(infinite[0], market.catalogueItems(player)[0]);
}

}
