#include "quests/Quest.hpp"

#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/FoodItem.hpp"
#include "items/Item.hpp"
#include "items/LootGenerator.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "quests/EvenDraw.hpp"
#include "quests/QuestPlayer.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"
#include "core/NumberFacade.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarnix {
namespace {

constexpr std::array prizeResources{ResourceItemType::branch, ResourceItemType::flint, ResourceItemType::hide,
                                    ResourceItemType::pearl,  ResourceItemType::stone, ResourceItemType::wood};
constexpr std::array prizeFoods{FoodItemType::water,   FoodItemType::berry,         FoodItemType::meat,
                                FoodItemType::sushi,   FoodItemType::sashimi,       FoodItemType::aloeVeraJuice,
                                FoodItemType::cactusFruit};

// A prize never counts the player's level beyond this.
constexpr std::int64_t prizeLevelCap = 100;
constexpr std::int64_t leastCoinPrize = 5;
// What a saved quest without a readable reward list pays.
constexpr std::int64_t missingRewardCoins = 50;

}

kit::Color questDoneColor()
{
    return kit::Color::rgba(0, 200.0 / 255, 0);
}

kit::Color questToDoColor()
{
    return kit::Color::red();
}

Quest::Quest(QuestType type, QuestCategory category)
    : type(type)
    , category(category)
{
}

std::shared_ptr<Quest> Quest::decode(kit::KeyedUnarchiver& coder)
{
    auto quest = std::make_shared<Quest>(QuestType::delivery, QuestCategory::regular);
    quest->decodeBase(coder);
    return quest;
}

void Quest::decodeBase(kit::KeyedUnarchiver& coder)
{
    type = kit::fromRawValue<QuestType>(coder.decodeString(questTypeKey).value_or("")).value_or(QuestType::delivery);
    category = coder.decodeString(questCategoryKey) == "daily" ? QuestCategory::daily : QuestCategory::regular;
    level = coder.containsValue(questLevelKey) ? coder.decodeInteger(questLevelKey) : 1;
    xpPrize = coder.containsValue(questXpPrizeKey) ? coder.decodeInteger(questXpPrizeKey) : 5;
    auto items = coder.decodeObjects<Item>(questRewardItemsKey);
    rewardItems = items ? std::move(*items)
                        : std::vector<std::shared_ptr<Item>>{
                              std::make_shared<SpecialItem>(SpecialItemType::coin, missingRewardCoins)};
}

void Quest::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeString(std::string(kit::rawValue(type)), questTypeKey);
    coder.encodeString(std::string(kit::rawValue(category)), questCategoryKey);
    coder.encodeInteger(level, questLevelKey);
    coder.encodeInteger(xpPrize, questXpPrizeKey);
    coder.encodeObjects(rewardItems, questRewardItemsKey);
}

kit::AttributedString Quest::progressText() const
{
    return {};
}

kit::AttributedString Quest::rewardsText() const
{
    kit::AttributedString text("Your reward:", kit::TextAttributes{FontConfig::boldFont(), std::nullopt, std::nullopt});
    for (const auto& item : rewardItems) {
        if (!item) continue;
        auto name = item->displayName();
        if (item->quality > 100) name += " (" + std::to_string(item->quality) + "% quality)";
        text += AttributedStringFacade::twoPartText("\n" + std::to_string(item->count()) + " ", item->imageName(), name,
                                                    kit::Color::black());
    }
    return text;
}

std::vector<std::shared_ptr<Item>> Quest::generateRewards(std::int64_t questLevel, std::int64_t multiplier) const
{
    if (isDaily()) multiplier = saturatingProduct(multiplier, 2);
    std::vector<std::shared_ptr<Item>> rewards{coinPrize(questLevel)};
    if (questLevel >= 2) rewards.push_back(resourcePrize(multiplier));
    if (questLevel >= 3) rewards.push_back(foodPrize(multiplier));
    for (auto& item : extraRewards()) rewards.push_back(std::move(item));
    return rewards;
}

std::vector<std::shared_ptr<Item>> Quest::extraRewards() const
{
    std::vector<std::shared_ptr<Item>> extras;
    if (randomInt(14) == 0) extras.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, 1 + randomInt(3)));
    if (!isDaily()) return extras;
    LootGenerator loot(QuestPlayer::current().inventory());
    if (randomInt(3) == 0) extras.push_back(loot.randomWeaponLoot());
    extras.push_back(loot.randomRewardItem());
    return extras;
}

kit::AttributedString Quest::headerText() const
{
    auto text = AttributedStringFacade::iconText(iconName(), " ", std::nullopt, std::nullopt, false);
    std::string plain = isDaily() ? "Daily Quest: " : "";
    plain += title() + " (Lvl " + std::to_string(level) + ")";
    text += kit::AttributedString(plain);
    return text;
}

std::string Quest::title() const
{
    return "The Quest";
}

std::string Quest::iconName() const
{
    return "Quests";
}

kit::AttributedString Quest::descriptionText() const
{
    return kit::AttributedString("Error KJD117: Please contact us if you see this message.");
}

std::shared_ptr<Item> Quest::coinPrize(std::int64_t questLevel)
{
    const auto playerLevel = std::min(QuestPlayer::current().level(), prizeLevelCap);
    const auto perLevel = truncatedTowardZero(std::pow(static_cast<double>(playerLevel), 1.89) * 0.72);
    const auto most = saturatingProduct(questLevel, perLevel);
    const auto count = NumberFacade::randomInt(most / 2, most);
    return std::make_shared<SpecialItem>(SpecialItemType::coin, std::max(count, leastCoinPrize));
}

std::shared_ptr<Item> Quest::resourcePrize(std::int64_t multiplier)
{
    const auto count = saturatingProduct(multiplier, 50 + randomInt(101));
    return std::make_shared<ResourceItem>(drawnEvenly(prizeResources), count);
}

std::shared_ptr<Item> Quest::foodPrize(std::int64_t multiplier)
{
    const auto count = saturatingProduct(multiplier, 25 + randomInt(26));
    return std::make_shared<FoodItem>(drawnEvenly(prizeFoods), count);
}

std::int64_t Quest::randomXpPrize(std::int64_t questLevel) const
{
    return dailyDoubled(10 * questLevel + randomInt(10 * questLevel + 1));
}

std::int64_t Quest::dailyDoubled(std::int64_t count) const
{
    return isDaily() ? saturatingProduct(count, 2) : count;
}

kit::AttributedString Quest::counterText(const std::string& words, std::int64_t current, std::int64_t required,
                                         const std::string& imageName)
{
    return AttributedStringFacade::textWithTrailingImage(
        words + std::to_string(current) + " of " + std::to_string(required) + " ",
        current >= required ? questDoneColor() : questToDoColor(), imageName);
}

}
