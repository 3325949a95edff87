/*
 * Puts one AnimatingImageView on the key window for each picture an item is due and sets them all
 * flying within the same call. Items are taken in list order, and ItemAnimationView::pictureCount
 * turns each count into a number of pictures.
 */
#include "ui/ItemAnimator.hpp"

#include "items/Item.hpp"
#include "kit/Application.hpp"
#include "kit/NavigationBar.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Window.hpp"
#include "ui/AnimatingImageView.hpp"
#include "ui/ItemAnimationView.hpp"

namespace tarnix {

void ItemAnimator::animateItems(const std::vector<std::shared_ptr<Item>>& items, kit::Point start, kit::Point end) const
{
    bool isFirstPicture = true;
    for (const auto& item : items) {
        // Null items are skipped without using up the first picture, which goes to the first item
        // that has a picture to show.
        if (!item) continue;
        const auto pictures = ItemAnimationView::pictureCount(item->count());
        for (std::int64_t picture = 0; picture < pictures; ++picture) {
            auto view = std::make_shared<AnimatingImageView>(kit::Rect::make(0, 0, 50, 50));
            view->contentMode = kit::ContentMode::scaleAspectFit;
            view->loadImage(item->imageName(), kit::ContentMode::scaleAspectFit);
            if (auto* window = kit::Application::shared().keyWindow()) window->addSubview(view);

            auto navigation = navigationController.lock();
            // With the controller gone the height is 0 and the points are used unshifted; with a
            // bar 44 high, a start at y 200 becomes 244.
            const double navigationHeight = navigation ? navigation->navigationBar().frame().size.height : 0;
            if (isFirstPicture) {
                // The cast gives null when the page is gone or is no such delegate, and then no
                // later picture takes its place.
                view->delegate = std::dynamic_pointer_cast<AnimatingImageViewDelegate>(parentViewController.lock());
                isFirstPicture = false;
            }
            view->animate(kit::mainScreenBounds(), true, {start.x, start.y + navigationHeight},
                          {end.x, end.y + navigationHeight});
        }
    }
}

}
