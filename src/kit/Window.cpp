/*
 * Shows a root page in a window and finds the page on top of it. A window starts hidden and merely
 * stores its root; showing it, or swapping the root while shown, hands a block to
 * transition::perform that loads the root's view, puts it in the window and runs its appearance
 * callbacks. Each block checks the current root again when it runs.
 */
#include "kit/Window.hpp"

#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Reset.hpp"
#include "kit/Transition.hpp"
#include "kit/ViewController.hpp"

#include <cassert>

namespace kit {
namespace {

// The page presented by this page or by the page it shows inside (a stack's top page, the
// selected tab), if any.
ViewController* presentedInside(ViewController& page)
{
    // A page presented by the container itself wins over one presented by the page inside it.
    if (auto* presented = page.presentedViewController()) return presented;
    if (auto* navigation = dynamic_cast<NavigationController*>(&page)) {
        if (auto* top = navigation->topViewController()) return presentedInside(*top);
    }
    if (auto* tabs = dynamic_cast<TabBarController*>(&page)) {
        if (auto* tab = tabs->selectedViewController()) return presentedInside(*tab);
    }
    return nullptr;
}

// The cast is unchecked, so pass only weak references taken from a Window. Gives null once the
// window has gone.
std::shared_ptr<Window> owning(const std::weak_ptr<View>& weak)
{
    return std::static_pointer_cast<Window>(weak.lock());
}

Rect& screenBounds()
{
    // Allocated once and kept for the whole run, since the reset hook holds the pointer; a reset
    // writes the default size back into the same object.
    static Rect* bounds = [] {
        auto* made = new Rect(Rect::make(0, 0, 390, 844));
        ResetHooks::add("kit.Screen", [made] { *made = Rect::make(0, 0, 390, 844); });
        return made;
    }();
    return *bounds;
}

}

Rect mainScreenBounds()
{
    return screenBounds();
}

void setMainScreenBounds(Rect bounds)
{
    screenBounds() = bounds;
}

Window::Window(Rect frame) : View(frame)
{
    hidden = true;
}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> page)
{
    auto previous = std::move(root);
    root = std::move(page);
    // A hidden window has no appearances to move; makeVisible shows whichever root is stored by
    // then.
    if (hidden) return;
    assert(!weak_from_this().expired() && "a window is owned through a shared_ptr");
    // The block owns the old page, so it lives through its disappearance, but holds the window
    // weakly: if that has gone, the old page still disappears and nothing new is shown.
    transition::perform([previous, next = root, weak = weak_from_this()] {
        auto self = owning(weak);
        if (previous) {
            previous->beginAppearanceTransition(false, false);
            previous->endAppearanceTransition();
            if (previous->viewIfLoaded()) previous->viewIfLoaded()->removeFromSuperview();
        }
        // If the root was replaced again before this ran, the later call's block shows its own
        // page.
        if (self && next && next == self->root) self->showRoot();
    });
}

void Window::makeKeyAndVisible()
{
    Application::shared().setKeyWindow(this);
    makeVisible();
}

void Window::makeVisible()
{
    // A second call must not run the root's appearance callbacks again.
    if (!hidden) return;
    hidden = false;
    assert(!weak_from_this().expired() && "a window is owned through a shared_ptr");
    transition::perform([next = root, weak = weak_from_this()] {
        auto self = owning(weak);
        if (self && next && next == self->root) self->showRoot();
    });
}

void Window::showRoot()
{
    View& rootView = root->view();
    rootView.setFrame(bounds());
    // Index 0 keeps the root's view beneath the views of pages presented over it.
    if (rootView.superview() != this) insertSubview(rootView.shared_from_this(), 0);
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow() == this;
}

ViewController* Window::topPresentedViewController() const
{
    ViewController* top = root.get();
    while (top) {
        auto* above = presentedInside(*top);
        if (!above) break;
        top = above;
    }
    return top;
}

}
