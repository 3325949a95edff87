#pragma once
// What the player types, cut into lines as it arrives. A line longer than maximumBytes is
// not kept: it gives one mark as soon as it grows past the limit, and the rest of it, up
// to its end, is dropped. So no length of input makes the game hold or search more than
// one line's worth, and each byte is looked at once.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kit::term {

class InputLines {
public:
    static constexpr std::size_t maximumBytes = 64 * 1024;

    struct Line {
        std::string text;
        bool tooLong = false;     // in place of a line that was dropped
    };

    void append(std::string_view bytes);
    // The next line that has ended (or was found too long), in order.
    std::optional<Line> next();
    // At the end of the input: the last line, when it had no line end.
    std::optional<Line> finish();

private:
    std::string partial;          // the line being typed, up to maximumBytes
    std::deque<Line> ready;
    bool dropping = false;        // inside a line already found too long
};

}
