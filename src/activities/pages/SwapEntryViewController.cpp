/*
 * Covers the page and shows an alert, or opens the swap page, depending on whether a value is
 * stored under the entry's unlock key. viewDidLoad builds the presenter that viewWillAppear relies
 * on, and isPageLoaded keeps the two from both opening the swap page.
 */
#include "activities/pages/SwapEntryViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "hub/LockedViewPresenter.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/BlurView.hpp"
#include "kit/Button.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"

namespace tarnix {

SwapEntryViewController::SwapEntryViewController(SwapEntry entry) : entry(std::move(entry))
{
    // The parameter hides the member of the same name and has been moved from, so this-> is needed
    // to reach the stored title.
    setTitle(this->entry.title);
}

SwapEntryViewController::~SwapEntryViewController() = default;

bool SwapEntryViewController::isUnlocked() const
{
    return UserDefaultsFacade::hasValue(entry.unlockKey);
}

void SwapEntryViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    // What the page shows when the player comes back to it: the way to the swap page again.
    auto* button = view().addNew<CustomButton>(kit::Rect::make(16, 16, 240, 44));
    button->configure(true, std::nullopt, entry.openButtonTitle, false);
    button->onTap = [this] { openSwapPage(); };
    openButton = button;
    lockedView = std::make_shared<LockedViewPresenter>(entry.lockedTitle, entry.lockedMessage, this, tabBarController());
    if (!isUnlocked()) return;
    // Set before opening, so that the viewWillAppear after this load does not open the swap page a
    // second time.
    isPageLoaded = true;
    openSwapPage();
}

void SwapEntryViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (!isUnlocked()) {
        if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = false;
        lockedView->showBlur();
        lockedView->showLockedAlert();
        return;
    }
    if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = true;
    // The flag is still unset here if the page loaded while locked and was unlocked since.
    if (isPageLoaded) return;
    isPageLoaded = true;
    openSwapPage();
}

void SwapEntryViewController::openSwapPage()
{
    PagePresenter(navigationController()).showSwap(entry.action);
}

}
