#pragma once
#include "kit/TextField.hpp"

namespace tarnix {

// A text field in the game's font.
class CustomTextField : public kit::TextField {
public:
    explicit CustomTextField(kit::Rect frame = {});
};

}
