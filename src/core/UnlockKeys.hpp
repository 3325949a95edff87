#pragma once
// The settings that unlock pages. A page is unlocked once anything is stored under its
// key; the game only ever stores true, and only a new game takes a key away.
namespace tarnix {

inline constexpr const char* craftTabUnlockedKey = "craftTabUnlockedKey";
inline constexpr const char* inventoryTabUnlockedKey = "inventoryTabUnlockedKey";
inline constexpr const char* magicTabUnlockedKey = "magicTabUnlockedKey";
inline constexpr const char* mapTabUnlockedKey = "mapTabUnlockedKey";

}
