#pragma once
// What a page shows in the navigation bar while it is on top: its title, the back
// button's title for the page pushed after it, and its bar buttons.
#include "kit/BarButtonItem.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class ViewController;

class NavigationItem {
public:
    explicit NavigationItem(ViewController& owner) : owner(owner) {}

    const std::optional<std::string>& title() const { return titleText; }
    void setTitle(std::optional<std::string> title);
    // What a screen reader says for the title when it differs from the text.
    const std::optional<std::string>& titleAccessibilityLabel() const { return titleLabel; }
    void setTitleAccessibilityLabel(std::optional<std::string> label);
    // The title of the back button on the next page; empty reads "Back".
    const std::optional<std::string>& backButtonTitle() const { return backTitle; }
    void setBackButtonTitle(std::optional<std::string> title);
    bool hidesBackButton() const { return hidesBack; }
    void setHidesBackButton(bool hides, bool animated = false);

    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return leftItems; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return rightItems; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { setLeftBarButtonItems(listOf(std::move(item))); }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { setRightBarButtonItems(listOf(std::move(item))); }

private:
    static std::vector<std::shared_ptr<BarButtonItem>> listOf(std::shared_ptr<BarButtonItem> item);
    void changed();

    ViewController& owner;
    std::optional<std::string> titleText;
    std::optional<std::string> titleLabel;
    std::optional<std::string> backTitle;
    bool hidesBack = false;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems;
};

}
