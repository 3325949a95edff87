/*
 * Takes the spoken label from a non-empty attributed title, then a non-empty plain title, then the
 * image name.
 */
#include "kit/Button.hpp"

namespace kit {

std::string Button::defaultAccessibilityLabel() const
{
    if (richTitle && !richTitle->isEmpty()) return richTitle->string();
    if (titleText && !titleText->empty()) return *titleText;
    return image.value_or("");
}

}
