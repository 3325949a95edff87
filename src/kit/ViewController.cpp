/*
 * Runs the life of a page: loading its view on first use, moving it through the appearance states,
 * presenting and dismissing it over others, and keeping its child pages. present() and dismiss()
 * hand their work to transition::perform, which leads to presentNow() and dismissNow(). Both of
 * those drive beginAppearanceTransition() and endAppearanceTransition(), which pass each change on
 * to the visible children. A page owns its children and the page it presents, while
 * parentController and presenting are raw pointers back that must be cleared when the link ends.
 */
#include "kit/ViewController.hpp"

#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ReleasePool.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Transition.hpp"
#include "kit/Window.hpp"

#include <algorithm>
#include <cassert>

namespace kit {
namespace {

std::string describe(const ViewController& page)
{
    if (!page.storyboardIdentifier.empty()) return page.storyboardIdentifier;
    return page.title().value_or("a page");
}

}

ViewController::ViewController() : navItem(*this), tabItem(*this) {}

ViewController::~ViewController()
{
    // Children may be held elsewhere and outlive this page. The check leaves alone a child that
    // has since been given another parent.
    for (auto& child : childList) {
        if (child->parentController == this) child->parentController = nullptr;
    }
    if (presented && presented->presenting == this) presented->presenting = nullptr;
}

View& ViewController::view()
{
    // ownView is set before viewDidLoad() runs, so view() can be used there. Calling view() inside
    // loadView() before a view is set would start loadView() again.
    if (!ownView) {
        loadView();
        if (!ownView) ownView = std::make_shared<View>(mainScreenBounds());
        viewDidLoad();
    }
    return *ownView;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    ownView = std::move(view);
}

void ViewController::loadView()
{
    ownView = std::make_shared<View>(mainScreenBounds());
}

void ViewController::setTitle(std::optional<std::string> title)
{
    titleText = title;
    navItem.setTitle(title);
    tabItem.setTitle(std::move(title));
}

NavigationController* ViewController::navigationController() const
{
    // The search begins at the parent, so a navigation controller does not find itself, only one
    // that contains it.
    for (auto* at = parentController; at; at = at->parentController) {
        if (auto* navigation = dynamic_cast<NavigationController*>(at)) return navigation;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (auto* at = parentController; at; at = at->parentController) {
        if (auto* tabs = dynamic_cast<TabBarController*>(at)) return tabs;
    }
    return nullptr;
}

ViewController* ViewController::presentingViewController() const
{
    // Begins at this page and climbs, so a child of a presented container finds the container's
    // presenter.
    for (auto* at = this; at; at = at->parentController) {
        if (at->presenting) return at->presenting;
    }
    return nullptr;
}

ViewController& ViewController::rootAncestor()
{
    ViewController* top = this;
    while (top->parentController) top = top->parentController;
    return *top;
}

void ViewController::present(std::shared_ptr<ViewController> page, bool animated, std::function<void()> completion)
{
    // The captured pointer keeps this page alive until the work has run. The page must already be
    // owned by a shared_ptr, or shared_from_this() throws.
    auto self = shared_from_this();
    transition::perform([self, page = std::move(page), animated, completion = std::move(completion)]() mutable {
        self->presentNow(std::move(page), animated, std::move(completion));
    });
}

void ViewController::presentNow(std::shared_ptr<ViewController> page, bool animated, std::function<void()> completion)
{
    if (!page) return;
    // A page presents one other at a time. A refused presentation is logged and its completion is
    // dropped without being called.
    if (presented) {
        Console::print("Attempt to present " + describe(*page) + " on " + describe(*this) +
                       " which is already presenting " + describe(*presented));
        return;
    }
    // The outermost container is what gets covered, so its state is the one checked: it must have
    // finished appearing, and a page still in Appearance::appearing is refused.
    auto& covered = rootAncestor();
    Window* window = covered.viewIfLoaded() ? covered.viewIfLoaded()->window() : nullptr;
    if (!window || covered.appearance() != Appearance::appeared || page->parentController || page->presenting) {
        Console::print("Attempt to present " + describe(*page) + " on " + describe(*this) +
                       " whose view is not in the window hierarchy");
        return;
    }
    // Both links are made before view() may load the page, so its viewDidLoad() can already find
    // the presenter.
    presented = page;
    page->presenting = this;
    View& pageView = page->view();
    pageView.setFrame(window->bounds());
    pageView.accessibilityViewIsModal = true;
    window->addSubview(page->ownView);
    // The page beneath stays in the window: the walker reads only the modal page on top.
    const bool covers = page->modalPresentationStyle == ModalPresentationStyle::fullScreen;
    // For a full-screen page the callbacks come as will disappear, will appear, did disappear, did
    // appear. With another style the covered page gets none of them and remains appeared.
    if (covers) covered.beginAppearanceTransition(false, animated);
    page->beginAppearanceTransition(true, animated);
    if (covers) covered.endAppearanceTransition();
    page->endAppearanceTransition();
    if (completion) transition::afterCurrent(std::move(completion));
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    auto self = shared_from_this();
    transition::perform([self, animated, completion = std::move(completion)]() mutable {
        self->dismissNow(animated, std::move(completion));
    });
}

void ViewController::dismissNow(bool animated, std::function<void()> completion)
{
    // What this page presents is preferred, then the nearest presented page from this one up. If A
    // presents B and B presents C, dismissing from A targets B and takes C away first, while
    // dismissing from B or from C removes just C.
    ViewController* target = presented.get();
    if (!target) {
        for (auto* at = this; at && !target; at = at->parentController) {
            if (at->presenting) target = at;
        }
    }
    if (!target) {
        Console::print("Nothing to dismiss from " + describe(*this));
        return;
    }
    // Whatever the target presents goes first, from the top down.
    if (target->presented) target->dismissNow(false, {});
    ViewController* presenter = target->presenting;
    auto& covered = presenter->rootAncestor();
    const bool covers = target->modalPresentationStyle == ModalPresentationStyle::fullScreen;
    target->beginAppearanceTransition(false, animated);
    if (covers) covered.beginAppearanceTransition(true, animated);
    target->endAppearanceTransition();
    if (covers) covered.endAppearanceTransition();
    if (target->ownView) target->ownView->removeFromSuperview();
    // Moving the pointer out empties presenter->presented while gone still holds the page, so the
    // next line writes to a live object.
    auto gone = std::move(presenter->presented);
    target->presenting = nullptr;
    ReleasePool::keep(std::move(gone));
    if (completion) transition::afterCurrent(std::move(completion));
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    if (isAppearing) {
        // A repeated begin stops here and does not reach the children, so viewWillAppear() is not
        // called twice for one appearance.
        if (state == Appearance::appearing || state == Appearance::appeared) return;
        // Loads the view first, so that viewDidLoad() comes before viewWillAppear().
        view();
        state = Appearance::appearing;
        lastAnimated = animated;
        viewWillAppear(animated);
        placeChildViews();
    } else {
        if (state == Appearance::disappearing || state == Appearance::disappeared) return;
        state = Appearance::disappearing;
        lastAnimated = animated;
        viewWillDisappear(animated);
    }
    for (auto* child : visibleChildren()) child->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // The end call takes no flag of its own; it reuses the one stored by the matching begin, so
    // the will and did callbacks agree.
    const bool animated = lastAnimated.value_or(false);
    if (state == Appearance::appearing) {
        state = Appearance::appeared;
        viewDidAppear(animated);
    } else if (state == Appearance::disappearing) {
        state = Appearance::disappeared;
        viewDidDisappear(animated);
    } else {
        // An end with no begin before it changes nothing and is not passed to the children.
        return;
    }
    for (auto* child : visibleChildren()) child->endAppearanceTransition();
}

void ViewController::transitionBetween(ViewController* from, ViewController* to, bool animated)
{
    if (from == to) {
        placeChildViews();
        return;
    }
    if (from) from->beginAppearanceTransition(false, animated);
    // Placed between the two begins, so the old page's viewWillDisappear() runs before the views
    // change and the new page's viewWillAppear() after it. Either page may be null.
    placeChildViews();
    if (to) to->beginAppearanceTransition(true, animated);
    if (from) from->endAppearanceTransition();
    if (to) to->endAppearanceTransition();
}

void ViewController::embedChildView(View& holder, ViewController* child)
{
    // Counts down because each removal shortens the list being walked. A null child empties the
    // holder.
    for (auto index = holder.subviews().size(); index > 0; --index) {
        View* shown = holder.subviews()[index - 1].get();
        if (!child || shown != child->viewIfLoaded()) shown->removeFromSuperview();
    }
    if (!child) return;
    View& childView = child->view();
    // A view already in the holder keeps its present frame; one that arrives is fitted to the
    // holder's bounds.
    if (childView.superview() != &holder) {
        childView.setFrame(holder.bounds());
        holder.addSubview(childView.shared_from_this());
    }
}

void ViewController::setChildren(std::vector<std::shared_ptr<ViewController>> children)
{
    for (auto& child : children) {
        assert(child && (!child->parentController || child->parentController == this));
        child->parentController = this;
    }
    // A child left out of the new list still points to this page until release() is called for it.
    childList = std::move(children);
}

void ViewController::release(std::shared_ptr<ViewController> child)
{
    if (!child) return;
    // Call this after setChildren(): a child still in the list keeps its parent pointer.
    const bool stillChild = std::find(childList.begin(), childList.end(), child) != childList.end();
    if (!stillChild && child->parentController == this) child->parentController = nullptr;
    ReleasePool::keep(std::move(child));
}

void ViewController::itemsChanged()
{
    // Tells each ancestor in turn, nearest first, since a container further up may also show this
    // page's items.
    for (auto* at = parentController; at; at = at->parentController) at->childItemsChanged();
}

}
