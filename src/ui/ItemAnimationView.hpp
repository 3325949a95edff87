#pragma once
// Pictures of items just won: each bursts out of the start point to a random spot of the
// screen, grows, waits, then flies small into the end point and vanishes. Shown by
// LootAnimationWindow in a window of its own; the completion runs once, when the last
// picture has gone.
#include "kit/View.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit { class ImageView; }

namespace tarnix {

class Item;

class ItemAnimationView final : public kit::View {
public:
    // One picture in flight.
    struct ItemAnimation {
        std::string id;                 // new for each picture
        std::string imageName;
        kit::Point position;            // centre
        double size = 20;               // width and height
        bool isVisible = true;
    };

    ItemAnimationView(std::vector<std::shared_ptr<Item>> items, kit::Point startPoint, kit::Point endPoint,
                      std::function<void()> onComplete);

    // How many pictures show an item's count: none below 1, the count up to 9, then one
    // more for every order of magnitude or so, at most 30.
    static std::int64_t pictureCount(std::int64_t count);

    // Starts every picture at once; the first call only. With no picture to show, the
    // completion runs at once, since no picture's end would ever run it.
    void onAppear();

    std::vector<std::shared_ptr<Item>> items;
    kit::Point startPoint;
    kit::Point endPoint;
    std::function<void()> onComplete;
    std::vector<ItemAnimation> itemAnimations;   // one entry a picture; empty until shown

private:
    void arrive(std::size_t index);
    void redraw();
    std::vector<kit::ImageView*> pictures;       // one a picture, in the order of itemAnimations
    bool started = false;
};

}
