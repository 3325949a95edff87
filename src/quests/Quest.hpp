#pragma once
// A quest the player carries until it is complete or removed: its kind, whether it came
// from the daily offer or a castle's, and how hard it is.
//
// FIXME: only what the action page reads until the quests are built: the kinds with their
// targets, rewards, texts and saved form come with them.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tarnix {

enum class QuestType { delivery, kill, fishing, bosses };
enum class QuestCategory { daily, regular };

class Quest {
public:
    Quest(QuestType type, QuestCategory category) : type(type), category(category) {}
    virtual ~Quest() = default;

    QuestType type;
    std::int64_t level = 1;     // 1 to 3
    std::int64_t xpPrize = 5;
    QuestCategory category;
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
