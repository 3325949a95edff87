#pragma once
// A quest to bring items to any square of one kind of place (a farm, shrine, village or the
// members' citadel): a tool, and from level 2 a resource, or fangs at level 3. Progress is
// read from the inventory each time; the items are taken only when the quest is completed.
#include "quests/Quest.hpp"
#include "world/MapEnvironType.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class PlayerInventory;

class DeliveryQuest final : public Quest {
public:
    // Draws the place, the level, the items, the experience and the reward, in that order.
    explicit DeliveryQuest(QuestCategory category);

    // A missing or unknown place reads as village; a missing or damaged item list as 100
    // hides.
    static std::shared_ptr<DeliveryQuest> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.DeliveryQuest"; }
    void encode(kit::KeyedArchiver& coder) const override;

    kit::AttributedString progressText() const override;
    std::string title() const override;
    std::string iconName() const override { return "boots"; }
    kit::AttributedString descriptionText() const override;
    // On a square of the place, holding every item.
    bool isComplete() const;

    // A tool; at level 2 a resource after it, from level 3 fangs instead.
    std::vector<std::shared_ptr<Item>> makeDeliveryItems(std::int64_t questLevel) const;
    // 1 to 3 of a map, pickaxe, skinning tool, tracking pad or bow (doubled when daily).
    std::shared_ptr<Item> randomTool() const;
    // 50 to 150 of a common resource (doubled when daily).
    std::shared_ptr<Item> randomResource() const;
    // 5 to 15 fangs (doubled when daily).
    std::shared_ptr<Item> fangs() const;
    // One line an item: the count, its icon and its name.
    kit::AttributedString deliveryItemsText() const;

    // How many of the item the player holds towards the delivery: the stack's count, or for
    // a kind that does not stack (the bow) the pieces of standard quality, since better
    // ones are loot the player would not want to hand over.
    static std::int64_t ownedCount(const PlayerInventory& inventory, const Item& item);
    // Takes the delivered items from the inventory: each stack's count, or one piece of
    // standard quality for each one asked of a kind that does not stack.
    void takeDeliveryItems(PlayerInventory& inventory) const;

    MapEnvironType deliveryLocation = MapEnvironType::village;
    std::vector<std::shared_ptr<Item>> deliveryItems;   // each item's count is what is asked

    static constexpr const char* questDeliveryLocationKey = "questDeliveryLocationKey";
    static constexpr const char* questDeliveryItemsKey = "questDeliveryItemsKey";

private:
    struct Decoding {};
    explicit DeliveryQuest(Decoding);
};

}
