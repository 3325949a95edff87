#pragma once
// A page of the game that is not built yet: a line saying so under its title; presented on
// its own, with its title as a heading and a Back button. A page that the player has to
// unlock first is covered, while locked, by the locked cover and its alert each time it is
// about to be shown.
#include "kit/ViewController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class Button;
class Label;
}

namespace tarnix {

class LockedViewPresenter;

struct PageLock {
    std::string title;
    std::string message;
    std::function<bool()> isUnlocked;
};

class UnbuiltPageViewController final : public kit::ViewController {
public:
    explicit UnbuiltPageViewController(std::string title, std::optional<PageLock> lock = std::nullopt);
    ~UnbuiltPageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<LockedViewPresenter> lockedView;   // made when the view loads, for a lockable page

private:
    std::optional<PageLock> lock;
    kit::Label* heading = nullptr;
    kit::Button* backButton = nullptr;
};

}
