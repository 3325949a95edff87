#pragma once
// Points, sizes and rectangles in screen points. The kit keeps geometry as values only:
// there is no layout engine, and nothing is drawn.
#include <algorithm>

namespace kit {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    static Rect make(double x, double y, double width, double height) { return Rect{{x, y}, {width, height}}; }
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double width() const { return maxX() - minX(); }
    double height() const { return maxY() - minY(); }
    Point center() const { return {(minX() + maxX()) / 2, (minY() + maxY()) / 2}; }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    // A point on the right or bottom edge is outside, as on the platform.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& other) const
    {
        return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() &&
               minY() < other.maxY() && other.minY() < maxY();
    }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}
