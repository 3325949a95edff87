#pragma once
// The settings that time the offers of the action page, one pair an offer: the moment it
// was last taken on the trusted clock, and the seconds played then. The page of each offer
// writes its pair when the player takes it; the offered actions read them.
namespace tarnix {

inline constexpr const char* giftLastOpenedDateTimeKey = "giftLastOpenedDateTimeKey";
inline constexpr const char* giftLastOpenedSecsPlayedKey = "giftLastOpenedSecsPlayedKey";
inline constexpr const char* questLastAcceptedDateTimeKey = "questLastAcceptedDateTimeKey";
inline constexpr const char* questLastAcceptedSecsPlayedKey = "questLastAcceptedSecsPlayedKey";
inline constexpr const char* diceGameLastPlayedDateTimeKey = "diceGameLastPlayedDateTimeKey";
inline constexpr const char* diceGameLastPlayedSecsPlayedKey = "diceGameLastPlayedSecsPlayedKey";

}
