/*
 * Looks a name up in the shared resources; a miss clears the previous image.
 */
#include "kit/ImageView.hpp"

#include "kit/Resources.hpp"

namespace kit {

bool ImageView::setImageNamed(const std::string& name)
{
    image = Resources::shared().imageNamed(name);
    return image.has_value();
}

}
