#include "kit/Image.hpp"

namespace kit {

Image Image::with(ImageEffect effect) const
{
    Image result = *this;
    result.effects.push_back(effect);
    return result;
}

}
