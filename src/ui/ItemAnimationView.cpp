/*
 * Pops up pictures of the given items at random spots, flies them to one end point and reports
 * when the last has landed. onAppear turns the items into animation records and image views that
 * share an index, then starts a pop and two chained delayed calls for each record. Each step
 * changes the record and calls redraw, which copies the records to the views. arrive hides a
 * picture and runs onComplete once none is visible.
 */
#include "ui/ItemAnimationView.hpp"

#include "items/Item.hpp"
#include "kit/Animation.hpp"
#include "kit/ImageView.hpp"
#include "kit/Random.hpp"
#include "kit/Resources.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Uuid.hpp"
#include "kit/WeakRef.hpp"

#include <algorithm>
#include <utility>

namespace tarnix {
namespace {

constexpr double itemPopDuration = 0.1;
constexpr double pauseDuration = 0.2;
constexpr double itemFlightDuration = 0.75;
constexpr double smallSize = 20;
constexpr double largeSize = 100;

// A uniform value from low to high. A range narrower than nothing (a scatter area smaller
// than a picture) gives its lower bound rather than a spot outside the area.
double uniformBetween(double low, double high)
{
    // Written as a negation so that a NaN bound also returns low.
    if (!(high > low)) return low;
    // Shifting a 64-bit word by 11 leaves 53 bits, as many as a double holds exactly, so unit is
    // at least 0 and below 1.
    const double unit = static_cast<double>(kit::Random::word() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

}

ItemAnimationView::ItemAnimationView(std::vector<std::shared_ptr<Item>> items, kit::Point startPoint,
                                     kit::Point endPoint, std::function<void()> onComplete)
    : items(std::move(items)), startPoint(startPoint), endPoint(endPoint), onComplete(std::move(onComplete))
{
}

// Squeezes a stack's count into at most 30 pictures, and a larger count never gives fewer: 9 gives
// 9, 250 gives 10 + 2 = 12, 45000 gives 20 + 4 = 24.
std::int64_t ItemAnimationView::pictureCount(std::int64_t count)
{
    if (count <= 0) return 0;
    if (count < 10) return count;
    if (count < 1000) return 10 + count / 100;
    if (count < 100000) return 20 + count / 10000;
    return 30;
}

void ItemAnimationView::onAppear()
{
    // Without this, appearing again would append a second set of records and views and run the
    // animation once more.
    if (started) return;
    started = true;
    for (const auto& item : items) {
        if (!item) continue;
        const auto count = pictureCount(item->count());
        for (std::int64_t picture = 0; picture < count; ++picture)
            itemAnimations.push_back({kit::makeUuid(), item->imageName(), startPoint, smallSize, true});
    }
    for (const auto& animation : itemAnimations) {
        // The name is used as it is: a picture that does not ship draws nothing.
        auto image = kit::Resources::shared().contains(animation.imageName) ? std::optional(animation.imageName) : std::nullopt;
        // A view is added even when there is no image, because redraw pairs views and records by
        // index.
        pictures.push_back(addNew<kit::ImageView>(std::move(image)));
    }
    redraw();
    // With no pictures, arrive would never be called, so completion is reported here.
    if (itemAnimations.empty()) {
        if (onComplete) onComplete();
        return;
    }

    const auto area = bounds();
    const double insetX = area.width() * 0.05;
    const double insetY = area.height() * 0.05;
    const double minX = area.minX() + insetX, maxX = area.maxX() - insetX;
    const double minY = area.minY() + insetY, maxY = area.maxY() - insetY;
    auto weak = kit::weakRef(this);
    for (std::size_t index = 0; index < itemAnimations.size(); ++index) {
        // x is the left edge, so the full size is taken off the upper bound. In an area from 0 to
        // 400, x runs from 20 to 280 and the centre from 70 to 330.
        const double x = uniformBetween(minX, maxX - largeSize);
        const double y = uniformBetween(minY, maxY - largeSize);
        kit::animate(itemPopDuration, 0, kit::AnimationCurve::easeOut, [&] {
            itemAnimations[index].position = {x + largeSize / 2, y + largeSize / 2};
            itemAnimations[index].size = largeSize;
            redraw();
        });
        // The flight starts 0.3 seconds after the pop and takes 0.75 more. The view may be gone by
        // then, so both delayed calls hold a weak reference and do nothing if it no longer
        // resolves.
        kit::dispatchMainAfter(itemPopDuration + pauseDuration, [weak, index] {
            auto self = weak.lock();
            if (!self) return;
            kit::animate(itemFlightDuration, 0, kit::AnimationCurve::easeIn, [&] {
                self->itemAnimations[index].position = self->endPoint;
                self->itemAnimations[index].size = smallSize;
                self->redraw();
            });
            kit::dispatchMainAfter(itemFlightDuration, [weak, index] {
                if (auto self = weak.lock()) self->arrive(index);
            });
        });
    }
}

void ItemAnimationView::arrive(std::size_t index)
{
    itemAnimations[index].isVisible = false;
    redraw();
    // Each picture has its own arrival call, and the one that finds no other still visible reports
    // completion.
    const bool anyVisible = std::any_of(itemAnimations.begin(), itemAnimations.end(),
                                        [](const ItemAnimation& animation) { return animation.isVisible; });
    if (!anyVisible && onComplete) onComplete();
}

void ItemAnimationView::redraw()
{
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const auto& animation = itemAnimations[index];
        // position is the picture's centre: size 100 at (200, 300) puts the frame's corner at
        // (150, 250).
        pictures[index]->setFrame(kit::Rect::make(animation.position.x - animation.size / 2,
                                                  animation.position.y - animation.size / 2, animation.size, animation.size));
        pictures[index]->hidden = !animation.isVisible;
    }
}

}
