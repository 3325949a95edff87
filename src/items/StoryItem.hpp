/*
 * Gives each scroll fixed prices, a picture and a description, and takes its title and sort order
 * from storyItemTypeTable through the TypedItem base. Saving writes the raw value of the type
 * under storyItemTypeKey, and decode reads it back through decodeKind. A scroll whose saved text
 * names no case has no type and falls back to unknownItemName and sortOrderWithoutType.
 */
#pragma once
// A story scroll in the inventory: it tells a piece of the world's back story.
#include "items/StoryItemType.hpp"
#include "items/TypedItem.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnix {

class StoryItem final : public TypedItem<StoryItemType, storyItemTypeTable> {
public:
    StoryItem(StoryItemType type, std::int64_t count);
    static std::shared_ptr<StoryItem> decode(kit::KeyedUnarchiver& coder)
    {
        // story1 is used only when the key is missing or holds no text; an unrecognised text
        // leaves the scroll without type.
        return decodeKind<StoryItem>(coder, storyItemTypeKey, StoryItemType::story1);
    }

    std::optional<StoryItemType> storyItemType() const { return storedType; }
    // The scroll's own prose; empty for a scroll whose kind was not recognised.
    std::string storyText() const;

    std::int64_t buyPrice() const override { return 100; }
    std::int64_t sellPrice() const override { return 50; }
    std::string itemDescription() const override { return "Provides clues to why you are here."; }
    std::string displayName() const override { return textFromRow(&Row::title, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::stories; }
    std::string imageName() const override { return "scroll"; }
    float sortOrder() const override { return fromRow(&Row::sortOrder, sortOrderWithoutType); }

    std::string className() const override { return "tarnix.StoryItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, storyItemTypeKey); }

    static constexpr const char* storyItemTypeKey = "storyItemTypeKey";

private:
    friend TypedItem;
    StoryItem() = default;
};

}
