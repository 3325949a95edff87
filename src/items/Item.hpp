#pragma once
// Everything the player can own, be offered or be given. Each kind derives from Item, stores
// a value of its own type enumeration and answers the queries below from that type.
// `itemId` (the type's raw value) says what a piece is; `uniqueItemId` tells pieces apart.
#include "items/ItemFamily.hpp"
#include "items/ItemUseCategory.hpp"
#include "kit/KeyedArchiver.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnix {

class Item : public kit::Coding {
public:
    std::int64_t count() const { return _count; }
    void setCount(std::int64_t newCount) { _count = newCount; }

    virtual std::int64_t buyPrice() const;          // silver coins for one piece at the coin market
    virtual std::int64_t sellPrice() const;         // silver coins paid for one piece
    virtual std::int64_t gemPrice() const;          // gems for one piece when swapped for gems
    virtual std::string itemDescription() const;
    virtual std::string displayName() const;
    virtual ItemFamily family() const;
    virtual bool isStackable() const;               // pieces of one itemId share one counted entry
    virtual std::string imageName() const;
    virtual ItemUseCategory useCategory() const;
    virtual float sortOrder() const;                // within a family, smallest first
    virtual std::int64_t unlockLevel() const;       // player level from which catalogues offer it

    // Writes the keys every kind shares; a kind writes its own after them.
    void encode(kit::KeyedArchiver& coder) const override;

    std::string itemId;
    std::string uniqueItemId;
    bool isEquipped = false;
    std::int64_t quality = 100;                     // per cent; loot gives more than 100
    bool isLocked = false;                          // offered above the player's level; never saved

    // Ids the game makes are short (a unique id is 36 characters); saved ones are cut here.
    static constexpr std::size_t maximumSavedIdBytes = 128;
    static constexpr const char* itemCountKey = "itemCountKey";
    static constexpr const char* itemIdKey = "itemIdKey";
    static constexpr const char* itemUniqueIdKey = "itemUniqueIdKey";
    static constexpr const char* itemEquippedKey = "itemEquippedKey";
    static constexpr const char* itemQualityKey = "itemQualityKey";

    // What an item shows as its name when its saved type was not recognised.
    static constexpr const char* unknownItemName = "Unknown Item";
    // Items without type sort after all others, as the type tables' own fallback rows do.
    static constexpr float sortOrderWithoutType = 99.0f;

protected:
    Item();
    // Reads the keys every kind shares, each with its default when missing.
    void decodeBase(const kit::KeyedUnarchiver& coder);

private:
    std::int64_t _count = 1;
};

}
