#pragma once
// Turns what the screen reader read into the lines the player hears. A player should not
// hear old text again: after a command only what changed is read, unless another page or
// panel came up, which is read from its top.
#include "kit/term/ScreenReader.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kit::term {

class Renderer {
public:
    explicit Renderer(bool colour = false) : colour(colour) {}

    // The whole screen, one numbered line an element; an alert says so first.
    std::vector<std::string> readAll(const Screen& screen) const;
    // What a player who heard `before` needs of `now`: the whole screen when another page
    // or panel came up (then the focused element, unless it is the first) or when most of
    // it changed; else the elements gone, the new and changed ones (also those whose
    // number moved), then the focused element when the focus moved to one not read
    // already. `focused` is the element a post moved the focus to, or none.
    std::vector<std::string> readChanges(const Screen& before, const Screen& now, const View* focused) const;

    std::string itemLine(const Screen& screen, std::size_t index) const;
    std::string announcementLine(std::string_view text) const;

private:
    bool colour;
};

}
