#pragma once
#include "kit/ProgressView.hpp"

namespace tarnix {

// A stat's bar on a light grey track; the page colours the filled part by how full it is.
class StatsProgressView : public kit::ProgressView {
public:
    explicit StatsProgressView(kit::Rect frame = {});
};

}
