/*
 * Gives each kingdom its display name. The switch has no default, so a compiler can warn about a
 * kingdom left out; a value outside the enum yields an empty string.
 */
#include "world/ThroneType.hpp"

namespace tarnix {

std::string name(ThroneType throneType)
{
    switch (throneType) {
    case ThroneType::a: return "Avalon";
    case ThroneType::b: return "Barncombe";
    case ThroneType::c: return "Clearburn";
    case ThroneType::d: return "Damerel";
    case ThroneType::e: return "Everwarn";
    case ThroneType::f: return "Frogart";
    case ThroneType::g: return "Ganadon";
    case ThroneType::h: return "Hillkeep";
    case ThroneType::i: return "Ivanland";
    case ThroneType::z: return "Zentorn";
    }
    return "";
}

}
