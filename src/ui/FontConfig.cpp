/*
 * Builds a new font value on each call from one of three face names and a size; the bold fonts
 * also pass true as a third value, which the standard and title fonts leave out.
 */
#include "ui/FontConfig.hpp"

namespace tarnix {
namespace {

constexpr const char* regularFace = "Lato";
constexpr const char* boldFace = "Lato-bold";
constexpr const char* titleFace = "ZuvedudUduri";

}

kit::Font FontConfig::standardFont()
{
    return {regularFace, standardFontSize};
}

kit::Font FontConfig::boldFont()
{
    return {boldFace, standardFontSize, true};
}

kit::Font FontConfig::largeBoldFont()
{
    return {boldFace, largeFontSize, true};
}

kit::Font FontConfig::mediumBoldFont()
{
    return {boldFace, 20, true};
}

kit::Font FontConfig::hugeBoldFont()
{
    return {boldFace, 35, true};
}

kit::Font FontConfig::titleFont()
{
    return {titleFace, 23};
}

}
