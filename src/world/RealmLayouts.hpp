#pragma once
// The two hand-made realms, Zozarudad and The Beyond: 50 rows of 50 squares, row 0 (the
// northern edge) first, each row from west to east.
#include "world/MapEnvironType.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace tarnix {

using EnvironGrid = std::vector<std::vector<MapEnvironType>>;

// The layouts as letters, one a square (see environmentForLetter).
extern const std::array<std::string_view, 50> zozarudadRows;
extern const std::array<std::string_view, 50> beyondRows;

// Zozarudad, the first realm.
class Map1Layout {
public:
    static EnvironGrid grid();
};

// The Beyond, the second realm, before the kill patches open its two hidden squares.
class Map2Layout {
public:
    static EnvironGrid grid();
};

}
