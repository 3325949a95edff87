/*
 * Makes, saves, describes and settles a quest that asks for items at one kind of place. A new
 * quest fills its fields by random draws, while a saved one is built blank and filled from the
 * archive. From then on the place and the item list change nothing by themselves: the texts, the
 * completion check and the hand-over read them afresh, together with the inventory and position of
 * the current player. The count shown, the count checked and the pieces taken follow the same rule
 * for what is owned, so a change to that rule has to reach both ownedCount and takeDeliveryItems.
 */
#include "quests/DeliveryQuest.hpp"

#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "quests/EvenDraw.hpp"
#include "quests/QuestPlayer.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <array>

namespace tarnix {
namespace {

using M = MapEnvironType;

// One draw picks an entry by index, so each of the four places comes up one time in four. Listing
// a place twice would double its chance.
constexpr std::array deliveryPlaces{M::farm, M::shrine, M::village, M::membersArea};
// Only level 2 quests draw from this list. Fangs are left out because level 3 asks for them
// through its own method, with smaller counts.
constexpr std::array deliveryResources{ResourceItemType::branch, ResourceItemType::flint, ResourceItemType::hide,
                                       ResourceItemType::pearl,  ResourceItemType::stone, ResourceItemType::wood};
// What a saved delivery without a readable item list asks for.
constexpr std::int64_t missingDeliveryHides = 100;
// Compared for equality, so a piece of any other quality, higher or lower, neither counts towards
// the delivery nor is taken by it.
constexpr std::int64_t deliveryStandardQuality = 100;

kit::TextAttributes bold()
{
    return kit::TextAttributes{FontConfig::boldFont(), std::nullopt, std::nullopt};
}

kit::TextAttributes standard()
{
    return kit::TextAttributes{FontConfig::standardFont(), std::nullopt, std::nullopt};
}

}

// The order of the steps matters: the items, the experience and the reward are all worked out from
// the level, so the level has to be drawn before them. With randomInt(3) giving 0, 1 or 2, the
// level is 1, 2 or 3.
DeliveryQuest::DeliveryQuest(QuestCategory category)
    : Quest(QuestType::delivery, category)
{
    deliveryLocation = drawnEvenly(deliveryPlaces);
    level = 1 + randomInt(3);
    deliveryItems = makeDeliveryItems(level);
    xpPrize = randomXpPrize(level);
    rewardItems = generateRewards(level, 1);
}

// Draws nothing, which leaves the item list empty and the place at its default until decode fills
// them. The regular category only satisfies the base constructor at this point.
DeliveryQuest::DeliveryQuest(Decoding)
    : Quest(QuestType::delivery, QuestCategory::regular)
{
}

std::shared_ptr<DeliveryQuest> DeliveryQuest::decode(kit::KeyedUnarchiver& coder)
{
    // The constructor is private, so std::make_shared could not call it; the plain new works
    // because this is a member of the class.
    auto quest = std::shared_ptr<DeliveryQuest>(new DeliveryQuest(Decoding{}));
    quest->decodeBase(coder);
    quest->deliveryLocation =
        kit::fromRawValue<M>(coder.decodeString(questDeliveryLocationKey).value_or("")).value_or(M::village);
    auto items = coder.decodeObjects<Item>(questDeliveryItemsKey);
    // The fallback applies only when no list comes back at all. A list that was read but holds no
    // items is kept as it is.
    quest->deliveryItems = items ? std::move(*items)
                                 : std::vector<std::shared_ptr<Item>>{
                                       std::make_shared<ResourceItem>(ResourceItemType::hide, missingDeliveryHides)};
    return quest;
}

// The place is stored as its raw string, the form decode turns back into the enum, so renaming a
// raw value makes older saves fall back to the default place.
void DeliveryQuest::encode(kit::KeyedArchiver& coder) const
{
    Quest::encode(coder);
    coder.encodeString(std::string(kit::rawValue(deliveryLocation)), questDeliveryLocationKey);
    coder.encodeObjects(deliveryItems, questDeliveryItemsKey);
}

kit::AttributedString DeliveryQuest::progressText() const
{
    const auto& inventory = QuestPlayer::current().inventory();
    kit::AttributedString text("Currently own:", bold());
    for (const auto& item : deliveryItems) {
        if (!item) continue;
        // The colour uses the same comparison as isComplete. With 3 pickaxes asked and 2 owned the
        // line reads "2 of 3" in the to-do colour; at 3 or more it turns to the done colour.
        const auto owned = ownedCount(inventory, *item);
        text += AttributedStringFacade::twoPartText(
            "\n" + std::to_string(owned) + " of " + std::to_string(item->count()) + " ", item->imageName(),
            item->displayName(), owned >= item->count() ? questDoneColor() : questToDoColor());
    }
    text += kit::AttributedString("\n\nHint:\n", bold());
    text += kit::AttributedString("To create extra items, select the 'Hide Owned Items' switch at the end of the craft page.",
                                  standard());
    return text;
}

std::string DeliveryQuest::title() const
{
    // The drawing constructor gives only 1 to 3, so the default text can appear only for a level
    // that was set in another way, such as from a save.
    switch (level) {
    case 1: return "A Solo Package";
    case 2: return "A Duo Delivery";
    case 3: return "A Trio Transport";
    default: return "Please report Error: KJD64";
    }
}

kit::AttributedString DeliveryQuest::descriptionText() const
{
    kit::AttributedString text("You must deliver: \n", bold());
    text += deliveryItemsText();
    text += AttributedStringFacade::colouredText("to any " + camelCaseToWords(kit::rawValue(deliveryLocation)) + ".\n\n",
                                                 std::nullopt, false);
    text += rewardsText();
    return text;
}

// The place is checked first, so the inventory is counted only on a fitting square. A null entry
// counts as met, in step with the texts and the hand-over, which skip it; one unreadable entry
// therefore cannot block the quest.
bool DeliveryQuest::isComplete() const
{
    auto& player = QuestPlayer::current();
    if (player.location().currentMapEnviron()->mapEnvironType != deliveryLocation) return false;
    const auto& inventory = player.inventory();
    return std::all_of(deliveryItems.begin(), deliveryItems.end(),
                       [&](const auto& item) { return !item || ownedCount(inventory, *item) >= item->count(); });
}

std::vector<std::shared_ptr<Item>> DeliveryQuest::makeDeliveryItems(std::int64_t questLevel) const
{
    // The tool is in the list at each level; the two conditions below exclude each other, so a
    // quest asks for one or two kinds of item.
    std::vector<std::shared_ptr<Item>> items{randomTool()};
    if (questLevel == 2) items.push_back(randomResource());
    if (questLevel >= 3) items.push_back(fangs());
    return items;
}

std::shared_ptr<Item> DeliveryQuest::randomTool() const
{
    // Doubling comes after the draw, so a daily quest asks for 2, 4 or 6 pieces and not for an odd
    // number.
    const auto count = dailyDoubled(1 + randomInt(3));
    switch (randomInt(5)) {
    case 0: return std::make_shared<UtilityItem>(UtilityItemType::map, count);
    case 1: return std::make_shared<UtilityItem>(UtilityItemType::pickaxe, count);
    case 2: return std::make_shared<UtilityItem>(UtilityItemType::skinningTool, count);
    case 3: return std::make_shared<UtilityItem>(UtilityItemType::trackingPad, count);
    // Stands for the draw of 4, which makes the bow as likely as each of the four tools above.
    default: return std::make_shared<WeaponItem>(WeaponItemType::bow, count);
    }
}

std::shared_ptr<Item> DeliveryQuest::randomResource() const
{
    // randomInt(101) gives 0 to 100, hence 50 to 150. A draw of 30 asks for 80, or 160 on a daily
    // quest.
    const auto count = dailyDoubled(50 + randomInt(101));
    return std::make_shared<ResourceItem>(drawnEvenly(deliveryResources), count);
}

std::shared_ptr<Item> DeliveryQuest::fangs() const
{
    // randomInt(11) gives 0 to 10, so the count runs from 5 to 15, or from 10 to 30 in steps of
    // two on a daily quest.
    return std::make_shared<ResourceItem>(ResourceItemType::fang, dailyDoubled(5 + randomInt(11)));
}

kit::AttributedString DeliveryQuest::deliveryItemsText() const
{
    // Shows only what is asked, in plain black; how much the player already holds is left to
    // progressText.
    kit::AttributedString text;
    for (const auto& item : deliveryItems) {
        if (!item) continue;
        text += AttributedStringFacade::twoPartText(std::to_string(item->count()) + " ", item->imageName(),
                                                    item->displayName() + "\n", kit::Color::black());
    }
    return text;
}

std::int64_t DeliveryQuest::ownedCount(const PlayerInventory& inventory, const Item& item)
{
    // A stackable kind is read from the first entry with this id, whose count is the amount held.
    // A kind that does not stack has one entry for each piece, so the entries themselves are
    // counted.
    if (item.isStackable()) {
        const auto entry = inventory.firstOwnedItem(item.itemId);
        return entry ? entry->count() : 0;
    }
    return std::count_if(inventory.items.begin(), inventory.items.end(), [&](const auto& entry) {
        return entry && entry->itemId == item.itemId && entry->quality == deliveryStandardQuality;
    });
}

// Does not check that the quest is complete, so the caller must do so first. With too few pieces
// of a kind that does not stack it takes what is there and reports nothing.
void DeliveryQuest::takeDeliveryItems(PlayerInventory& inventory) const
{
    for (const auto& item : deliveryItems) {
        // Skipping counts below 1 also keeps the cast to std::size_t further down correct, since a
        // negative count would turn into a huge number there.
        if (!item || item->count() < 1) continue;
        if (item->isStackable()) {
            inventory.removeItem(item, item->count());
            continue;
        }
        // A piece is found by its own id, so each owned piece is handed over by itself.
        std::vector<std::shared_ptr<Item>> pieces;
        // The matches are gathered before anything is removed, because removing entries while this
        // loop walks inventory.items could invalidate its iterators. The shared pointers in the
        // list also keep the pieces alive during the removal.
        for (const auto& entry : inventory.items) {
            if (entry && entry->itemId == item->itemId && entry->quality == deliveryStandardQuality) pieces.push_back(entry);
        }
        // With 2 bows asked and 5 of standard quality owned, the first 2 in inventory order go.
        // With only 1 owned, the limit stops the loop from reading past the end of the list.
        const auto taken = std::min<std::size_t>(pieces.size(), static_cast<std::size_t>(item->count()));
        for (std::size_t index = 0; index < taken; ++index) inventory.removeItem(pieces[index], 1, true);
    }
}

}
