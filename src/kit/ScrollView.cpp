/*
 * Scrolling replaces the bounds' origin and keeps their size.
 */
#include "kit/ScrollView.hpp"

namespace kit {

void ScrollView::setContentOffset(Point value, bool)
{
    setBounds(Rect{value, bounds().size});
}

}
