#pragma once
// The event banner of the action page: the current or next event with its countdown.
//
// FIXME: empty until the event banner is built; it says nothing to a screen reader.
#include "kit/View.hpp"

namespace tarnix {

class EventsView : public kit::View {
public:
    using kit::View::View;

    // Reads the calendar again.
    void refresh() {}
    void applyDayNightColours() {}
};

}
