#pragma once
// The enhancement choice page: the six player enhancements, each shown as "Mark of the"
// its name; a change costs 1 Golden Event Ticket or 75 Golden Gems.
#include "state/PlayerClass.hpp"
#include "state/pages/PlayerChoiceViewController.hpp"

#include <optional>

namespace tarnix {

class PlayerEnhancementChoiceViewController final : public PlayerChoiceViewController {
public:
    PlayerEnhancementChoiceViewController();

    std::optional<PlayerEnhancement> currentEnhancement() const;
    std::optional<PlayerEnhancement> selectedEnhancement() const;

    static constexpr std::int64_t ticketCost = 1;
    static constexpr std::int64_t gemCost = 75;
    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "PlayerEnhancementChoiceViewController";

protected:
    std::int64_t savedChoice() const override;
    void saveChoice(int position) override;
};

}
