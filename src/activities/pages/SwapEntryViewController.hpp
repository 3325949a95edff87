#pragma once
// The page in front of a swap page that the player has to unlock first (crafting, magic).
// While locked it is covered and an alert says how to unlock it, each time it is shown;
// once unlocked it opens the swap page for its action, once per page.
#include "core/ActionType.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <string>

namespace kit { class Button; }

namespace tarnix {

class LockedViewPresenter;

// What sets one entry page apart from the other.
struct SwapEntry {
    std::string title;
    const char* unlockKey;
    std::string lockedTitle;
    std::string lockedMessage;
    ActionType action;
    std::string openButtonTitle;   // on the page itself, when the player comes back to it
};

class SwapEntryViewController : public kit::ViewController {
public:
    explicit SwapEntryViewController(SwapEntry entry);
    ~SwapEntryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    bool isUnlocked() const;
    void openSwapPage();

    std::shared_ptr<LockedViewPresenter> lockedView;   // made when the view loads
    bool isPageLoaded = false;                          // the swap page has been opened once
    const SwapEntry entry;

private:
    kit::Button* openButton = nullptr;
};

}
