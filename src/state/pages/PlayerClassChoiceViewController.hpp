#pragma once
// The class choice page: the five player classes; a change costs 3 Golden Event Tickets or
// 200 Golden Gems. The player can also share their favourite class, the one in force.
#include "state/PlayerClass.hpp"
#include "state/pages/PlayerChoiceViewController.hpp"

#include <memory>
#include <optional>

namespace tarnix {

class ShareAppController;

class PlayerClassChoiceViewController final : public PlayerChoiceViewController {
public:
    PlayerClassChoiceViewController();
    ~PlayerClassChoiceViewController() override;

    // Shares the class in force, whichever row is selected.
    void sharePlayerClassButtonPressed();

    std::optional<PlayerClass> currentClass() const;
    std::optional<PlayerClass> selectedClass() const;

    CustomButton* shareClassButton = nullptr;                // outlet
    std::shared_ptr<ShareAppController> shareAppController;  // made at the first share

    static constexpr std::int64_t ticketCost = 3;
    static constexpr std::int64_t gemCost = 200;
    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "PlayerClassChoiceViewController";

protected:
    std::int64_t savedChoice() const override;
    void saveChoice(int position) override;
    void addOwnControls() override;
};

}
