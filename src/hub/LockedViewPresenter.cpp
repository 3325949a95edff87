/*
 * Runs the lock in two halves: showBlur and showLockedAlert put the cover and the message up, and
 * dismissLock, called by the alert's button, undoes both and leaves the page. The presenter must
 * be held by a shared_ptr, because the button reaches it through weak_from_this.
 */
#include "hub/LockedViewPresenter.hpp"

#include "kit/AlertController.hpp"
#include "kit/BlurView.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/WeakRef.hpp"

namespace tarnix {

LockedViewPresenter::LockedViewPresenter(std::optional<std::string> title, std::optional<std::string> message,
                                         kit::ViewController* parentViewController,
                                         kit::TabBarController* tabBarController)
    : parentViewController(parentViewController), tabBarController(kit::weakRef(tabBarController)),
      title(std::move(title)), message(std::move(message))
{
}

void LockedViewPresenter::showBlur()
{
    // The stored view doubles as the "already covered" mark, so a second call does not lay another
    // blur on top.
    if (hideBlurBackgroundView || !parentViewController) return;
    auto& page = parentViewController->view();
    hideBlurBackgroundView = std::make_shared<kit::BlurView>(kit::BlurStyle::light);
    hideBlurBackgroundView->setFrame(page.bounds());
    page.addSubview(hideBlurBackgroundView);
}

void LockedViewPresenter::showLockedAlert()
{
    if (!parentViewController) return;
    auto alert = std::make_shared<kit::AlertController>(title, message, kit::AlertControllerStyle::alert);
    // Held weakly so that the alert does not keep the presenter, and its plain pointer to the
    // page, alive after the page has gone; the button then does nothing.
    alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, [weak = weak_from_this()] {
                          if (auto self = weak.lock()) self->dismissLock();
                      }});
    parentViewController->present(alert, true);
}

void LockedViewPresenter::dismissLock()
{
    if (hideBlurBackgroundView) hideBlurBackgroundView->removeFromSuperview();
    // Clearing the mark lets showBlur cover the page again on a later visit.
    hideBlurBackgroundView.reset();
    if (parentViewController) {
        if (auto* navigation = parentViewController->navigationController()) navigation->popToRootViewController(true);
    }
    // The stack is emptied first, then the tab changes; a tab bar that no longer exists is
    // skipped.
    if (auto tabs = tabBarController.lock()) tabs->setSelectedIndex(0);
}

}
