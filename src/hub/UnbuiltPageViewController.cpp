/*
 * Shows a placeholder under a given title and, for a page with a lock, decides anew at each
 * showing whether it is covered. viewDidLoad builds the views and the presenter of the cover;
 * viewWillAppear then hides what a navigation stack already offers and puts the cover up or away.
 */
#include "hub/UnbuiltPageViewController.hpp"

#include "hub/LockedViewPresenter.hpp"
#include "kit/BlurView.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"

namespace tarnix {

UnbuiltPageViewController::UnbuiltPageViewController(std::string title, std::optional<PageLock> lock)
    : lock(std::move(lock))
{
    setTitle(std::move(title));
}

UnbuiltPageViewController::~UnbuiltPageViewController() = default;

void UnbuiltPageViewController::viewDidLoad()
{
    heading = view().addNew<kit::Label>(title().value_or(""));
    heading->setAccessibilityTraits(kit::AccessibilityTraits::header);
    view().addNew<kit::Label>("This page is still being built.");
    backButton = view().addNew<kit::Button>("Back");
    backButton->onTap = [this] { dismiss(true); };
    if (lock) lockedView = std::make_shared<LockedViewPresenter>(lock->title, lock->message, this, tabBarController());
}

void UnbuiltPageViewController::viewWillAppear(bool)
{
    // In a stack the navigation bar reads the title and offers the way back.
    heading->hidden = navigationController() != nullptr;
    backButton->hidden = navigationController() != nullptr || !presentingViewController();
    if (!lockedView) return;
    // An empty isUnlocked counts as locked. It is tested first because calling an empty
    // std::function throws.
    if (lock->isUnlocked && lock->isUnlocked()) {
        if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = true;
        return;
    }
    if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = false;
    lockedView->showBlur();
    lockedView->showLockedAlert();
}

}
