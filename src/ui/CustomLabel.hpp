#pragma once
#include "kit/Label.hpp"

namespace tarnix {

// A label in the game's font whose screen-reader label is always the characters it shows.
class CustomLabel : public kit::Label {
public:
    explicit CustomLabel(kit::Rect frame = {});

    void setAttributedText(std::optional<kit::AttributedString> text) override;
};

}
