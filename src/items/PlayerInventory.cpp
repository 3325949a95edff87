#include "items/PlayerInventory.hpp"

#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Date.hpp"
#include "core/EventFacade.hpp"
#include "core/Logger.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tarnix {
namespace {

// A stacked piece of equipment from a damaged save could claim billions of pieces; the
// split makes no more than this many, so loading such a save cannot exhaust memory.
constexpr std::int64_t maximumSplitPieces = 1000;

double secondsNow()
{
    return kit::Date::now().secondsSince1970;
}

// The first entry that answers the test, skipping null entries; null for none.
template <class Test>
std::shared_ptr<Item> firstEntry(const std::vector<std::shared_ptr<Item>>& items, Test test)
{
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry && test(*entry); });
    return found == items.end() ? nullptr : *found;
}

bool hasAnyItemId(const std::vector<std::shared_ptr<Item>>& items, std::initializer_list<std::string_view> ids)
{
    return firstEntry(items, [&](const Item& entry) {
        return std::find(ids.begin(), ids.end(), entry.itemId) != ids.end();
    }) != nullptr;
}

// The entries of one kind, in list order. The kinds are final classes, so an entry is of
// the kind exactly when its type is: comparing types costs a fraction of a cast, and the
// action page asks for the weapons four times on every refresh.
template <class Kind>
std::vector<std::shared_ptr<Kind>> entriesOfKind(const std::vector<std::shared_ptr<Item>>& items)
{
    static_assert(std::is_final_v<Kind>);
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& entry : items) {
        if (!entry) continue;
        const Item& item = *entry;
        if (typeid(item) == typeid(Kind)) found.emplace_back(entry, static_cast<Kind*>(entry.get()));
    }
    return found;
}

bool isEventTicket(const Item& item)
{
    auto special = dynamic_cast<const SpecialItem*>(&item);
    return special && special->specialItemType() == SpecialItemType::eventTicket;
}

// Every stacked entry of the kind becomes that many single pieces of quality 100, appended
// at the end in the order made. Entries without a type cannot be rebuilt and stay.
template <class Kind, class Type>
void splitStacked(std::vector<std::shared_ptr<Item>>& items, std::optional<Type> (Kind::*typeOf)() const)
{
    std::vector<std::shared_ptr<Item>> stacked;
    std::vector<std::shared_ptr<Item>> pieces;
    for (const auto& entry : items) {
        auto typed = std::dynamic_pointer_cast<Kind>(entry);
        if (!typed || typed->count() <= 1) continue;
        auto type = ((*typed).*typeOf)();
        if (!type) continue;
        if (typed->count() > maximumSplitPieces) {
            Logger::log("Too many stacked " + typed->itemId + " to split; keeping " +
                            std::to_string(maximumSplitPieces),
                        false);
        }
        auto count = std::min(typed->count(), maximumSplitPieces);
        for (std::int64_t piece = 0; piece < count; ++piece) {
            auto single = std::make_shared<Kind>(*type, 1);
            single->isLocked = typed->isLocked;
            pieces.push_back(std::move(single));
        }
        stacked.push_back(entry);
    }
    std::erase_if(items, [&](const auto& entry) {
        return std::find(stacked.begin(), stacked.end(), entry) != stacked.end();
    });
    items.insert(items.end(), pieces.begin(), pieces.end());
}

// Runs the split the first time on this device, then never again.
template <class Split>
void runOnce(const char* flag, Split split)
{
    if (UserDefaultsFacade::boolValue(flag, false)) return;
    split();
    UserDefaultsFacade::setBool(flag, true);
}

}

WeaponGroup weaponGroup(const WeaponItem& weapon)
{
    auto type = weapon.weaponItemType();
    if (!type) return WeaponGroup::sword;
    // The weapon types come in rows of four: bow, sword, war hammer, staff.
    switch (kit::casePosition(*type) % 4) {
    case 0: return WeaponGroup::bow;
    case 1: return WeaponGroup::sword;
    case 2: return WeaponGroup::hammer;
    default: return WeaponGroup::staff;
    }
}

void sortWeaponsByAttackBonus(std::vector<std::shared_ptr<WeaponItem>>& weapons)
{
    std::stable_sort(weapons.begin(), weapons.end(),
                     [](const auto& a, const auto& b) { return a->attackBonus() > b->attackBonus(); });
}

void sortEnchantmentsByPower(std::vector<std::shared_ptr<EnchantmentItem>>& enchantments)
{
    std::stable_sort(enchantments.begin(), enchantments.end(),
                     [](const auto& a, const auto& b) { return a->power > b->power; });
}

std::shared_ptr<PlayerInventory> PlayerInventory::decode(kit::KeyedUnarchiver& coder)
{
    // Play gives every entry its own object and never this many entries; a list that names
    // one object twice (one stack counted again by reference) or is far longer is refused,
    // so loading keeps the save aside and tells the player. The length is known unread.
    if (coder.storedCount(playerInventoryItemsKey) > maximumSavedEntries) {
        Logger::log("The saved inventory holds too many entries", false);
        return nullptr;
    }
    auto inventory = std::make_shared<PlayerInventory>();
    // As the platform's allowed-class check does, one entry that is not an item makes the
    // whole list unreadable; the player then starts with no items rather than a failed load.
    if (auto stored = coder.decodeObjects<Item>(playerInventoryItemsKey)) {
        std::unordered_set<const Item*> seen;
        for (const auto& item : *stored) {
            if (seen.insert(item.get()).second) continue;
            Logger::log("The saved inventory names one item twice", false);
            return nullptr;
        }
        inventory->items = std::move(*stored);
    } else if (coder.containsValue(playerInventoryItemsKey)) {
        Logger::log("The saved inventory list could not be read", false);
    }
    inventory->trackedItem = coder.decodeObject<Item>(playerInventoryTrackedItemKey);
    inventory->battleFoodIndex = coder.decodeNumber(playerInventoryBattleFoodIndexKey);
    return inventory;
}

void PlayerInventory::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeObjects(items, playerInventoryItemsKey);
    if (trackedItem) coder.encodeObject(trackedItem, playerInventoryTrackedItemKey);
    if (battleFoodIndex) coder.encodeInteger(*battleFoodIndex, playerInventoryBattleFoodIndexKey);
}

void PlayerInventory::addItem(const std::shared_ptr<Item>& item, std::int64_t count)
{
    assert(item);
    if (count < 0) {
        Logger::log("Refused to add " + std::to_string(count) + " of " + item->itemId, false);
        return;
    }
    // A ticket admits the player to the event even when none is counted in.
    if (isEventTicket(*item)) EventFacade().currentOrNextEvent(kit::Date::now()).markTicketPurchased();
    if (count == 0) return;

    if (item->isStackable()) {
        bool owned = false;
        for (const auto& entry : items) {
            if (entry->itemId != item->itemId) continue;
            entry->setCount(saturatingSum(entry->count(), count));
            owned = true;
        }
        if (owned) return;
    }
    item->setCount(count);
    items.push_back(item);
}

bool PlayerInventory::removeItem(std::shared_ptr<const Item> item, std::int64_t count, bool onlyStandardQuality)
{
    assert(item);
    if (count < 0) {
        Logger::log("Refused to remove " + std::to_string(count) + " of " + item->itemId, false);
        return false;
    }
    if (count == 0) return false;

    // Walking a snapshot from the end means a removal never shifts a position still to come.
    const auto snapshot = items;
    bool removed = false;
    for (auto position = snapshot.size(); position-- > 0;) {
        const auto& entry = snapshot[position];
        if (entry->itemId != item->itemId) continue;
        if (onlyStandardQuality && entry->quality != 100) continue;

        if (entry->isStackable()) {
            entry->setCount(saturatingSum(entry->count(), -count));
            if (entry->count() < 1) items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
            removed = true;
            continue;
        }
        if (entry->uniqueItemId != item->uniqueItemId) continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
        if (auto weapon = std::dynamic_pointer_cast<const WeaponItem>(item)) {
            // Whichever weapon went, the best one left of its kind is the one in hand.
            const bool ranged = weaponGroup(*weapon) == WeaponGroup::bow;
            for (const auto& owned : entriesOfKind<WeaponItem>(items)) {
                if ((weaponGroup(*owned) == WeaponGroup::bow) == ranged) owned->isEquipped = false;
            }
            if (auto best = bestWeapon(ranged)) best->isEquipped = true;
        }
        return true;
    }
    return removed;
}

std::int64_t PlayerInventory::ownedCount(const Item& item) const
{
    if (item.isStackable()) {
        auto entry = firstOwnedItem(item.itemId);
        return entry ? entry->count() : 0;
    }
    return std::count_if(items.begin(), items.end(),
                         [&](const auto& candidate) { return candidate && candidate->itemId == item.itemId; });
}

void PlayerInventory::removeExpiredPotions()
{
    for (const auto& potion : entriesOfKind<PotionItem>(items)) {
        if (!potion->hasWornOff(secondsNow())) continue;
        potion->potionExpiry = 0;
        removeItem(potion, 1, false);
    }
}

std::shared_ptr<PotionItem> PlayerInventory::potionOfType(PotionItemType type) const
{
    auto potions = entriesOfKind<PotionItem>(items);
    std::erase_if(potions, [&](const auto& potion) { return potion->potionItemType() != type; });
    auto isActive = [](const PotionItem& potion) { return potion.isActive(secondsNow()); };
    auto isReady = [](const PotionItem& potion) { return potion.isReadyToDrink(); };
    auto isUsedUp = [](const PotionItem& potion) { return potion.hasWornOff(secondsNow()); };
    for (const auto& pass : {+isActive, +isReady, +isUsedUp}) {
        for (const auto& potion : potions) {
            if (pass(*potion)) return potion;
        }
    }
    return nullptr;
}

std::shared_ptr<EnchantmentItem> PlayerInventory::bestChargedEnchantment(EnchantmentItemType type) const
{
    auto rings = entriesOfKind<EnchantmentItem>(items);
    std::erase_if(rings, [&](const auto& ring) { return ring->enchantmentItemType() != type || ring->charges < 1; });
    sortEnchantmentsByPower(rings);
    return rings.empty() ? nullptr : rings.front();
}

void PlayerInventory::setBattleFood(FoodItemType type)
{
    battleFoodIndex = static_cast<std::int64_t>(kit::casePosition(type));
}

std::optional<FoodItemType> PlayerInventory::battleFood() const
{
    const auto kinds = kit::allCases<FoodItemType>();
    if (!battleFoodIndex || *battleFoodIndex < 0 || static_cast<std::uint64_t>(*battleFoodIndex) >= kinds.size()) {
        return std::nullopt;
    }
    return kinds[static_cast<std::size_t>(*battleFoodIndex)];
}

std::shared_ptr<Item> PlayerInventory::firstOwnedItem(std::string_view itemId) const
{
    return firstEntry(items, [&](const Item& entry) { return entry.itemId == itemId; });
}

bool PlayerInventory::ownsItem(std::string_view itemId) const
{
    return firstOwnedItem(itemId) != nullptr;
}

bool PlayerInventory::ownsItemOfFamily(ItemFamily family) const
{
    return firstEntry(items, [&](const Item& entry) { return entry.family() == family; }) != nullptr;
}

bool PlayerInventory::ownsPickaxe() const
{
    return hasAnyItemId(items, {"pickaxe", "pickaxeB"});
}

bool PlayerInventory::ownsBoots() const
{
    return hasAnyItemId(items, {"boots", "bootsB"});
}

bool PlayerInventory::ownsRaft() const
{
    return hasAnyItemId(items, {"raft", "raftB", "raftC"});
}

std::vector<std::shared_ptr<Item>> PlayerInventory::itemsOfFamily(ItemFamily family) const
{
    auto split = itemsSplitByFamily({});
    for (auto& section : split)
        if (section.front()->family() == family) return std::move(section);
    return {};
}

std::vector<std::vector<std::shared_ptr<Item>>> PlayerInventory::itemsSplitByFamily(
    const std::vector<ItemFamily>& excludedFamilies) const
{
    // One pass puts each entry in its family, reading what it sorts by once: a few thousand
    // entries would otherwise be looked at once a family, and their sort keys at every
    // comparison. The order is: in use first, then the kind's place, then the better
    // quality, ties in order of acquisition. Entries share a few keys (every piece of one
    // kind and quality), so only the distinct keys are sorted and each entry is then put in
    // its key's place in one pass, which keeps the ties in order: linear in the entries.
    struct Key {
        bool isEquipped;
        float sortOrder;
        std::int64_t quality;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<float>()(key.sortOrder) ^ (std::hash<std::int64_t>()(key.quality) << 1) ^ (key.isEquipped ? 0x9e37 : 0);
        }
    };
    const auto families = kit::allCases<ItemFamily>();
    std::vector<std::vector<std::size_t>> byFamily(families.size());
    std::vector<std::uint32_t> keyOf(items.size());     // each entry's distinct key, numbered within its family
    std::vector<std::vector<Key>> keysByFamily(families.size());
    std::vector<std::unordered_map<Key, std::uint32_t, KeyHash>> numbering(families.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& entry = *items[index];
        const auto family = kit::casePosition(entry.family());
        // + 0.0f folds a negative zero into the zero it equals.
        const Key key{entry.isEquipped, entry.sortOrder() + 0.0f, entry.quality};
        auto& keys = keysByFamily[family];
        const auto [at, isNew] = numbering[family].try_emplace(key, static_cast<std::uint32_t>(keys.size()));
        if (isNew) keys.push_back(key);
        keyOf[index] = at->second;
        byFamily[family].push_back(index);
    }
    std::vector<std::vector<std::shared_ptr<Item>>> sections;
    std::vector<std::uint32_t> ranked;
    std::vector<std::size_t> next;
    for (std::size_t position = 0; position < families.size(); ++position) {
        const auto& indices = byFamily[position];
        if (indices.empty()) continue;
        if (std::find(excludedFamilies.begin(), excludedFamilies.end(), families[position]) != excludedFamilies.end()) continue;
        const auto& keys = keysByFamily[position];
        ranked.resize(keys.size());
        for (std::uint32_t id = 0; id < keys.size(); ++id) ranked[id] = id;
        std::stable_sort(ranked.begin(), ranked.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Key& x = keys[a];
            const Key& y = keys[b];
            if (x.isEquipped != y.isEquipped) return x.isEquipped;
            if (x.sortOrder != y.sortOrder) return x.sortOrder < y.sortOrder;
            return x.quality > y.quality;
        });
        // How many entries each key has, then where its first goes; the entries follow in
        // order of acquisition.
        next.assign(keys.size(), 0);
        for (const auto index : indices) ++next[keyOf[index]];
        std::size_t place = 0;
        for (const auto id : ranked) place += std::exchange(next[id], place);
        auto& section = sections.emplace_back(indices.size());
        for (const auto index : indices) section[next[keyOf[index]]++] = items[index];
    }
    return sections;
}

std::shared_ptr<WeaponItem> PlayerInventory::bestWeaponOfGroup(WeaponGroup group) const
{
    auto weapons = entriesOfKind<WeaponItem>(items);
    std::erase_if(weapons, [&](const auto& weapon) { return weaponGroup(*weapon) != group; });
    sortWeaponsByAttackBonus(weapons);
    return weapons.empty() ? nullptr : weapons.front();
}

std::shared_ptr<WeaponItem> PlayerInventory::bestWeapon(bool ranged) const
{
    std::vector<std::shared_ptr<WeaponItem>> candidates;
    const auto groups = ranged ? std::vector{WeaponGroup::bow}
                               : std::vector{WeaponGroup::sword, WeaponGroup::hammer, WeaponGroup::staff};
    for (auto group : groups) {
        if (auto best = bestWeaponOfGroup(group)) candidates.push_back(std::move(best));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a->attackBonus() != b->attackBonus()) return a->attackBonus() > b->attackBonus();
        return a->quality > b->quality;
    });
    return candidates.empty() ? nullptr : candidates.front();
}

std::shared_ptr<ArmourItem> PlayerInventory::bestArmour() const
{
    auto shields = entriesOfKind<ArmourItem>(items);
    std::stable_sort(shields.begin(), shields.end(),
                     [](const auto& a, const auto& b) { return a->defenceValue() > b->defenceValue(); });
    return shields.empty() ? nullptr : shields.front();
}

std::shared_ptr<WeaponItem> PlayerInventory::equippedWeapon(bool ranged) const
{
    for (const auto& weapon : entriesOfKind<WeaponItem>(items)) {
        if (weapon->isEquipped && (weaponGroup(*weapon) == WeaponGroup::bow) == ranged) return weapon;
    }
    return nullptr;
}

std::shared_ptr<ClothingItem> PlayerInventory::bestCloak() const
{
    std::shared_ptr<ClothingItem> best;
    for (const auto& clothing : entriesOfKind<ClothingItem>(items)) {
        if (clothing->stealthValue() <= 0) continue;
        if (!best || clothing->stealthValue() > best->stealthValue()) best = clothing;
    }
    return best;
}

void PlayerInventory::migrateStackedWeapons()
{
    runOnce(stackedWeaponsMigrationKey, [this] { splitStackedWeapons(); });
}

void PlayerInventory::migrateStackedArmour()
{
    runOnce(stackedArmourMigrationKey, [this] { splitStackedArmour(); });
}

void PlayerInventory::migrateStackedClothing()
{
    runOnce(stackedClothesMigrationKey, [this] { splitStackedClothing(); });
}

void PlayerInventory::splitStackedWeapons()
{
    splitStacked(items, &WeaponItem::weaponItemType);
}

void PlayerInventory::splitStackedArmour()
{
    splitStacked(items, &ArmourItem::armourItemType);
}

void PlayerInventory::splitStackedClothing()
{
    splitStacked(items, &ClothingItem::clothingItemType);
}

}
