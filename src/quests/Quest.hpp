#pragma once
// A quest the player carries until it is complete or removed: its kind, whether it came
// from the daily offer or a castle's, and how hard it is.
//
// FIXME: only what the action page reads until the quests are built: the kinds with their
// targets, progress, completion tests, texts and saved form come with them.
#include "kit/AttributedString.hpp"
#include "kit/EnumTable.hpp"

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

class Quest {
public:
    Quest(QuestType type, QuestCategory category) : type(type), category(category) {}
    virtual ~Quest() = default;

    // The one-line heading: the quest's icon, "Daily Quest: " for a daily one, the title and
    // the level.
    kit::AttributedString headerText() const;
    virtual std::string title() const { return "The Quest"; }
    virtual std::string iconName() const { return "Quests"; }
    // Whether the player has done what the quest asks; each kind has its own test.
    virtual bool isComplete() const { return false; }

    QuestType type;
    std::int64_t level = 1;     // 1 to 3
    std::int64_t xpPrize = 5;
    std::vector<std::shared_ptr<Item>> rewardItems;   // given on completion, each with its count
    QuestCategory category;
};

// A quest to bring items to a kind of place; they are taken when the quest is rewarded.
class DeliveryQuest : public Quest {
public:
    explicit DeliveryQuest(QuestCategory category) : Quest(QuestType::delivery, category) {}

    std::vector<std::shared_ptr<Item>> deliveryItems;   // each with the count to deliver
};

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
