#pragma once
// How wide a text stands in a font. Nothing is drawn, so every character counts as the same
// share of the font's size: enough for pages that size pills and columns to their titles.
#include "kit/AttributedString.hpp"

#include <string>

namespace kit {

double textWidth(const std::string& text, const Font& font);

}
