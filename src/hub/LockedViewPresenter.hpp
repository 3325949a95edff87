#pragma once
// The cover of a page the player has not unlocked yet: the page is blurred and an alert
// says how to unlock it; its "OK" takes the cover away and sends the player back to the
// action tab, with the locked tab's stack back at its first page.
#include <memory>
#include <optional>
#include <string>

namespace kit {
class BlurView;
class TabBarController;
class ViewController;
}

namespace tarnix {

class LockedViewPresenter final : public std::enable_shared_from_this<LockedViewPresenter> {
public:
    LockedViewPresenter(std::optional<std::string> title, std::optional<std::string> message,
                        kit::ViewController* parentViewController, kit::TabBarController* tabBarController);

    // Covers the parent page, once.
    void showBlur();
    void showLockedAlert();
    // The alert's "OK".
    void dismissLock();

    kit::ViewController* parentViewController = nullptr;       // the locked page; it owns us
    std::weak_ptr<kit::TabBarController> tabBarController;
    std::shared_ptr<kit::BlurView> hideBlurBackgroundView;      // none until first shown
    std::optional<std::string> title;
    std::optional<std::string> message;
};

}
