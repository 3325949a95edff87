#pragma once
// How a screen-reader player hears a square's position: the words before the row and the
// column, counting from 1 or 0, and which comes first. The settings page writes them; the
// map reads them again whenever the settings have changed.
#include <cstddef>

namespace tarnix::MapSpeechSettings {

inline constexpr const char* verticalMapDescriptorKey = "verticalMapDescriptorKey";
inline constexpr const char* horizontalMapDescriptorKey = "horizontalMapDescriptorKey";
inline constexpr const char* mapStartsAtZeroOrOneKey = "mapStartsAtZeroOrOneKey";
inline constexpr const char* mapSaysVerticalFirstKey = "mapSaysVerticalFirstKey";

inline constexpr const char* verticalDescriptorDefault = "Vertical";
inline constexpr const char* horizontalDescriptorDefault = "Horizontal";
inline constexpr bool startsAtOneDefault = true;
inline constexpr bool saysVerticalFirstDefault = true;
// A descriptor is said with every position, so it is kept to a few words.
inline constexpr std::size_t descriptorMaximumLength = 32;

}
