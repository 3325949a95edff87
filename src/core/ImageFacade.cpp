/*
 * Describes each effect as a value passed to the image's with call, leaving the source picture
 * untouched.
 */
#include "core/ImageFacade.hpp"

namespace tarnix {
namespace {

// Each stop halves the light, so -2 leaves a quarter of it.
constexpr double darkenStops = -2.0;

}

kit::Image ImageFacade::tint(const kit::Image& image, kit::Color color)
{
    if (color == kit::Color::white()) return image;
    return image.with({kit::ImageEffectKind::multiply, color, 0});
}

kit::Image ImageFacade::mono(const kit::Image& image)
{
    return image.with({kit::ImageEffectKind::mono, {}, 0});
}

kit::Image ImageFacade::darken(const kit::Image& image)
{
    return image.with({kit::ImageEffectKind::exposure, {}, darkenStops});
}

}
