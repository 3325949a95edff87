#pragma once
// A row or column of arranged views. Only the order and the values are kept; there is
// no layout.
#include "kit/View.hpp"

namespace kit {

enum class Axis { horizontal, vertical };

class StackView : public View {
public:
    using View::View;

    // Adds the view as the last subview and the last arranged one.
    View* addArrangedSubview(std::shared_ptr<View> view);
    // Stops arranging the view; it stays a subview, as on the platform.
    void removeArrangedSubview(View* view);
    std::vector<View*> arrangedSubviews() const;

    Axis axis = Axis::horizontal;
    double spacing = 0;

private:
    std::vector<std::weak_ptr<View>> arranged;
};

}
