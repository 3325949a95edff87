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
    return {bold, standardFontSize};
}

kit::Font FontConfig::largeBoldFont()
{
    return {bold, largeFontSize};
}

kit::Font FontConfig::mediumBoldFont()
{
    return {bold, 20};
}

kit::Font FontConfig::hugeBoldFont()
{
    return {bold, 35};
}

kit::Font FontConfig::titleFont()
{
    return {title, 23};
}

}
