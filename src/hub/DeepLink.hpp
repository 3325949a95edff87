#pragma once
// The addresses the game answers when it is opened by a link: the host names the case.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class DeepLink { home, specificPage };

}

template <>
struct kit::EnumTraits<tarnix::DeepLink> {
    using D = tarnix::DeepLink;
    static constexpr std::array<std::pair<D, std::string_view>, 2> table{{
        {D::home, "home"},
        {D::specificPage, "specificPage"},
    }};
};
