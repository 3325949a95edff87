#pragma once
// The game's tabs, each named by the page at the bottom of its stack. The stats page is
// never a tab's first page; it names the request to open the Camp tab on the stats page.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kit { class ViewController; }

namespace tarnix {

enum class TabBarViews { action, craft, inventory, map, more, stats };

// The page class of each case. Every scene's identifier is its class's name, so a page
// made from a scene is known by the identifier it was made from.
std::string_view pageClassName(TabBarViews view);
bool isPageOf(const kit::ViewController& page, TabBarViews view);

}

template <>
struct kit::EnumTraits<tarnix::TabBarViews> {
    using T = tarnix::TabBarViews;
    static constexpr std::array<std::pair<T, std::string_view>, 6> table{{
        {T::action, "action"}, {T::craft, "craft"}, {T::inventory, "inventory"},
        {T::map, "map"}, {T::more, "more"}, {T::stats, "stats"},
    }};
};
