#include "kit/term/Numbering.hpp"

#include "kit/term/ScreenDiff.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kit::term {

bool Numbering::KeyOrder::operator()(const Key& a, const Key& b) const
{
    if (a.view.owner_before(b.view)) return true;
    if (b.view.owner_before(a.view)) return false;
    return a.place < b.place;
}

std::optional<Numbering::Key> Numbering::keyOf(const ScreenItem& item)
{
    if (item.list.expired()) return Key{item.view, {}};
    if (item.isRow) return Key{item.list, item.place};
    // A list hands its header views to whichever section shows: the view says nothing.
    return std::nullopt;
}

void Numbering::number(const Screen& heard, Screen& now) const
{
    const ScreenDiff diff(heard, now);
    const auto usable = [](const ScreenItem& item) { return !item.target.expired() || !item.parts.empty(); };
    // The numbers given here are below the next new one, or among the few this reading takes.
    int next = std::max(nextNumber, heard.highestNumber() + 1);
    std::vector<bool> takenNumbers(static_cast<std::size_t>(next) + now.items.size() + 1, false);
    const auto take = [&](int number) {
        const auto at = static_cast<std::size_t>(number);
        if (at >= takenNumbers.size()) takenNumbers.resize(at + 1, false);
        if (takenNumbers[at]) return false;
        takenNumbers[at] = true;
        return true;
    };
    // What continues an item heard keeps its number.
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        auto& item = now.items[index];
        item.number = 0;
        if (!usable(item) || diff.earlier(index) < 0) continue;
        const int kept = heard.items[static_cast<std::size_t>(diff.earlier(index))].number;
        if (kept > 0 && take(kept)) item.number = kept;
    }
    // A control that comes back gets its number back; the rest take new ones.
    for (auto& item : now.items) {
        if (!usable(item) || item.number > 0) continue;
        const auto key = keyOf(item);
        const auto found = key ? given.find(*key) : given.end();
        if (found != given.end() && !found->first.view.expired() && take(found->second)) {
            item.number = found->second;
            continue;
        }
        while (!take(next)) ++next;
        item.number = next++;
    }
}

void Numbering::keep(const Screen& heard)
{
    std::erase_if(given, [](const auto& entry) { return entry.first.view.expired(); });
    for (const auto& item : heard.items) {
        if (item.number <= 0) continue;
        if (const auto key = keyOf(item)) given[*key] = item.number;
        nextNumber = std::max(nextNumber, item.number + 1);
    }
}

}
