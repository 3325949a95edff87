#pragma once
// Lays a page's controls out top to bottom in one column with margins, as the resting pages
// show them.
#include "kit/Geometry.hpp"

namespace tarnix {

class PageColumn {
public:
    explicit PageColumn(double pageWidth) : width(pageWidth - 2 * margin) {}

    // The frame of the next control of that height, below the one before.
    kit::Rect next(double height)
    {
        const auto frame = kit::Rect::make(margin, top, width, height);
        top += height + margin / 2;
        return frame;
    }

    static constexpr double margin = 16;
    static constexpr double rowHeight = 44;

private:
    double width;
    double top = margin;
};

}
