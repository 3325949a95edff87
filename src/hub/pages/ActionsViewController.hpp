#pragma once
// The action page, the first page of the first tab, where the game advances. Until it is
// built it stands in with its title, the stats button that opens the Camp tab on the stats
// page, the tab unlocks and, for a developer only, the developer menu button.
#include "hub/DeepLink.hpp"
#include "hub/TabBarFacade.hpp"
#include "kit/ViewController.hpp"

#include <memory>

namespace kit { class Button; }

namespace tarnix {

class ActionsViewController final : public kit::ViewController {
public:
    // Asks once for permission to post notifications; the page does not wait for the answer.
    ActionsViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // A link the game was opened with: only written to the console.
    void logDeepLink(DeepLink link);
    void openDeveloperMenu();

    kit::Button* gotoStatsButton = nullptr;
    kit::Button* debugViewButton = nullptr;
    std::unique_ptr<TabBarFacade> tabUnlocks;
};

}
