#pragma once
// The kingdoms ("thrones") that divide the realms; the raw value is the kingdom's letter.
#include "kit/EnumTable.hpp"

#include <string>

namespace tarnix {

enum class ThroneType { a, b, c, d, e, f, g, h, i, z };

// The kingdom's name: "Avalon", "Barncombe", ... "Zentorn".
std::string name(ThroneType throneType);

}

template <>
struct kit::EnumTraits<tarnix::ThroneType> {
    static constexpr std::array<std::pair<tarnix::ThroneType, std::string_view>, 10> table{{
        {tarnix::ThroneType::a, "a"},
        {tarnix::ThroneType::b, "b"},
        {tarnix::ThroneType::c, "c"},
        {tarnix::ThroneType::d, "d"},
        {tarnix::ThroneType::e, "e"},
        {tarnix::ThroneType::f, "f"},
        {tarnix::ThroneType::g, "g"},
        {tarnix::ThroneType::h, "h"},
        {tarnix::ThroneType::i, "i"},
        {tarnix::ThroneType::z, "z"},
    }};
};
