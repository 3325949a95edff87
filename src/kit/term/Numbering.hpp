#pragma once
// The numbers a player uses on one page or panel while it shows. A control keeps its
// number as long as it is there, and gets it back when it comes back (a button hidden for
// a round); a new control takes a number never given here before, so gaps are left as
// they fall rather than moving the numbers the player has learnt.
#include "kit/IndexPath.hpp"
#include "kit/term/ScreenReader.hpp"

#include <map>
#include <memory>
#include <optional>

namespace kit::term {

class Numbering {
public:
    explicit Numbering(int first = 1) : nextNumber(first) {}

    // Numbers what can be used in `now`, a reading of the screen last heard as `heard`
    // (an empty screen when it was not heard yet). Gives nothing away for good: only
    // `keep` does, so that reading again without saying it numbers the same.
    void number(const Screen& heard, Screen& now) const;
    // The numbers of a reading the player heard are theirs from now on.
    void keep(const Screen& heard);
    // The number the next new control would take.
    int next() const { return nextNumber; }

private:
    // A control, whatever it reads: its list and row for a list's row, else its element.
    // A list hands its header views to other sections too, but a header that comes back
    // is rarely the one the view last showed, so it is lined up by what it says instead.
    struct Key {
        std::weak_ptr<View> view;
        IndexPath place;
    };
    struct KeyOrder {
        bool operator()(const Key& a, const Key& b) const;
    };
    static std::optional<Key> keyOf(const ScreenItem& item);

    std::map<Key, int, KeyOrder> given;
    int nextNumber;
};

}
