#pragma once
#include "kit/Image.hpp"

namespace tarnix {

// Effects on pictures: tinting, grey and darker.
class ImageFacade {
public:
    // Each pixel multiplied by the colour; white leaves the picture as it was.
    static kit::Image tint(const kit::Image& image, kit::Color color);
    static kit::Image mono(const kit::Image& image);
    // Two stops darker.
    static kit::Image darken(const kit::Image& image);
};

}
