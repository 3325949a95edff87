#pragma once
#include "kit/Color.hpp"

#include <cstdint>
#include <optional>

namespace tarnix {

// Text, heading and parchment colours of the realm the player is in: 0 and 1 are the two
// hand-made realms, 2 the generated one. Without a realm, the player's own realm counts.
class ThemeConfig {
public:
    static kit::Color textColor(std::optional<std::int64_t> mapIndex = std::nullopt);
    static kit::Color headingBackgroundColor(std::optional<std::int64_t> mapIndex = std::nullopt);
    static kit::Color parchmentTintColor(std::optional<std::int64_t> mapIndex = std::nullopt);
};

}
