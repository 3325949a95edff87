#pragma once
// A quest to catch a number of fish in one kingdom, among the kingdoms the player's boss
// victories have opened. Farther kingdoms give higher levels and ask for more fish. The
// fishing page counts each catch made in the kingdom.
#include "quests/Quest.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class FishingQuest final : public Quest {
public:
    // Draws the kingdom, the count, the experience and the reward, in that order.
    explicit FishingQuest(QuestCategory category);

    // A missing or unknown kingdom reads as a, missing counters as 0.
    static std::shared_ptr<FishingQuest> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.FishingQuest"; }
    void encode(kit::KeyedArchiver& coder) const override;

    kit::AttributedString progressText() const override;
    std::string title() const override;
    std::string iconName() const override { return "fishing"; }
    kit::AttributedString descriptionText() const override;
    bool isComplete() const { return currentFishedCount >= requiredFishedCount; }

    // Kingdoms a and b, then c, d and e with the first, second and third boss beaten, and
    // f to i with the fourth; drawn evenly. Never The Infinite.
    static ThroneType randomThrone();

    std::int64_t currentFishedCount = 0;
    std::int64_t requiredFishedCount = 10;
    ThroneType throneType = ThroneType::a;

    static constexpr const char* questCurrentFishedCountKey = "questCurrentFishedCountKey";
    static constexpr const char* questRequiredFishedCountKey = "questRequiredFishedCountKey";
    static constexpr const char* questFishedInThroneKey = "questFishedInThroneKey";

private:
    struct Decoding {};
    explicit FishingQuest(Decoding);
};

}
