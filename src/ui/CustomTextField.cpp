/*
 * Gives the field its frame and the standard font.
 */
#include "ui/CustomTextField.hpp"

#include "ui/FontConfig.hpp"

namespace tarnix {

CustomTextField::CustomTextField(kit::Rect frame)
{
    setFrame(frame);
    font = FontConfig::standardFont();
}

}
