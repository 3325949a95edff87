#pragma once
// The player's sound and vibration settings: the settings page writes them, the players
// read them through UserDefaultsFacade on every play, each with the default given here.
namespace tarnix::SoundSettings {

inline constexpr const char* musicOnOffKey = "musicOnOffKey";
inline constexpr const char* musicVolumeKey = "musicVolumeKey";
inline constexpr const char* soundsEffectsOnOffKey = "soundsEffectsOnOffKey";
inline constexpr const char* soundsEffectsVolumeKey = "soundsEffectsVolumeKey";
inline constexpr const char* ambientSoundOnOffKey = "ambientSoundOnOffKey";
inline constexpr const char* ambientSoundVolumeKey = "ambientSoundVolumeKey";
inline constexpr const char* vibrationOnOffKey = "vibrationOnOffKey";

inline constexpr bool musicOnDefault = true;
inline constexpr float musicVolumeDefault = 1.0f;
inline constexpr bool soundsEffectsOnDefault = true;
inline constexpr float soundsEffectsVolumeDefault = 1.0f;
inline constexpr bool ambientSoundOnDefault = false;        // ambient sound is off until switched on
inline constexpr float ambientSoundVolumeDefault = 0.5f;
inline constexpr bool vibrationOnDefault = true;

}
