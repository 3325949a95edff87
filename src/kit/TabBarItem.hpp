/*
 * Keeps a page's four optional texts for the bar and passes word of each set call to the view
 * controller that the item was built with.
 */
#pragma once
// A page's entry in the tab bar: title, image and badge.
#include <optional>
#include <string>

namespace kit {

class ViewController;

class TabBarItem {
public:
    explicit TabBarItem(ViewController& owner) : owner(owner) {}

    const std::optional<std::string>& title() const { return titleText; }
    void setTitle(std::optional<std::string> title);
    const std::optional<std::string>& imageName() const { return image; }
    void setImageName(std::optional<std::string> name);
    const std::optional<std::string>& selectedImageName() const { return selectedImage; }
    void setSelectedImageName(std::optional<std::string> name);
    const std::optional<std::string>& badgeValue() const { return badge; }
    void setBadgeValue(std::optional<std::string> value);

private:
    void changed();

    // A reference, not ownership: the item must not outlive its page. It also rules out assigning
    // one item to another, so an item stays with its page.
    ViewController& owner;
    std::optional<std::string> titleText;
    std::optional<std::string> image;
    std::optional<std::string> selectedImage;
    std::optional<std::string> badge;
};

}
