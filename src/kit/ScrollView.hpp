#pragma once
// A view whose content can be larger than itself. The content offset is the origin of its
// bounds, as on the platform, so the bounds are the visible part of the content. Plain
// subviews stay readable by a screen reader whatever the offset; tables and collection
// views decide which of their cells are there.
#include "kit/View.hpp"

namespace kit {

class ScrollView : public View {
public:
    using View::View;

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);   // at once; not clamped
    Size contentSize;
    EdgeInsets contentInset;
    bool isScrollEnabled = true;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    void flashScrollIndicators() { ++indicatorFlashes; }
    int indicatorFlashCount() const { return indicatorFlashes; }

private:
    int indicatorFlashes = 0;
};

}
