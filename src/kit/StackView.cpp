/*
 * Keeps the arranged order as weak pointers beside the ordinary subviews, so the list alone keeps
 * no view alive.
 */
#include "kit/StackView.hpp"

#include <algorithm>

namespace kit {

View* StackView::addArrangedSubview(std::shared_ptr<View> view)
{
    // Taken first, since the next line moves `view` away.
    std::weak_ptr<View> weak = view;
    View* added = addSubview(std::move(view));
    if (added) arranged.push_back(std::move(weak));
    return added;
}

void StackView::removeArrangedSubview(View* view)
{
    std::erase_if(arranged, [view](const auto& weak) { return weak.lock().get() == view; });
}

std::vector<View*> StackView::arrangedSubviews() const
{
    std::vector<View*> result;
    for (const auto& weak : arranged) {
        auto view = weak.lock();
        // Skips a view that now has another parent or none.
        if (view && view->superview() == this) result.push_back(view.get());
    }
    return result;
}

}
