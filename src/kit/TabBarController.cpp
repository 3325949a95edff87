/*
 * Holds the tabs as child controllers and the selection as an index into them. Public changes to
 * either are handed as blocks to transition::perform, each holding the controller so that it
 * outlives the wait. Inside a block the index changes first, then the views if the controller is
 * on screen, and the bar is refreshed to match.
 */
#include "kit/TabBarController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Transition.hpp"
#include "kit/Window.hpp"

#include <algorithm>

namespace kit {

TabBarController::TabBarController()
    : bar(std::make_shared<TabBar>()), moreBar(std::make_shared<NavigationBar>())
{
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> tabs, bool animated)
{
    // shared_from_this needs a controller already owned by a shared_ptr; otherwise it throws.
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    transition::perform([self, tabs = std::move(tabs), animated]() mutable {
        // Nulls go before the search below, so that the index found there is also the index among
        // the children.
        std::erase(tabs, nullptr);
        // A copy, which keeps the old tabs alive while `previous`, a plain pointer, is still used
        // in the transition.
        auto before = self->children();
        ViewController* previous = self->selectedViewController();
        auto stays = std::find_if(tabs.begin(), tabs.end(), [previous](const auto& tab) { return tab.get() == previous; });
        // The selected page stays selected even if it moved. If it is gone, the old index is kept
        // within range: index 4 with three new tabs becomes 2, and -1 becomes 0.
        self->selected = tabs.empty() ? -1
                         : stays != tabs.end() ? static_cast<int>(stays - tabs.begin())
                                               : std::clamp(self->selected, 0, static_cast<int>(tabs.size()) - 1);
        // Filled before `tabs` is moved into the children below.
        self->customizable.assign(tabs.begin(), tabs.end());
        self->setChildren(std::move(tabs));
        if (self->isOnScreen()) self->transitionBetween(previous, self->selectedViewController(), animated);
        self->bar->refresh(*self);
        // Only tabs missing from the new list are released, and only after the transition has been
        // given its old page.
        for (auto& tab : before) {
            if (std::find(self->children().begin(), self->children().end(), tab) == self->children().end()) {
                self->release(std::move(tab));
            }
        }
    });
}

ViewController* TabBarController::selectedViewController() const
{
    if (selected < 0 || selected >= static_cast<int>(children().size())) return nullptr;
    return children()[static_cast<std::size_t>(selected)].get();
}

void TabBarController::setSelectedIndex(int index)
{
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    transition::perform([self, index] { self->selectNow(index, false); });
}

void TabBarController::setSelectedViewController(const ViewController& tab)
{
    const auto& tabs = children();
    auto found = std::find_if(tabs.begin(), tabs.end(), [&tab](const auto& entry) { return entry.get() == &tab; });
    // A page that is not one of the tabs is ignored.
    if (found != tabs.end()) setSelectedIndex(static_cast<int>(found - tabs.begin()));
}

void TabBarController::tapTab(int index)
{
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    transition::perform([self, index] {
        // Checked inside the block, against the tabs there are when it runs.
        if (index < 0 || index >= static_cast<int>(self->children().size())) return;
        auto tab = self->children()[static_cast<std::size_t>(index)];
        // The delegate is asked even when the tab is already selected, and a refusal also prevents
        // the pop below.
        if (self->delegate && !self->delegate->shouldSelect(*self, *tab)) return;
        if (index == self->selected) {
            // Tapping the selected tab takes its navigation stack back to the first page.
            if (auto* navigation = dynamic_cast<NavigationController*>(tab.get())) {
                if (!navigation->viewControllers().empty()) navigation->popToIndexNow(0, true);
            }
        } else {
            self->selectNow(index, false);
        }
        if (self->delegate) self->delegate->didSelect(*self, *tab);
    });
}

std::vector<ViewController*> TabBarController::customizableViewControllers() const
{
    std::vector<ViewController*> result;
    for (const auto& weak : customizable) {
        // Tabs that no longer exist are left out.
        if (auto tab = weak.lock()) result.push_back(tab.get());
    }
    return result;
}

void TabBarController::setCustomizableViewControllers(std::optional<std::vector<ViewController*>> tabs)
{
    customizable.clear();
    // No list and an empty list have the same result: no customizable tabs.
    if (!tabs) return;
    for (auto* tab : *tabs) {
        if (tab) customizable.push_back(tab->weak_from_this());
    }
}

void TabBarController::loadView()
{
    auto root = std::make_shared<View>(mainScreenBounds());
    content = root->addNew<View>(mainScreenBounds());
    root->addSubview(bar);
    setView(std::move(root));
}

std::vector<ViewController*> TabBarController::visibleChildren() const
{
    if (auto* tab = selectedViewController()) return {tab};
    return {};
}

void TabBarController::placeChildViews()
{
    bar->refresh(*this);
    // `content` is null until loadView has run.
    if (content) embedChildView(*content, selectedViewController());
}

void TabBarController::childItemsChanged()
{
    bar->refresh(*this);
}

void TabBarController::selectNow(int index, bool animated)
{
    // Selecting the current tab again ends here, with no transition.
    if (index < 0 || index >= static_cast<int>(children().size()) || index == selected) return;
    // Read before `selected` changes, as it is looked up through that index.
    ViewController* previous = selectedViewController();
    selected = index;
    if (isOnScreen()) {
        transitionBetween(previous, selectedViewController(), animated);
    } else {
        bar->refresh(*this);
    }
}

}
