#pragma once
// Everything the player owns. Entries join and leave only through addItem, removeItem,
// the clearing of used-up potions and the one-time splits of stacked equipment; pages may
// change fields inside entries (a potion's expiry, a ring's charges, a weapon's
// isEquipped). `items` is in order of acquisition, and every ordering below is stable, so
// entries a rule does not tell apart keep that order. Whether the player owns something is
// asked here and nowhere else; an entry counts whatever its count, and a null entry (the
// game never makes one) owns nothing.
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/Item.hpp"
#include "items/ItemFamily.hpp"
#include "items/PotionItem.hpp"
#include "items/WeaponGroup.hpp"
#include "kit/KeyedArchiver.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

class ArmourItem;
class ClothingItem;
class WeaponItem;

class PlayerInventory final : public kit::Coding {
public:
    PlayerInventory() = default;                   // empty: no items, nothing tracked, no battle food
    // A missing or unreadable item list gives no items; a list play cannot make (longer
    // than maximumSavedEntries, or naming one object twice) refuses the inventory.
    static std::shared_ptr<PlayerInventory> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerInventory"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Adds `count` of the item. A stackable item already owned joins the owned entry and
    // the object handed in is dropped; anything else is stored itself with its count set.
    // Adding an event ticket admits the player to the current or next event, even with a
    // count of 0. A negative count is refused and logged.
    void addItem(const std::shared_ptr<Item>& item, std::int64_t count);
    // Removes `count` from every matching stackable entry, or the one non-stackable entry
    // with the item's uniqueItemId; removing a weapon re-equips the best of its kind.
    // With onlyStandardQuality only entries of quality 100 match. Answers whether anything
    // changed; a count of 0 or below changes nothing (below 0 is logged).
    bool removeItem(std::shared_ptr<const Item> item, std::int64_t count, bool onlyStandardQuality = false);
    // The count of the owned stack, or the number of owned pieces of a non-stackable kind.
    std::int64_t ownedCount(const Item& item) const;

    // Used-up potions go back to ready to drink, one potion fewer.
    void removeExpiredPotions();
    // The active potion of the type, else one ready to drink, else a used-up one.
    std::shared_ptr<PotionItem> potionOfType(PotionItemType type) const;
    // The ring of the type with charges left and the highest power.
    std::shared_ptr<EnchantmentItem> bestChargedEnchantment(EnchantmentItemType type) const;
    void setBattleFood(FoodItemType type);
    // The food kind at battleFoodIndex; none when no food was chosen or when the saved index
    // names no food kind.
    std::optional<FoodItemType> battleFood() const;
    // The first entry with the itemId; null for none.
    std::shared_ptr<Item> firstOwnedItem(std::string_view itemId) const;
    bool ownsItem(std::string_view itemId) const;
    bool ownsItemOfFamily(ItemFamily family) const;
    bool ownsPickaxe() const;
    bool ownsBoots() const;
    bool ownsRaft() const;

    // Owned items of one family: equipped first, then by sortOrder, then higher quality.
    std::vector<std::shared_ptr<Item>> itemsOfFamily(ItemFamily family) const;
    // itemsOfFamily for each family in case order, leaving out the excluded and the empty.
    std::vector<std::vector<std::shared_ptr<Item>>> itemsSplitByFamily(
        const std::vector<ItemFamily>& excludedFamilies) const;
    // The weapon of the group with the highest attack bonus; the earlier one on a tie.
    std::shared_ptr<WeaponItem> bestWeaponOfGroup(WeaponGroup group) const;
    // The best bow, or the best of the best sword, war hammer and staff (attack bonus, then
    // quality, then that group order).
    std::shared_ptr<WeaponItem> bestWeapon(bool ranged) const;
    // The shield with the highest defence value; the earlier one on a tie.
    std::shared_ptr<ArmourItem> bestArmour() const;
    // The first equipped bow, or the first equipped weapon that is not a bow (one without a
    // type counts as a melee weapon).
    std::shared_ptr<WeaponItem> equippedWeapon(bool ranged) const;
    // The clothing with the highest stealth value, the earlier one on a tie; none when
    // nothing owned gives stealth (boots give none).
    std::shared_ptr<ClothingItem> bestCloak() const;

    // Once per device each, in this order at the first load of the action page: turns
    // stacked entries of weapons, armour and clothing left by older saves into single
    // pieces. The flags live in the settings store, not in the saved game.
    void migrateStackedWeapons();
    void migrateStackedArmour();
    void migrateStackedClothing();
    void splitStackedWeapons();
    void splitStackedArmour();
    void splitStackedClothing();

    std::vector<std::shared_ptr<Item>> items;
    std::shared_ptr<Item> trackedItem;              // the catalogue item the player follows
    std::optional<std::int64_t> battleFoodIndex;    // a position among FoodItemType's cases

    // Only a bound on what a hostile save can make the game hold: every weapon, shield, cloak
    // and ring a player keeps is an entry of its own, so a long game keeps many thousands.
    static constexpr std::size_t maximumSavedEntries = 100000;
    static constexpr const char* playerInventoryItemsKey = "playerInventoryItemsKey";
    static constexpr const char* playerInventoryTrackedItemKey = "playerInventoryTrackedItemKey";
    static constexpr const char* playerInventoryBattleFoodIndexKey = "playerInventoryBattleFoodIndexKey";
    static constexpr const char* stackedWeaponsMigrationKey = "stackedWeaponsMigrationComplete";
    static constexpr const char* stackedArmourMigrationKey = "stackedArmourMigrationComplete1";
    static constexpr const char* stackedClothesMigrationKey = "stackedClothingMigrationComplete1";
};

// The weapon group of a weapon; one without a type counts as a sword.
WeaponGroup weaponGroup(const WeaponItem& weapon);
// Highest attack bonus first, stable.
void sortWeaponsByAttackBonus(std::vector<std::shared_ptr<WeaponItem>>& weapons);
// Highest power first, stable.
void sortEnchantmentsByPower(std::vector<std::shared_ptr<EnchantmentItem>>& enchantments);

}
