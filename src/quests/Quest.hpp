#pragma once
// A quest the player carries until it is complete or removed: its kind, whether it came
// from the daily offer or a castle's, how hard it is, and the experience and items it pays.
// The four kinds (KillQuest, BossesQuest, DeliveryQuest, FishingQuest) choose their target
// and prize when they are made; the base only shares the texts, the prize rules and the
// saved form. One quest object may sit in two lists of the quest book at once, so progress
// counted on it is seen from both.
#include "kit/AttributedString.hpp"
#include "kit/EnumTable.hpp"
#include "kit/KeyedArchiver.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnix {

class Item;

enum class QuestType { delivery, kill, fishing, bosses };
enum class QuestCategory { daily, regular };

class Quest : public kit::Coding {
public:
    // A quest of the kind with the starting values: level 1, 5 experience, no reward items.
    // Draws nothing; the kinds draw their own values after it.
    Quest(QuestType type, QuestCategory category);
    ~Quest() override = default;

    // Missing or damaged values take their defaults: a kind that is none of the four reads
    // as delivery, any category but exactly "daily" as regular, a missing level 1, missing
    // experience 5 and a missing or damaged reward list 50 silver coins.
    static std::shared_ptr<Quest> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.Quest"; }
    // The base keys; a kind writes its own after them.
    void encode(kit::KeyedArchiver& coder) const override;

    bool isDaily() const { return category == QuestCategory::daily; }

    // The counter line of the kind; empty here.
    virtual kit::AttributedString progressText() const;
    // "Your reward:" in bold, then one line for each reward item.
    kit::AttributedString rewardsText() const;
    // The prize of a new quest of the level: coins, from level 2 resources, from level 3
    // food, then the chance items. A daily quest doubles the multiplier.
    std::vector<std::shared_ptr<Item>> generateRewards(std::int64_t level, std::int64_t multiplier) const;
    // At times gems; for a daily quest at times a weapon, then always a random reward item.
    std::vector<std::shared_ptr<Item>> extraRewards() const;
    // The quest's icon, then "Daily Quest: " for a daily one, the title and " (Lvl N)".
    kit::AttributedString headerText() const;
    virtual std::string title() const;
    virtual std::string iconName() const;
    virtual kit::AttributedString descriptionText() const;

    // Silver coins for a quest of the level: half to all of level × trunc(P^1.89 × 0.72),
    // P the player's level capped at 100, and never fewer than 5.
    static std::shared_ptr<Item> coinPrize(std::int64_t level);
    // 50 to 150 of a common resource, times the multiplier.
    static std::shared_ptr<Item> resourcePrize(std::int64_t multiplier);
    // 25 to 50 of a food, times the multiplier.
    static std::shared_ptr<Item> foodPrize(std::int64_t multiplier);

    QuestType type;
    std::int64_t level = 1;                          // 1 to 3; only a damaged save has another
    std::int64_t xpPrize = 5;
    std::vector<std::shared_ptr<Item>> rewardItems;  // each with its own count
    QuestCategory category;

    static constexpr const char* questTypeKey = "questTypeKey";
    static constexpr const char* questCategoryKey = "questCategoryKey";
    static constexpr const char* questLevelKey = "questLevelKey";
    static constexpr const char* questXpPrizeKey = "questXpPrizeKey";
    static constexpr const char* questRewardItemsKey = "questRewardItemsKey";

protected:
    // Reads the base keys into this quest, each with its default when missing.
    void decodeBase(kit::KeyedUnarchiver& coder);
    // Experience for a quest of the level: 10 × level to 20 × level, doubled when daily.
    std::int64_t randomXpPrize(std::int64_t questLevel) const;
    // The count doubled for a daily quest.
    std::int64_t dailyDoubled(std::int64_t count) const;
    // A counter line: the words, "N of M", green once enough are done and red before, then
    // the picture.
    static kit::AttributedString counterText(const std::string& words, std::int64_t current, std::int64_t required,
                                             const std::string& imageName);
};

// The colours of the quest texts: green for done, red for still to do.
kit::Color questDoneColor();
kit::Color questToDoColor();

}

template <>
struct kit::EnumTraits<tarnix::QuestType> {
    using Q = tarnix::QuestType;
    static constexpr std::array<std::pair<Q, std::string_view>, 4> table{{
        {Q::delivery, "delivery"}, {Q::kill, "kill"}, {Q::fishing, "fishing"}, {Q::bosses, "bosses"},
    }};
};

template <>
struct kit::EnumTraits<tarnix::QuestCategory> {
    using Q = tarnix::QuestCategory;
    static constexpr std::array<std::pair<Q, std::string_view>, 2> table{{{Q::daily, "daily"}, {Q::regular, "regular"}}};
};
