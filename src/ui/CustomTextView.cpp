/*
 * Applies the standard font on both construction paths; the storyboard path also clears the
 * background.
 */
#include "ui/CustomTextView.hpp"

#include "ui/FontConfig.hpp"

namespace tarnix {

CustomTextView::CustomTextView(kit::Rect frame)
{
    setFrame(frame);
    font = FontConfig::standardFont();
}

CustomTextView::CustomTextView(kit::FromCoder)
{
    font = FontConfig::standardFont();
    backgroundColor = kit::Color::clear();
}

}
