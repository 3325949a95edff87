#pragma once
// The state two players share in a tame match: one side per player who has entered, carried
// from one computer to the other as the match data of each turn. The other copy of the game
// reads and writes the same bytes, so class names, keys and encodings are a wire format.
// Match data comes from the other player: it is read as hostile input and checked in full.
#include "items/TameItem.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/TurnBasedMatch.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

// The bets a player may pay to enter a match, in Silver Coins; the first is the entry minimum.
inline constexpr std::array<std::int64_t, 5> pvpBetOptions{10, 50, 100, 500, 1000};
// A tame's strength and health are drawn from 1 to this.
inline constexpr std::int64_t tameStatMaximum = 20;

// One player's side of the match.
class TameMatchDetails final : public kit::Coding {
public:
    TameMatchDetails() = default;
    static std::shared_ptr<TameMatchDetails> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.TameMatchDetails"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::string playerId;                       // the owner's team player id on the game network
    std::string playerName;                     // the owner's alias
    TameItemType tameType = TameItemType::tame1;
    std::int64_t health = 0;                    // now
    std::int64_t maxHealth = 0;                 // when the owner entered
    std::int64_t strength = 0;
    std::int64_t betAmount = 0;                 // Silver Coins the owner paid to enter

    static constexpr const char* matchPlayerIdKey = "matchPlayerIdKey";
    static constexpr const char* matchPlayerNameKey = "matchPlayerNameKey";
    static constexpr const char* matchTameTypeKey = "matchTameTypeKey";
    static constexpr const char* matchTameHealthKey = "matchTameHealthKey";
    static constexpr const char* matchTameMaxHealthKey = "matchTameMaxHealthKey";
    static constexpr const char* matchTameStrengthKey = "matchTameStrengthKey";
    static constexpr const char* matchTameBetAmountKey = "matchTameBetAmountKey";
};

// Both sides: none, the creator's alone (waiting for a challenger) or both. The writer of a
// turn puts its own side first; readers tell the sides apart by playerId.
class MatchDetails final : public kit::Coding {
public:
    MatchDetails() = default;
    // A missing or damaged list gives none: decode answers null, so that it is refused.
    static std::shared_ptr<MatchDetails> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.MatchDetails"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::vector<std::shared_ptr<TameMatchDetails>> tames;

    static constexpr const char* tameMatchDetailsKey = "tameMatchDetailsKey";
};

// What a match's data held: nothing (a match nobody has played yet), sides that passed
// every check, or data that was refused.
enum class MatchDataStatus { none, valid, refused };

struct DecodedMatchData {
    MatchDataStatus status = MatchDataStatus::none;
    std::shared_ptr<MatchDetails> details;      // only when valid
};

class PvpEncoder {
public:
    // Far above two sides with long names; larger data is refused before it is parsed.
    static constexpr std::size_t maximumMatchDataBytes = 8192;
    static constexpr const char* archiveErrorLine = "Error: KJD Error 166: Unable to archive match data";
    static constexpr const char* unarchiveErrorLine = "Error: KJD Error 211: Unable to unarchive match data";

    // The match data, or nothing (logged) when it cannot be made or would be refused.
    static std::optional<std::vector<std::uint8_t>> encodeMatchDetails(const MatchDetails& details);
    // The sides held in the match's data, checked against the match's seated players;
    // nothing for no data and for refused data (logged).
    static std::shared_ptr<MatchDetails> decodeMatchDetails(const kit::TurnBasedMatch& match);
    // The same, telling no data apart from refused data.
    static DecodedMatchData decodeMatchData(const kit::TurnBasedMatch& match);
    // The checks themselves, for data and the team player ids of the match's seated players.
    static DecodedMatchData decodeMatchData(const std::vector<std::uint8_t>& data,
                                            const std::vector<std::string>& participantIds);
    // Whether the sides keep every rule: at most two, one a participant, each participant
    // seated, stats in the tames' range, a bet from the allowed set.
    static bool isValid(const MatchDetails& details, const std::vector<std::string>& participantIds);
    // Registers the two classes with the unarchiver; more calls change nothing.
    static void registerClasses();
};

}
