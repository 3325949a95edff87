#pragma once
// A picture as a value: the resource it comes from and the effects applied to it in
// order, or a canvas with pictures laid on it. Nothing is drawn, so two pictures are the
// same when their source, effects and layers are; tests and the front end compare and
// read them.
#include "kit/Color.hpp"
#include "kit/Geometry.hpp"

#include <string>
#include <vector>

namespace kit {

enum class ImageEffectKind {
    multiply,        // each pixel multiplied by a colour (tinting)
    mono,            // turned grey
    exposure,        // brightness changed by a number of stops
    roundedCorners,  // corners clipped with a radius of amount × the picture's height
    opacity,         // drawn at amount (0 to 1) of its opacity on a clear canvas of its size
};

struct ImageEffect {
    ImageEffectKind kind = ImageEffectKind::mono;
    Color color;          // for multiply
    double amount = 0;    // stops for exposure, the ratio for rounded corners
    bool operator==(const ImageEffect&) const = default;
};

struct ImageLayer;

struct Image {
    // Spelt out, as a defaulted one would need the layer's full type here.
    Image();
    Image(std::string name, std::vector<ImageEffect> effects = {});

    std::string name;                  // the resource's name in the manifest; empty for a canvas
    std::vector<ImageEffect> effects;
    Size canvasSize{};                 // a canvas: its size, clear where nothing is laid
    std::vector<ImageLayer> layers;    // a canvas: its pictures, the first at the bottom

    // A clear canvas with the pictures laid on it in order.
    static Image canvas(Size size, std::vector<ImageLayer> layers);
    Image with(ImageEffect effect) const;
    bool operator==(const Image&) const = default;
};

// One picture on a canvas, its top-left corner at the point.
struct ImageLayer {
    Image image;
    Point origin;
    bool operator==(const ImageLayer&) const = default;
};

}
