#pragma once
#include "kit/KeyedArchiver.hpp"
#include "world/MapEnvironType.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

// One square of a realm: what stands on it. Squares held by the layouts are shared with
// every caller, so nothing changes one after it is made.
class MapEnviron final : public kit::Coding {
public:
    explicit MapEnviron(MapEnvironType mapEnvironType);

    std::string displayName() const;

    std::string className() const override;
    void encode(kit::KeyedArchiver& coder) const override;
    // Never fails: a missing or unknown environment name reads as none.
    static std::shared_ptr<MapEnviron> decode(kit::KeyedUnarchiver& coder);

    const MapEnvironType mapEnvironType;
    static inline const std::string mapEnvironTypeKey = "mapEnvironTypeKey";
};

// A realm's squares: rows from north to south, each row from west to east.
using MapLayout = std::vector<std::vector<std::shared_ptr<MapEnviron>>>;

// A layout of new squares, one for each environment of the rows.
MapLayout makeLayout(const std::vector<std::vector<MapEnvironType>>& rows);

}
