#pragma once
#include "kit/FromCoder.hpp"
#include "kit/TextView.hpp"

namespace tarnix {

// A block of text in the game's font; laid out in a storyboard, it lets the page show through.
class CustomTextView : public kit::TextView {
public:
    explicit CustomTextView(kit::Rect frame = {});
    explicit CustomTextView(kit::FromCoder);
};

}
