/*
 * Keeps the boats' names, ranges and prices in one table, from which TransportItem answers. The
 * type given at construction or read by decode picks the row. A boat without type has prices of 0
 * and unknownItemName as its name.
 */
#pragma once
// The three boats for travel by sea.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The order may change as long as the rows change with it, since saves hold the raw value and not
// the number.
enum class TransportItemType { raft, raftB, raftC };

struct TransportItemTypeRow {
    TransportItemType type;
    // Must keep its text for older saves to load, whatever the player is shown: raft appears as
    // "Wooden Dinghy".
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t squaresAtOnce;     // 0 for the dinghy, whose description names no number
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t gemPrice;
};

inline constexpr auto transportItemTypeTable = [] {
    using T = TransportItemType;
    return std::array<TransportItemTypeRow, 3>{{
        {T::raft, "raft", "Wooden Dinghy", 0, 50, 25, 100},
        {T::raftB, "raftB", "Stone Boat", 5, 1000, 500, 200},
        {T::raftC, "raftC", "Metal Ship", 7, 10000, 5000, 300},
    }};
}();
static_assert(inCaseOrder(transportItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::TransportItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::transportItemTypeTable);
};

namespace tarnix {

class TransportItem final : public TypedItem<TransportItemType, transportItemTypeTable> {
public:
    TransportItem(TransportItemType type, std::int64_t count);
    static std::shared_ptr<TransportItem> decode(kit::KeyedUnarchiver& coder)
    {
        // A save without this key gives a raft; a text that names no case gives a boat without
        // type.
        return decodeKind<TransportItem>(coder, transportItemTypeKey, TransportItemType::raft);
    }

    std::optional<TransportItemType> transportItemType() const { return storedType; }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::transport; }
    ItemUseCategory useCategory() const override { return ItemUseCategory::travel; }

    std::string className() const override { return "tarnix.TransportItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, transportItemTypeKey); }

    // With another text here, boats saved earlier would load as rafts, because their key would
    // count as missing.
    static constexpr const char* transportItemTypeKey = "transportItemTypeKey";

private:
    friend TypedItem;
    TransportItem() = default;
};

}
