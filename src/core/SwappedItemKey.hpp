#pragma once
#include <string>
#include <string_view>

namespace tarnix {

// The settings key that the swap page sets the first time the player obtains an item kind
// there; it is never cleared, so it tells that the player once had that kind.
inline std::string swappedItemKey(std::string_view itemId)
{
    return "swapped" + std::string(itemId) + "Key";
}

}
