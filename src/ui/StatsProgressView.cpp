/*
 * Gives the bar its frame and an opaque light grey track.
 */
#include "ui/StatsProgressView.hpp"

namespace tarnix {

StatsProgressView::StatsProgressView(kit::Rect frame)
{
    setFrame(frame);
    trackTintColor = kit::Color::rgba(230.0 / 255, 230.0 / 255, 230.0 / 255, 1);
}

}
