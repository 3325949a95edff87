#pragma once
// Pages side by side under a row of tabs; one is selected and shown. The delegate is
// asked before, and told after, a player's tap on a tab, never when code selects one.
#include "kit/NavigationBar.hpp"
#include "kit/TabBar.hpp"
#include "kit/ViewController.hpp"

namespace kit {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelect(TabBarController& /*tabs*/, ViewController& /*tab*/) { return true; }
    virtual void didSelect(TabBarController& /*tabs*/, ViewController& /*tab*/) {}
};

class TabBarController : public ViewController {
public:
    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children(); }
    // Keeps the selected page selected when it stays; else the same index, within range.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> tabs, bool animated = false);

    // -1 while there are no tabs.
    int selectedIndex() const { return selected; }
    ViewController* selectedViewController() const;
    // Selection by code: the pages appear and disappear, the delegate is not asked. An index
    // out of range is ignored.
    void setSelectedIndex(int index);
    void setSelectedViewController(const ViewController& tab);

    // The player's tap: should-select, then the selection (or, on the selected tab of a
    // stack, back to its root), then did-select.
    void tapTab(int index);

    TabBarControllerDelegate* delegate = nullptr;   // often the tab bar itself; not owned

    TabBar& tabBar() { return *bar; }
    // The overflow list's navigation bar, kept for its looks; with five tabs or fewer it
    // never shows.
    NavigationBar& moreNavigationBar() { return *moreBar; }
    // The tabs the player may rearrange; none stops rearranging.
    std::vector<ViewController*> customizableViewControllers() const;
    void setCustomizableViewControllers(std::optional<std::vector<ViewController*>> tabs);

    void loadView() override;

protected:
    std::vector<ViewController*> visibleChildren() const override;
    void placeChildViews() override;
    void childItemsChanged() override;

private:
    void selectNow(int index, bool animated);
    bool isOnScreen() const { return appearance() == Appearance::appeared; }

    std::shared_ptr<TabBar> bar;
    std::shared_ptr<NavigationBar> moreBar;
    View* content = nullptr;
    int selected = -1;
    std::vector<std::weak_ptr<ViewController>> customizable;
};

}
