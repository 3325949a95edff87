#pragma once
// A stack of pages: the top one is shown under the navigation bar, whose back button
// pops it. Changes complete at once whatever the animated flag, which is kept for tests.
// A change while the stack is not on screen only changes the stack: the new top page
// loads and appears when the stack is shown.
#include "kit/NavigationBar.hpp"
#include "kit/ViewController.hpp"

namespace kit {

class NavigationController : public ViewController {
public:
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children(); }
    ViewController* topViewController() const;
    // The page the player sees: what the top page presents, else the top page.
    ViewController* visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController> page, bool animated);
    // Popping the root does nothing.
    void popViewController(bool animated);
    // Pops only when the page is the top one (and not the root); else nothing.
    void popViewControllerIfTop(const ViewController& page, bool animated);
    void popToRootViewController(bool animated);
    void popToViewController(const ViewController& page, bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> pages, bool animated);

    // The animated flag of the last push, pop or stack change.
    std::optional<bool> lastAnimated() const { return lastAnimatedFlag; }

    NavigationBar& navigationBar() { return *bar; }
    bool isNavigationBarHidden() const { return bar->hidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void loadView() override;

protected:
    std::vector<ViewController*> visibleChildren() const override;
    void placeChildViews() override;
    void childItemsChanged() override;

private:
    friend class TabBarController;
    void pushNow(std::shared_ptr<ViewController> page, bool animated);
    void popToIndexNow(std::size_t index, bool animated);
    void setNow(std::vector<std::shared_ptr<ViewController>> pages, bool animated);
    std::size_t indexOf(const ViewController& page) const;
    bool isOnScreen() const { return appearance() == Appearance::appeared; }

    std::shared_ptr<NavigationBar> bar;
    View* content = nullptr;
    std::optional<bool> lastAnimatedFlag;
};

}
