#pragma once
// A button in a navigation bar: a title or an image, or a custom view the page made.
// The item owns the view that the bar shows.
#include "kit/Button.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

enum class BarButtonItemStyle { plain, done };

class BarButtonItem {
public:
    BarButtonItem(std::optional<std::string> title, std::optional<std::string> imageName,
                  BarButtonItemStyle style = BarButtonItemStyle::plain, std::function<void()> action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);

    BarButtonItemStyle style = BarButtonItemStyle::plain;
    // The button of a title or image item; absent for a custom view.
    Button* button() const { return ownButton.get(); }
    const std::shared_ptr<View>& view() const { return shown; }

private:
    std::shared_ptr<Button> ownButton;
    std::shared_ptr<View> shown;
};

}
