#pragma once
// Shows items just won on a page: their pictures burst out of where they were won, scatter
// over the screen and fly into one point, over the key window. Keeps nothing between
// calls; the pictures take themselves away.
#include "kit/Geometry.hpp"

#include <memory>
#include <vector>

namespace kit {
class NavigationController;
class ViewController;
}

namespace tarnix {

class Item;

class ItemAnimator {
public:
    // Start and end are in the page's coordinates; the navigation bar's height shifts both.
    // Only the first picture's landing reaches the page, when it is an
    // AnimatingImageViewDelegate.
    void animateItems(const std::vector<std::shared_ptr<Item>>& items, kit::Point start, kit::Point end) const;

    std::weak_ptr<kit::ViewController> parentViewController;
    std::weak_ptr<kit::NavigationController> navigationController;
};

}
