// The player's inventory: adding with stacking, removing with re-equipping, counts,
// potions, rings, the one-time splits of stacked equipment, and its saved form.
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/ItemsFixture.hpp"
#include "kit/Log.hpp"
#include "kit/UserDefaults.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tarnix {
namespace {

class PlayerInventoryTest : public ItemsFixture {
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT left the test early, so a captured console never carries over
        // into the next test.
        kit::Console::stopCapture();
        ItemsFixture::TearDown();
    }

    // Returns the object it made, which is the stored entry only if nothing was joined. When a
    // stack of the kind is already owned, addItem adds to that stack, and the returned object is
    // not in the inventory.
    template <class Kind, class Type>
    std::shared_ptr<Kind> add(Type type, std::int64_t count = 1)
    {
        auto item = std::make_shared<Kind>(type, count);
        inventory.addItem(item, count);
        return item;
    }

    std::shared_ptr<WeaponItem> addWeapon(WeaponItemType type, bool equipped = false)
    {
        auto weapon = add<WeaponItem>(type);
        // Set by hand after adding, because addItem leaves a weapon unequipped. Nothing else is
        // unequipped by this, so a test can set up whatever state it needs.
        weapon->isEquipped = equipped;
        return weapon;
    }

    // Goes past addItem, which would join a second stack of the type to the first. An expiry of 0
    // means ready to drink, a future time means active, and a past time means used up.
    std::shared_ptr<PotionItem> addPotion(PotionItemType type, double expiry, std::int64_t count = 1)
    {
        auto potion = std::make_shared<PotionItem>(type, count);
        potion->potionExpiry = expiry;
        inventory.items.push_back(potion);      // two stacks of a type only come from old saves
        return potion;
    }

    static double now() { return kit::Date::now().secondsSince1970; }

    static std::size_t ticketRecords()
    {
        auto keys = kit::UserDefaults::standard().keys();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The rest of the key is left open, and the tests count records without knowing it.
        return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [](const std::string& key) {
            return key.rfind("EventKeyPurchasedForEpoch", 0) == 0;
        }));
    }

    static std::size_t errorLines()
    {
        auto lines = kit::Console::captured();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            // The marker may stand anywhere in the line, so other output before it does no harm.
            // The count runs from the start of the capture, so it adds up over all calls in a
            // test.
            return line.find("!!! KJD: ") != std::string::npos;
        }));
    }

    PlayerInventory inventory;
};

}

TEST_F(PlayerInventoryTest, stackableItemsJoinTheOwnedEntryAndOthersAreStoredThemselves)
{
    auto berries = add<FoodItem>(FoodItemType::berry, 3);
    auto more = std::make_shared<FoodItem>(FoodItemType::berry, 1);
    // The amount comes from the argument and not from the item, which was made with 1: 3 + 5 gives
    // 8.
    inventory.addItem(more, 5);
    ASSERT_EQ(inventory.items.size(), 1u);
    EXPECT_EQ(inventory.items[0], berries);
    EXPECT_EQ(berries->count(), 8);

    auto wood = std::make_shared<ResourceItem>(ResourceItemType::wood, 1);
    inventory.addItem(wood, 4);
    ASSERT_EQ(inventory.items.size(), 2u);
    EXPECT_EQ(inventory.items.back(), wood);
    // On a newly stored item the argument replaces the count: made with 1 and added as 4, it ends
    // at 4 and not 5.
    EXPECT_EQ(wood->count(), 4);

    // Weapons do not stack, so this entry keeps a count of 3 and the next sword gets its own
    // entry. Berries, wood and the two sword entries make four.
    auto swords = std::make_shared<WeaponItem>(WeaponItemType::sword, 1);
    inventory.addItem(swords, 3);
    EXPECT_EQ(inventory.items.back(), swords);
    EXPECT_EQ(swords->count(), 3);
    add<WeaponItem>(WeaponItemType::sword);
    EXPECT_EQ(inventory.items.size(), 4u);
    EXPECT_FALSE(swords->isEquipped);      // adding never equips
}

TEST_F(PlayerInventoryTest, aCountOfZeroAddsNothingButATicketStillAdmitsThePlayer)
{
    add<FoodItem>(FoodItemType::berry, 0);
    EXPECT_TRUE(inventory.items.empty());
    EXPECT_EQ(ticketRecords(), 0u);

    // For a ticket the admission record is written even when the count is 0, though no item is
    // stored.
    add<SpecialItem>(SpecialItemType::eventTicket, 0);
    EXPECT_TRUE(inventory.items.empty());
    EXPECT_EQ(ticketRecords(), 1u);

    add<SpecialItem>(SpecialItemType::eventTicket, 2);
    EXPECT_EQ(inventory.ownedCount(SpecialItem(SpecialItemType::eventTicket, 1)), 2);
}

TEST_F(PlayerInventoryTest, negativeCountsChangeNothingAndAreLogged)
{
    kit::Console::startCapture();
    auto berries = add<FoodItem>(FoodItemType::berry, 3);
    inventory.addItem(std::make_shared<FoodItem>(FoodItemType::berry, 1), -2);
    inventory.addItem(std::make_shared<FoodItem>(FoodItemType::meat, 1), -2);
    // Unlike a count of 0, a negative count stops the ticket before its record is written.
    add<SpecialItem>(SpecialItemType::eventTicket, -1);
    EXPECT_FALSE(inventory.removeItem(berries, -2));
    ASSERT_EQ(inventory.items.size(), 1u);
    EXPECT_EQ(berries->count(), 3);
    EXPECT_EQ(ticketRecords(), 0u);
    // One line for each refused call: the owned stack, the kind not owned, the ticket and the
    // removal.
    EXPECT_EQ(errorLines(), 4u);
}

TEST_F(PlayerInventoryTest, removingStackableItems)
{
    EXPECT_FALSE(inventory.removeItem(std::make_shared<FoodItem>(FoodItemType::berry, 1), 1));

    auto stones = add<ResourceItem>(ResourceItemType::stone, 4);
    // Removing 0 reports false, the same answer as for an item that is not owned.
    EXPECT_FALSE(inventory.removeItem(stones, 0));
    EXPECT_EQ(stones->count(), 4);
    // A stackable item is found by its itemId, so a separate object serves to name it: 4 - 3
    // leaves 1.
    EXPECT_TRUE(inventory.removeItem(std::make_shared<ResourceItem>(ResourceItemType::stone, 1), 3));
    EXPECT_EQ(stones->count(), 1);
    // Asking for 10 when 1 is left takes what there is, drops the entry and still returns true.
    // The result therefore does not promise that the full amount was there; a caller who needs
    // that must check ownedCount first.
    EXPECT_TRUE(inventory.removeItem(stones, 10));
    EXPECT_TRUE(inventory.items.empty());
    EXPECT_FALSE(inventory.removeItem(stones, 1));
}

TEST_F(PlayerInventoryTest, onlyStandardQualityPassesOverBetterEntries)
{
    auto fine = add<ResourceItem>(ResourceItemType::metal, 5);
    fine->quality = 120;
    auto metal = ResourceItem(ResourceItemType::metal, 1);
    // With the last argument true, an entry of quality 120 does not count, so the call finds
    // nothing and leaves the 5 alone.
    EXPECT_FALSE(inventory.removeItem(std::make_shared<ResourceItem>(metal), 2, true));
    EXPECT_EQ(fine->count(), 5);

    // A second stack of one itemId comes only from old saves; every matching stack pays.
    auto plain = std::make_shared<ResourceItem>(ResourceItemType::metal, 3);
    inventory.items.push_back(plain);
    // Only the standard stack pays here: 3 - 2 leaves 1.
    EXPECT_TRUE(inventory.removeItem(std::make_shared<ResourceItem>(metal), 2, true));
    EXPECT_EQ(plain->count(), 1);
    EXPECT_EQ(fine->count(), 5);
    // Without the restriction both stacks pay the full amount, so a single call for 1 takes two
    // metals in all. The plain stack goes from 1 to 0 and is dropped, and the fine one goes from 5
    // to 4.
    EXPECT_TRUE(inventory.removeItem(std::make_shared<ResourceItem>(metal), 1, false));
    EXPECT_EQ(fine->count(), 4);
    EXPECT_EQ(inventory.items.size(), 1u);
}

TEST_F(PlayerInventoryTest, aPieceIsRemovedOnlyByItsOwnUniqueId)
{
    auto shield = add<ArmourItem>(ArmourItemType::shieldB);
    auto other = std::make_shared<ArmourItem>(ArmourItemType::shieldB, 1);
    // The kind matches but the identity does not, so an equal looking shield cannot be used to
    // remove the owned one.
    EXPECT_FALSE(inventory.removeItem(other, 1));
    EXPECT_EQ(inventory.items.size(), 1u);
    auto second = add<ArmourItem>(ArmourItemType::shieldB);
    EXPECT_TRUE(inventory.removeItem(shield, 5));       // one piece, whatever the count
    ASSERT_EQ(inventory.items.size(), 1u);
    EXPECT_EQ(inventory.items[0], second);
}

TEST_F(PlayerInventoryTest, removingAWeaponEquipsTheBestLeftOfItsKind)
{
    auto hammer = addWeapon(WeaponItemType::hammer, true);
    auto best = addWeapon(WeaponItemType::swordC);
    auto spare = addWeapon(WeaponItemType::sword);
    auto bow = addWeapon(WeaponItemType::bowB, true);
    // The removed sword was not equipped, yet the choice is made again: swordC takes over from the
    // hammer, which is still owned. Any removal of a weapon can therefore change what the player
    // has equipped within that kind.
    EXPECT_TRUE(inventory.removeItem(spare, 1));
    EXPECT_FALSE(hammer->isEquipped);
    EXPECT_TRUE(best->isEquipped);
    EXPECT_TRUE(bow->isEquipped);               // bows are another kind

    EXPECT_TRUE(inventory.removeItem(bow, 1));
    EXPECT_TRUE(best->isEquipped);              // melee weapons stay as they were
    EXPECT_FALSE(hammer->isEquipped);
    // Passing true asks for bows. The only one is gone, so the answer is null and no melee weapon
    // stands in for it.
    EXPECT_EQ(inventory.bestWeapon(true), nullptr);
}

TEST_F(PlayerInventoryTest, ownedCountIsTheStackOrTheNumberOfPieces)
{
    EXPECT_EQ(inventory.ownedCount(FoodItem(FoodItemType::water, 1)), 0);
    add<FoodItem>(FoodItemType::water, 7);
    add<ClothingItem>(ClothingItemType::cloak);
    add<ClothingItem>(ClothingItemType::cloak);
    EXPECT_EQ(inventory.ownedCount(FoodItem(FoodItemType::water, 1)), 7);
    // Cloaks do not stack, so each entry counts as one. The match is on the exact itemId, which is
    // why cloakB stays at 0 in the next check.
    EXPECT_EQ(inventory.ownedCount(ClothingItem(ClothingItemType::cloak, 1)), 2);
    EXPECT_EQ(inventory.ownedCount(ClothingItem(ClothingItemType::cloakB, 1)), 0);
}

TEST_F(PlayerInventoryTest, potionOfTypePrefersActiveThenReadyThenUsedUp)
{
    EXPECT_EQ(inventory.potionOfType(PotionItemType::potion1), nullptr);
    // The expiry of 0 makes this one ready. The potion2 added next is active but of another type,
    // so it must not be preferred.
    auto ready = addPotion(PotionItemType::potion1, 0);
    addPotion(PotionItemType::potion2, now() + 3600);
    EXPECT_EQ(inventory.potionOfType(PotionItemType::potion1), ready);
    auto active = addPotion(PotionItemType::potion1, now() + 3600);
    EXPECT_EQ(inventory.potionOfType(PotionItemType::potion1), active);

    // The ready stack was added first, so it is the front entry. Erasing it leaves the potion that
    // runs for 3600 seconds, and moving on 3601 makes it used up. It is still returned, as the
    // last resort, so a non-null result does not mean that the potion can be drunk.
    inventory.items.erase(inventory.items.begin());     // only the drunk one is left
    advance(3601);
    EXPECT_EQ(inventory.potionOfType(PotionItemType::potion1), active);
}

TEST_F(PlayerInventoryTest, usedUpPotionsGoBackToReadyWithOneFewer)
{
    auto stack = addPotion(PotionItemType::potion1, now() + 10, 3);
    auto single = addPotion(PotionItemType::potion2, now() + 10, 1);
    auto untouched = addPotion(PotionItemType::potion3, 0, 2);
    auto stillActive = addPotion(PotionItemType::potion1, now() + 100);    // shares potion1's id
    // Nothing has run out yet, so this first call must leave the stack of 3 as it is.
    inventory.removeExpiredPotions();
    EXPECT_EQ(stack->count(), 3);

    advance(11);
    // Eleven seconds on, the two potions with 10 seconds have run out. The stack goes from 3 to 2
    // and its expiry returns to 0, so the rest can be drunk again, while the single one leaves the
    // list. Potion3 keeps both because an expiry of 0 means not yet drunk, not long expired.
    inventory.removeExpiredPotions();
    EXPECT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->potionExpiry, 0);
    EXPECT_EQ(std::count(inventory.items.begin(), inventory.items.end(), single), 0);
    EXPECT_EQ(untouched->count(), 2);
    // The test still holds this object, so its count can be read here whether or not the inventory
    // keeps the entry.
    EXPECT_EQ(stillActive->count(), 0);         // the removal rule takes one from every stack of the id
}

TEST_F(PlayerInventoryTest, bestChargedEnchantmentTakesTheFirstOfTheMostPowerful)
{
    // Changing the ring after adding it works because rings do not stack, so the object that was
    // added is the one stored.
    auto ring = [&](EnchantmentItemType type, std::int64_t power, std::int64_t charges) {
        auto made = add<EnchantmentItem>(type);
        made->power = power;
        made->charges = charges;
        return made;
    };
    EXPECT_EQ(inventory.bestChargedEnchantment(EnchantmentItemType::enchant2), nullptr);
    // The strongest ring of the type has no charges and is passed over. The next two tie at power
    // 30, and the earlier one wins although it has 1 charge against 50. The ring of power 90 is of
    // another type and does not compete.
    ring(EnchantmentItemType::enchant2, 40, 0);
    auto first = ring(EnchantmentItemType::enchant2, 30, 1);
    ring(EnchantmentItemType::enchant2, 30, 50);
    ring(EnchantmentItemType::enchant1, 90, 100);
    EXPECT_EQ(inventory.bestChargedEnchantment(EnchantmentItemType::enchant2), first);
}

TEST_F(PlayerInventoryTest, battleFoodAndOwnershipQuestions)
{
    // The food is kept as an index, and water's is 0. Zero is therefore a real choice and must not
    // be read as nothing chosen.
    inventory.setBattleFood(FoodItemType::water);
    EXPECT_EQ(inventory.battleFoodIndex, 0);
    inventory.setBattleFood(FoodItemType::superFood6);
    EXPECT_EQ(inventory.battleFoodIndex, 13);

    EXPECT_FALSE(inventory.ownsPickaxe());
    EXPECT_FALSE(inventory.ownsBoots());
    // The B kinds alone are enough, so the questions do not depend on owning the basic pickaxe or
    // boots.
    add<UtilityItem>(UtilityItemType::pickaxeB);
    add<ClothingItem>(ClothingItemType::bootsB);
    EXPECT_TRUE(inventory.ownsPickaxe());
    EXPECT_TRUE(inventory.ownsBoots());
}

TEST_F(PlayerInventoryTest, anEntryIsOwnedWhateverItsCountAndANullEntryOwnsNothing)
{
    // Each lookup below has to step over the null entry without reading it.
    inventory.items.push_back(nullptr);     // the game never makes one; only a direct write could
    EXPECT_FALSE(inventory.ownsItem("berry"));
    EXPECT_FALSE(inventory.ownsItemOfFamily(ItemFamily::food));
    EXPECT_EQ(inventory.equippedWeapon(false), nullptr);
    EXPECT_EQ(inventory.bestCloak(), nullptr);

    // Owning means that an entry is there, whatever it holds. With a count of 0, ownsItem says yes
    // while ownedCount says 0, so only the second tells whether there is something to spend.
    auto berries = std::make_shared<FoodItem>(FoodItemType::berry, 0);   // a damaged save's empty stack
    inventory.items.push_back(berries);
    EXPECT_EQ(inventory.firstOwnedItem("berry"), berries);
    EXPECT_TRUE(inventory.ownsItem("berry"));
    EXPECT_TRUE(inventory.ownsItemOfFamily(ItemFamily::food));
    EXPECT_FALSE(inventory.ownsItemOfFamily(ItemFamily::resources));
    EXPECT_EQ(inventory.ownedCount(*berries), 0);
}

TEST_F(PlayerInventoryTest, theWeaponSplitMakesSinglePiecesOfStandardQuality)
{
    auto stacked = add<WeaponItem>(WeaponItemType::swordB, 3);
    stacked->quality = 130;
    stacked->isEquipped = true;
    stacked->isLocked = true;
    auto single = add<WeaponItem>(WeaponItemType::bow, 1);
    auto rings = add<EnchantmentItem>(EnchantmentItemType::enchant1, 2);
    auto shields = add<ArmourItem>(ArmourItemType::shield, 2);

    inventory.migrateStackedWeapons();
    // Four entries lose the stack of 3 and gain three pieces: 4 - 1 + 3 = 6. The pieces go to the
    // end, so the untouched entries move up and keep their order. Code that held an index across
    // the split would point at another item.
    ASSERT_EQ(inventory.items.size(), 6u);
    EXPECT_EQ(inventory.items[0], single);
    EXPECT_EQ(inventory.items[1], rings);       // rings are never split
    EXPECT_EQ(inventory.items[2], shields);     // nor armour by the weapon split
    std::set<std::string> ids;
    for (std::size_t index = 3; index < 6; ++index) {
        auto piece = std::dynamic_pointer_cast<WeaponItem>(inventory.items[index]);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->weaponItemType(), WeaponItemType::swordB);
        EXPECT_EQ(piece->itemId, "swordB");
        EXPECT_EQ(piece->count(), 1);
        // Quality goes from 130 back to 100 and the equipped mark is cleared, but the lock carries
        // over to each piece.
        EXPECT_EQ(piece->quality, 100);
        EXPECT_FALSE(piece->isEquipped);
        EXPECT_TRUE(piece->isLocked);
        ids.insert(piece->uniqueItemId);
    }
    // A set drops repeats, so three entries prove three different ids. None is the old stack's id,
    // so anything that still refers to that id finds no piece.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(stacked->uniqueItemId), 0u);
}

TEST_F(PlayerInventoryTest, eachSplitRunsOncePerDeviceOnItsOwnKind)
{
    add<ArmourItem>(ArmourItemType::shieldC, 2);
    add<ClothingItem>(ClothingItemType::cloak, 3);
    inventory.migrateStackedArmour();
    // The two shields become two entries beside the cloak stack still in one piece, making 3. The
    // clothing split then trades that stack for three cloaks, making 5.
    EXPECT_EQ(inventory.items.size(), 3u);
    inventory.migrateStackedClothing();
    EXPECT_EQ(inventory.items.size(), 5u);
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("stackedArmourMigrationComplete1"));
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("stackedClothingMigrationComplete1"));
    // The armour and clothing splits leave the weapon flag unset, so the weapon split can still
    // run on this device.
    EXPECT_FALSE(kit::UserDefaults::standard().hasValue("stackedWeaponsMigrationComplete"));

    // Another saved game loaded later keeps its stacks: the flags belong to the device.
    PlayerInventory later;
    later.addItem(std::make_shared<ArmourItem>(ArmourItemType::shieldC, 1), 2);
    later.addItem(std::make_shared<ClothingItem>(ClothingItemType::cloak, 1), 2);
    later.migrateStackedArmour();
    later.migrateStackedClothing();
    // Both flags were set by the first inventory, so the calls return with the two stacks unsplit.
    EXPECT_EQ(later.items.size(), 2u);
}

TEST_F(PlayerInventoryTest, aDamagedHugeStackSplitsIntoABoundedNumberOfPieces)
{
    kit::Console::startCapture();
    // A count of 2^60 could never be split one piece at a time. The split stops at 1000 pieces and
    // logs one error, so the rest of the count is given up.
    add<WeaponItem>(WeaponItemType::bowC, std::int64_t{1} << 60);
    // Calls the split itself and not the migration that guards it with the device flag.
    inventory.splitStackedWeapons();
    EXPECT_EQ(inventory.items.size(), 1000u);
    EXPECT_EQ(errorLines(), 1u);
}

// The saved form.

TEST_F(PlayerInventoryTest, savedInventoryComesBackWithEveryKindTrackedItemAndBattleFood)
{
    auto sword = addWeapon(WeaponItemType::swordD, true);
    sword->quality = 125;
    add<FoodItem>(FoodItemType::sushi, 12);
    // The half second shows that the expiry is saved as a fraction and not cut to whole seconds.
    auto potion = addPotion(PotionItemType::potion3, 1234.5);
    inventory.trackedItem = std::make_shared<UtilityItem>(UtilityItemType::gatheringCart, 1);
    inventory.setBattleFood(FoodItemType::water);

    auto decoded = testsupport::roundTrip<PlayerInventory>(inventory);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->items.size(), 3u);
    auto decodedSword = std::dynamic_pointer_cast<WeaponItem>(decoded->items[0]);
    ASSERT_TRUE(decodedSword);
    EXPECT_EQ(decodedSword->uniqueItemId, sword->uniqueItemId);
    EXPECT_TRUE(decodedSword->isEquipped);
    EXPECT_EQ(decodedSword->quality, 125);
    EXPECT_EQ(decoded->items[1]->count(), 12);
    auto decodedPotion = std::dynamic_pointer_cast<PotionItem>(decoded->items[2]);
    ASSERT_TRUE(decodedPotion);
    EXPECT_EQ(decodedPotion->potionExpiry, 1234.5);
    ASSERT_TRUE(decoded->trackedItem);
    EXPECT_EQ(decoded->trackedItem->itemId, "gatheringCart");
    // Index 0 has to be written out as a value. Skipping it as if it were empty would lose the
    // choice of water.
    EXPECT_EQ(decoded->battleFoodIndex, 0);     // water, not "none"
}

TEST_F(PlayerInventoryTest, anEmptyInventorySavesOnlyItsItemList)
{
    auto bytes = kit::KeyedArchiver::archivedData(inventory);
    ASSERT_TRUE(bytes);
    // Key and class names stand in the archive as plain text, so searching the bytes shows which
    // keys were written.
    std::string text(bytes->begin(), bytes->end());
    EXPECT_NE(text.find("tarnix.PlayerInventory"), std::string::npos);
    EXPECT_NE(text.find(PlayerInventory::playerInventoryItemsKey), std::string::npos);
    EXPECT_EQ(text.find(PlayerInventory::playerInventoryTrackedItemKey), std::string::npos);
    // Unset values are left out altogether, not saved as placeholders; decoding reads the missing
    // key as no battle food, which differs from index 0.
    EXPECT_EQ(text.find(PlayerInventory::playerInventoryBattleFoodIndexKey), std::string::npos);

    auto decoded = testsupport::roundTrip<PlayerInventory>(inventory);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->items.empty());
    EXPECT_EQ(decoded->trackedItem, nullptr);
    EXPECT_EQ(decoded->battleFoodIndex, std::nullopt);
}

TEST_F(PlayerInventoryTest, damagedSavesLoadWithTheUnreadablePartsLeftEmpty)
{
    using testsupport::ForgedObject;
    kit::Console::startCapture();
    auto berries = std::make_shared<FoodItem>(FoodItemType::berry, 4);
    // An object whose class name is not registered, so it can be written but not read back.
    auto stranger = std::make_shared<ForgedObject>("tarnix.Stranger", [](kit::KeyedArchiver&) {});
    // This save has no item list at all. That reads as an empty inventory without an error, and
    // the other two values still load.
    auto decoded = testsupport::decodeForged<PlayerInventory>("tarnix.PlayerInventory", [&](kit::KeyedArchiver& coder) {
        coder.encodeObject(berries, PlayerInventory::playerInventoryTrackedItemKey);
        coder.encodeInteger(2, PlayerInventory::playerInventoryBattleFoodIndexKey);
    });
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->items.empty());
    ASSERT_TRUE(decoded->trackedItem);
    EXPECT_EQ(decoded->trackedItem->count(), 4);
    EXPECT_EQ(decoded->battleFoodIndex, 2);
    EXPECT_EQ(errorLines(), 0u);

    // The first save mixes a good item with an unknown one, and the whole list is lost, berries
    // included. Its tracked item and its text in place of a number come back empty as well. The
    // other two store a number and a text where the list belongs. Loading still succeeds in each
    // case, so a damaged part never costs the player the whole inventory object.
    for (const auto& writer : std::vector<ForgedObject::Writer>{
             [&](kit::KeyedArchiver& coder) {
                 coder.encodeObjects(std::vector<std::shared_ptr<const kit::Coding>>{berries, stranger},
                                     PlayerInventory::playerInventoryItemsKey);
                 coder.encodeObject(stranger, PlayerInventory::playerInventoryTrackedItemKey);
                 coder.encodeString("water", PlayerInventory::playerInventoryBattleFoodIndexKey);
             },
             [](kit::KeyedArchiver& coder) { coder.encodeInteger(7, PlayerInventory::playerInventoryItemsKey); },
             [](kit::KeyedArchiver& coder) { coder.encodeString("x", PlayerInventory::playerInventoryItemsKey); },
         }) {
        auto damaged = testsupport::decodeForged<PlayerInventory>("tarnix.PlayerInventory", writer);
        ASSERT_TRUE(damaged);
        EXPECT_TRUE(damaged->items.empty());
        EXPECT_EQ(damaged->trackedItem, nullptr);
        EXPECT_EQ(damaged->battleFoodIndex, std::nullopt);
    }
    // The capture has run since before the first save, which logged nothing, so the three damaged
    // saves account for all three lines.
    EXPECT_EQ(errorLines(), 3u);
}

}
