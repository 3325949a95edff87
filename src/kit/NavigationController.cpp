/*
 * Keeps a stack of pages in the child list, the last being the top, and the bar and shown page in
 * step with it. The public stack changes wrap their work in a step given to transition::perform,
 * and the private methods ending in Now do it: replace the children, then either run a transition
 * between the old and new top or, off screen, just refresh the bar. Pages that leave the stack are
 * released last.
 */
#include "kit/NavigationController.hpp"

#include "kit/Log.hpp"
#include "kit/Transition.hpp"
#include "kit/Window.hpp"

#include <algorithm>

namespace kit {

// Sets the children directly, since shared_from_this cannot be used until a shared pointer owns
// the controller. The public stack changes do need that owner.
NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : bar(std::make_shared<NavigationBar>())
{
    if (root) setChildren({std::move(root)});
}

ViewController* NavigationController::topViewController() const
{
    return children().empty() ? nullptr : children().back().get();
}

ViewController* NavigationController::visibleViewController() const
{
    // Looks one level up only: a page presented by the presented page is not followed.
    auto* top = topViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> page, bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The step holds the controller strongly, so it stays alive until the step is done.
    transition::perform([self, page = std::move(page), animated]() mutable { self->pushNow(std::move(page), animated); });
}

void NavigationController::popViewController(bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    transition::perform([self, animated] {
        // The size is read inside the step, so it is the stack's at that moment. With three pages
        // the index is 1, the page beneath the top.
        if (self->children().size() > 1) self->popToIndexNow(self->children().size() - 2, animated);
    });
}

void NavigationController::popViewControllerIfTop(const ViewController& page, bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // A weak pointer lets the step find out that the page has gone, where the plain reference
    // would dangle.
    auto weakPage = page.weak_from_this();
    transition::perform([self, weakPage, animated] {
        auto wanted = weakPage.lock();
        if (wanted && self->children().size() > 1 && self->topViewController() == wanted.get()) {
            self->popToIndexNow(self->children().size() - 2, animated);
        }
    });
}

void NavigationController::popToRootViewController(bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    transition::perform([self, animated] {
        if (!self->children().empty()) self->popToIndexNow(0, animated);
    });
}

void NavigationController::popToViewController(const ViewController& page, bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto weakPage = page.weak_from_this();
    transition::perform([self, weakPage, animated] {
        auto wanted = weakPage.lock();
        if (!wanted) return;
        const auto index = self->indexOf(*wanted);
        // An index equal to the size means the page is not in this stack, and nothing is popped.
        if (index < self->children().size()) self->popToIndexNow(index, animated);
    });
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> pages, bool animated)
{
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    transition::perform([self, pages = std::move(pages), animated]() mutable { self->setNow(std::move(pages), animated); });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    bar->hidden = hidden;
}

void NavigationController::loadView()
{
    auto root = std::make_shared<View>(mainScreenBounds());
    root->addSubview(bar);
    content = root->addNew<View>(mainScreenBounds());
    setView(std::move(root));
}

std::vector<ViewController*> NavigationController::visibleChildren() const
{
    if (auto* top = topViewController()) return {top};
    return {};
}

void NavigationController::placeChildViews()
{
    bar->refresh(this);
    // The content view exists only once loadView has run.
    if (content) embedChildView(*content, topViewController());
}

void NavigationController::childItemsChanged()
{
    bar->refresh(this);
}

void NavigationController::pushNow(std::shared_ptr<ViewController> page, bool animated)
{
    if (!page) return;
    if (page->parent() || page->presentingViewController()) {
        Console::print("Pushing a page that is already shown elsewhere is not supported");
        return;
    }
    lastAnimatedFlag = animated;
    ViewController* previous = topViewController();
    auto stack = children();
    stack.push_back(page);
    setChildren(std::move(stack));
    if (!isOnScreen()) {
        bar->refresh(this);
        return;
    }
    // As on the platform, the pushed page loads before the page beneath starts to go.
    page->view();
    transitionBetween(previous, page.get(), animated);
}

void NavigationController::popToIndexNow(std::size_t index, bool animated)
{
    // Popping to the top page or beyond changes nothing, not even the animated flag. Past this
    // check at least one page is removed, which the use of removed.back() below relies on.
    if (index + 1 >= children().size()) return;
    lastAnimatedFlag = animated;
    auto stack = children();
    // With four pages and index 1, pages 2 and 3 go here and 0 and 1 stay. The transition then
    // runs straight from page 3 to page 1. These copies keep the leaving pages alive through it,
    // until they are released.
    std::vector<std::shared_ptr<ViewController>> removed(stack.begin() + static_cast<std::ptrdiff_t>(index + 1), stack.end());
    stack.resize(index + 1);
    setChildren(std::move(stack));
    if (isOnScreen()) {
        transitionBetween(removed.back().get(), topViewController(), animated);
    } else {
        bar->refresh(this);
    }
    for (auto& page : removed) release(std::move(page));
}

void NavigationController::setNow(std::vector<std::shared_ptr<ViewController>> pages, bool animated)
{
    std::erase(pages, nullptr);
    lastAnimatedFlag = animated;
    // Holds the old pages so that the raw pointer to the previous top stays valid through the
    // transition.
    auto before = children();
    ViewController* previous = topViewController();
    for (auto& page : pages) {
        // Pages already in this stack may be kept or reordered. The check runs before the children
        // are replaced, so a refusal leaves the stack as it was.
        if (page->parent() && page->parent() != this) {
            Console::print("A page in the new stack is already shown elsewhere");
            return;
        }
    }
    setChildren(std::move(pages));
    if (isOnScreen()) {
        transitionBetween(previous, topViewController(), animated);
    } else {
        bar->refresh(this);
    }
    for (auto& page : before) {
        // Releases only the pages the new stack lacks: going from A, B, C to A, D releases B and
        // C.
        if (indexOf(*page) >= children().size()) release(std::move(page));
    }
}

std::size_t NavigationController::indexOf(const ViewController& page) const
{
    const auto& stack = children();
    auto found = std::find_if(stack.begin(), stack.end(), [&page](const auto& entry) { return entry.get() == &page; });
    return static_cast<std::size_t>(found - stack.begin());
}

}
