#pragma once
// Shows the pictures of items won in a clear window of its own above everything, for
// screens that have no page of their own to fly them over.
#include "kit/Geometry.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kit { class Window; }

namespace tarnix {

class Item;

class LootAnimationWindow : public std::enable_shared_from_this<LootAnimationWindow> {
public:
    // Flies the items' pictures from start to end (screen points); when the last has gone,
    // onComplete runs and then the window goes away. Without an application window to show
    // it over, writes "No window scene found!" and does nothing more.
    void showLoot(const std::vector<std::shared_ptr<Item>>& items, std::function<void()> onComplete, kit::Point start,
                  kit::Point end);

    std::shared_ptr<kit::Window> window;   // the window of the fly-in running now
};

}
