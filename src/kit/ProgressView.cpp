/*
 * Stores the filled fraction and speaks it rounded, 0.256 as "26%".
 */
#include "kit/ProgressView.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

void ProgressView::setProgress(double progress, bool)
{
    // NaN would pass through clamp unchanged.
    value = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

std::string ProgressView::defaultAccessibilityValue() const
{
    return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

}
