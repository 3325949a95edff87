/*
 * A plain value type: four components, factories for fixed colours, and a copy with another alpha.
 */
#pragma once
// A colour as red, green, blue and alpha between 0 and 1, with the platform's named colours.
#include <string>

namespace kit {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // Nothing is clamped; a component outside 0 to 1 is kept as given.
    static Color rgba(double red, double green, double blue, double alpha = 1) { return Color{red, green, blue, alpha}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    // Black with no alpha, so it does not equal white().withAlpha(0), though both are fully
    // transparent.
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    // The 1.0 matters: 1 / 3 in integers would be 0 and give black.
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color orange() { return {1, 0.5, 0, 1}; }
    static Color yellow() { return {1, 1, 0, 1}; }
    static Color purple() { return {0.5, 0, 0.5, 1}; }
    static Color brown() { return {0.6, 0.4, 0.2, 1}; }
    // Channels counted from 0 to 255 are scaled to 0 to 1; 59.0 / 255 is about 0.231.
    static Color systemRed() { return {1, 59.0 / 255, 48.0 / 255, 1}; }
    static Color systemGreen() { return {52.0 / 255, 199.0 / 255, 89.0 / 255, 1}; }
    static Color systemBlue() { return {0, 122.0 / 255, 1, 1}; }
    static Color systemOrange() { return {1, 149.0 / 255, 0, 1}; }
    static Color systemYellow() { return {1, 204.0 / 255, 0, 1}; }
    static Color systemPurple() { return {175.0 / 255, 82.0 / 255, 222.0 / 255, 1}; }
    static Color systemGray() { return {142.0 / 255, 142.0 / 255, 147.0 / 255, 1}; }

    Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }
    // Compares components exactly, so values reached by different arithmetic may differ in the
    // last bit.
    bool operator==(const Color&) const = default;
    std::string description() const;   // "rgba(1, 0.5, 0, 1)" for logs and tests
};

}
