/*
 * Adds the content view as a subview and keeps a plain pointer to it.
 */
#include "kit/BlurView.hpp"

namespace kit {

BlurView::BlurView(BlurStyle style) : style(style)
{
    content = addNew<View>();
}

}
