#pragma once
// A view whose content can be larger than itself. Scrolling is kept as values; every
// subview stays readable by a screen reader whatever the offset.
#include "kit/View.hpp"

namespace kit {

class ScrollView : public View {
public:
    using View::View;

    Point contentOffset() const { return offset; }
    void setContentOffset(Point offset, bool animated = false);
    Size contentSize;
    EdgeInsets contentInset;
    bool isScrollEnabled = true;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    void flashScrollIndicators() { ++indicatorFlashes; }
    int indicatorFlashCount() const { return indicatorFlashes; }

private:
    Point offset;
    int indicatorFlashes = 0;
};

}
