/*
 * Builds picture values: with() copies the picture and adds the effect last, leaving the original
 * unchanged, while canvas() leaves name and effects empty.
 */
#include "kit/Image.hpp"

#include <utility>

namespace kit {

Image::Image() = default;

Image::Image(std::string name, std::vector<ImageEffect> effects)
    : name(std::move(name)), effects(std::move(effects))
{
}

Image Image::canvas(Size size, std::vector<ImageLayer> layers)
{
    Image result;
    result.canvasSize = size;
    result.layers = std::move(layers);
    return result;
}

Image Image::with(ImageEffect effect) const
{
    Image result = *this;
    result.effects.push_back(effect);
    return result;
}

}
