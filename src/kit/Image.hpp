#pragma once
// A picture as a value: the resource it comes from and the effects applied to it in
// order. Nothing is drawn, so two pictures are the same when their source and effects
// are; tests and the front end compare and read them.
#include "kit/Color.hpp"

#include <string>
#include <vector>

namespace kit {

enum class ImageEffectKind {
    multiply,        // each pixel multiplied by a colour (tinting)
    mono,            // turned grey
    exposure,        // brightness changed by a number of stops
    roundedCorners,  // corners clipped with a radius of amount × the picture's height
};

struct ImageEffect {
    ImageEffectKind kind = ImageEffectKind::mono;
    Color color;          // for multiply
    double amount = 0;    // stops for exposure, the ratio for rounded corners
    bool operator==(const ImageEffect&) const = default;
};

struct Image {
    std::string name;                  // the resource's name in the manifest
    std::vector<ImageEffect> effects;

    Image with(ImageEffect effect) const;
    bool operator==(const Image&) const = default;
};

}
