#include "ui/FontConfig.hpp"

namespace tarnix {
namespace {

constexpr const char* regular = "Lato";
constexpr const char* bold = "Lato-bold";
constexpr const char* title = "ZuvedudUduri";

}

kit::Font FontConfig::standardFont()
{
    return {regular, standardFontSize};
}

kit::Font FontConfig::boldFont()
{
    return {bold, standardFontSize, true};
}

kit::Font FontConfig::largeBoldFont()
{
    return {bold, largeFontSize, true};
}

kit::Font FontConfig::mediumBoldFont()
{
    return {bold, 20, true};
}

kit::Font FontConfig::hugeBoldFont()
{
    return {bold, 35, true};
}

kit::Font FontConfig::titleFont()
{
    return {title, 23};
}

}
