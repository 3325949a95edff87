#pragma once
// A page: it owns a view, loaded on first use, and is told when it is about to appear,
// has appeared, is about to disappear and has disappeared, in the platform's order. A
// page may present another page over itself and dismiss it.
//
// Pages are owned through std::shared_ptr by their container (navigation or tab bar
// controller), by the page that presented them, or by the window.
#include "kit/NavigationItem.hpp"
#include "kit/TabBarItem.hpp"
#include "kit/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class NavigationController;
class TabBarController;

// A full-screen page covers the page beneath, which disappears until it is dismissed;
// every other style (and an alert) leaves the page beneath on screen.
enum class ModalPresentationStyle { automatic, fullScreen, pageSheet, formSheet, overFullScreen, overCurrentContext };
enum class ModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };

enum class Appearance { disappeared, appearing, appeared, disappearing };

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The page's view: loadView and viewDidLoad run once, on first use.
    View& view();
    View* viewIfLoaded() const { return ownView.get(); }
    bool isViewLoaded() const { return ownView != nullptr; }
    void setView(std::shared_ptr<View> view);

    virtual void loadView();             // a plain view the size of the screen
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Setting the title also sets the navigation item's and the tab bar item's titles.
    const std::optional<std::string>& title() const { return titleText; }
    void setTitle(std::optional<std::string> title);
    NavigationItem& navigationItem() { return navItem; }
    const NavigationItem& navigationItem() const { return navItem; }
    TabBarItem& tabBarItem() { return tabItem; }
    const TabBarItem& tabBarItem() const { return tabItem; }

    ViewController* parent() const { return parentController; }
    NavigationController* navigationController() const;     // the nearest one above
    TabBarController* tabBarController() const;
    ViewController* presentingViewController() const;       // also for a page inside a presented one
    ViewController* presentedViewController() const { return presented.get(); }

    // Presents the page over this one. Ignored, with a log line, while this page already
    // presents one or is not in a shown window.
    void present(std::shared_ptr<ViewController> page, bool animated, std::function<void()> completion = {});
    // Dismisses the page this one presents, or else the presented page this one is in.
    void dismiss(bool animated, std::function<void()> completion = {});
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::automatic;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::coverVertical;

    Appearance appearance() const { return state; }
    // The animated flag of the last appearance or disappearance callback.
    std::optional<bool> lastAppearanceAnimated() const { return lastAnimated; }
    // The storyboard identifier the page was made from, when it was.
    std::string storyboardIdentifier;

    // Containers move their children through appearances with these, as the platform's
    // custom containers do. Beginning to appear loads the view.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

protected:
    // The children on screen while this page is (a navigation controller's top page, a
    // tab bar controller's selected tab).
    virtual std::vector<ViewController*> visibleChildren() const { return {}; }
    // Puts the views of the visible children in place; called when this page appears.
    virtual void placeChildViews() {}
    // Told when a child's navigation item or tab bar item changed.
    virtual void childItemsChanged() {}
    const std::vector<std::shared_ptr<ViewController>>& children() const { return childList; }
    void setChildren(std::vector<std::shared_ptr<ViewController>> children);
    // Moves the appearance from one child to another: the old one's will-disappear, the new
    // child's view put in place (loading it when needed), its will-appear, then the old
    // one's did-disappear and the new one's did-appear.
    void transitionBetween(ViewController* from, ViewController* to, bool animated);
    // Makes the child's view (loading it) the one view in the holder; none empties it.
    void embedChildView(View& holder, ViewController* child);
    // Lets a child go: it is kept alive until the player's action that did it has ended.
    void release(std::shared_ptr<ViewController> child);
    // The controller at the top of this one's parents: the window's root or a presented page.
    ViewController& rootAncestor();

private:
    friend class NavigationItem;
    friend class TabBarItem;
    void itemsChanged();
    void presentNow(std::shared_ptr<ViewController> page, bool animated, std::function<void()> completion);
    void dismissNow(bool animated, std::function<void()> completion);

    std::shared_ptr<View> ownView;
    std::optional<std::string> titleText;
    NavigationItem navItem;
    TabBarItem tabItem;
    ViewController* parentController = nullptr;
    std::vector<std::shared_ptr<ViewController>> childList;
    std::shared_ptr<ViewController> presented;
    ViewController* presenting = nullptr;
    Appearance state = Appearance::disappeared;
    std::optional<bool> lastAnimated;
};

}
