#pragma once
// How a navigation bar or tab bar looks: its background and the looks of its title and
// items. Kept as values for pages and tests; nothing is drawn.
#include "kit/AttributedString.hpp"
#include "kit/Color.hpp"

#include <optional>

namespace kit {

struct BarItemAppearance {
    std::optional<Color> iconColor;
    TextAttributes titleTextAttributes;
    bool operator==(const BarItemAppearance&) const = default;
};

struct BarAppearance {
    bool isOpaque = false;
    std::optional<Color> backgroundColor;
    TextAttributes titleTextAttributes;     // a navigation bar's title
    BarItemAppearance normal;               // a tab bar's items, stacked layout
    BarItemAppearance selected;
    bool operator==(const BarAppearance&) const = default;
};

}
