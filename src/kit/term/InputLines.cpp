/*
 * Collects bytes in partial until a '\n' moves them to ready, so a line may span several append
 * calls. Finish doesn't look at ready, so next has to empty it first to keep the order.
 */
#include "kit/term/InputLines.hpp"

#include <cstring>
#include <utility>

namespace kit::term {

void InputLines::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t length =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) : bytes.size();
        if (!dropping) {
            // Exactly maximumBytes still fits; one byte more gives the mark.
            if (partial.size() + length > maximumBytes) {
                ready.push_back({std::string(), true});
                partial.clear();
                partial.shrink_to_fit();
                dropping = true;
            } else {
                partial.append(bytes.substr(0, length));
            }
        }
        if (!found) return;
        // A dropped line already has its mark, so its end only stops the dropping.
        if (!dropping) ready.push_back({std::exchange(partial, std::string()), false});
        dropping = false;
        // The 1 is the '\n': "ab\ncd" loses three bytes, leaving "cd".
        bytes.remove_prefix(length + 1);
    }
}

std::optional<InputLines::Line> InputLines::next()
{
    if (ready.empty()) return std::nullopt;
    auto line = std::move(ready.front());
    ready.pop_front();
    return line;
}

std::optional<InputLines::Line> InputLines::finish()
{
    if (dropping || partial.empty()) return std::nullopt;
    return Line{std::exchange(partial, std::string()), false};
}

}
