/*
 * Keeps the mounts' figures in one compile-time table, which both EnumTraits and MountItem's
 * getters read, so it has to be defined before them. The getters name a column and hand in a
 * fallback, 0 for prices and unknownItemName for the name. encode and decode share
 * mountItemTypeKey, so both sides of a save change together.
 */
#pragma once
// Land mounts and the dragon. A mounted player moves as many squares at once as the
// mount's description says.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class MountItemType { landMount1, landMount2, landMount3, landMount4, dragonMount };

struct MountItemTypeRow {
    MountItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t squaresAtOnce;
    std::int64_t buyPrice;
    // Stored rather than worked out from buyPrice: landMount1 sells for half, rounded down (25
    // gives 12), but landMount4 sells for 300 of its 750.
    std::int64_t sellPrice;         // the dragon sells for its full price
    std::int64_t gemPrice;
};

inline constexpr auto mountItemTypeTable = [] {
    using M = MountItemType;
    // The size has to grow with the enum: a sixth row does not compile under 5, while a row left
    // out would be filled with zeros and empty text.
    return std::array<MountItemTypeRow, 5>{{
        {M::landMount1, "landMount1", "Donkey", 3, 25, 12, 5},
        {M::landMount2, "landMount2", "Snow Horse", 5, 250, 125, 100},
        {M::landMount3, "landMount3", "Desert Boar", 7, 500, 250, 250},
        {M::landMount4, "landMount4", "Emu", 9, 750, 300, 450},
        {M::dragonMount, "dragonMount", "Dragon", 50, 10000, 10000, 1195},
    }};
}();
// Stops the build when the check on the table's order fails, so a new case needs its row in the
// matching place.
static_assert(inCaseOrder(mountItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::MountItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::mountItemTypeTable);
};

namespace tarnix {

class MountItem final : public TypedItem<MountItemType, mountItemTypeTable> {
public:
    MountItem(MountItemType type, std::int64_t count);
    static std::shared_ptr<MountItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<MountItem>(coder, mountItemTypeKey, MountItemType::landMount1);
    }

    std::optional<MountItemType> mountItemType() const { return storedType; }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::mounts; }
    ItemUseCategory useCategory() const override { return ItemUseCategory::travel; }

    std::string className() const override { return "tarnix.MountItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, mountItemTypeKey); }

    static constexpr const char* mountItemTypeKey = "mountItemTypeKey";

private:
    // The constructor without a type is private; this lets the base class reach it while other
    // code has to name a type.
    friend TypedItem;
    MountItem() = default;
};

}
