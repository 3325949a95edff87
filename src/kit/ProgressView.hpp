#pragma once
// A bar filled from 0 to 1. A screen reader hears the filled part as a percentage.
#include "kit/View.hpp"

namespace kit {

class ProgressView : public View {
public:
    double progress() const { return value; }
    void setProgress(double progress, bool animated = false);   // kept between 0 and 1

    std::optional<Color> progressTintColor;
    std::optional<Color> trackTintColor;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityValue() const override;

private:
    double value = 0;
};

}
