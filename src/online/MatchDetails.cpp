/*
 * Turns the two sides of a tame match into bytes and back, checking what arrives before it is
 * used. Incoming data passes through decodeMatchData in a fixed order: size, class names,
 * unarchiving, then the rules of isValid; a failure at any step is logged and gives the refused
 * status without details. The decode methods only read fields and leave ranges to isValid, so
 * sides should be obtained through PvpEncoder and not straight from the unarchiver.
 */
#include "online/MatchDetails.hpp"

#include "core/Logger.hpp"
#include "kit/EnumTable.hpp"
#include "kit/Log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace tarnix {

std::shared_ptr<TameMatchDetails> TameMatchDetails::decode(kit::KeyedUnarchiver& coder)
{
    auto details = std::make_shared<TameMatchDetails>();
    details->playerName = coder.decodeString(matchPlayerNameKey).value_or("");
    details->playerId = coder.decodeString(matchPlayerIdKey).value_or("");
    const auto type = coder.decodeString(matchTameTypeKey).value_or("");
    // A missing or unknown type is read as tame1 and does not cause a refusal.
    details->tameType = type == "tame2" ? TameItemType::tame2 : type == "tame3" ? TameItemType::tame3 : TameItemType::tame1;
    details->health = coder.decodeInteger(matchTameHealthKey);
    details->maxHealth = coder.decodeInteger(matchTameMaxHealthKey);
    details->strength = coder.decodeInteger(matchTameStrengthKey);
    details->betAmount = coder.decodeInteger(matchTameBetAmountKey);
    return details;
}

void TameMatchDetails::encode(kit::KeyedArchiver& coder) const
{
    // The keys and value kinds must stay the same as those read in decode, since the other
    // player's game reads these bytes.
    coder.encodeString(playerName, matchPlayerNameKey);
    coder.encodeString(playerId, matchPlayerIdKey);
    coder.encodeString(std::string(kit::rawValue(tameType)), matchTameTypeKey);
    coder.encodeInteger(health, matchTameHealthKey);
    coder.encodeInteger(maxHealth, matchTameMaxHealthKey);
    coder.encodeInteger(strength, matchTameStrengthKey);
    coder.encodeInteger(betAmount, matchTameBetAmountKey);
}

std::shared_ptr<MatchDetails> MatchDetails::decode(kit::KeyedUnarchiver& coder)
{
    auto tames = coder.decodeObjects<TameMatchDetails>(tameMatchDetailsKey);
    if (!tames) return nullptr;
    auto details = std::make_shared<MatchDetails>();
    details->tames = std::move(*tames);
    return details;
}

void MatchDetails::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeObjects(tames, tameMatchDetailsKey);
}

namespace {

// Every object of the archive names one of the two match classes, before any is made: a
// hostile peer must not get the decoder of any other class to run on its data.
bool namesOnlyMatchClasses(const std::vector<std::uint8_t>& data)
{
    // The last argument turns parse exceptions off, so malformed text gives a discarded value,
    // which is tested next.
    auto document = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (document.is_discarded()) return false;
    // The walk keeps its own stack instead of recursing, so deeply nested data does not use up the
    // call stack. The pointers stay valid because the document is not changed meanwhile.
    std::vector<const nlohmann::json*> pending{&document};
    while (!pending.empty()) {
        const auto* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            if (auto found = value->find("$class"); found != value->end()) {
                if (!found->is_string()) return false;
                const auto& name = found->get_ref<const std::string&>();
                if (name != "tarnix.MatchDetails" && name != "tarnix.TameMatchDetails") return false;
            }
        }
        if (value->is_structured())
            for (const auto& child : *value) pending.push_back(&child);
    }
    return true;
}

bool isValidSide(const TameMatchDetails& side, const std::vector<std::string>& participantIds)
{
    // An empty id is refused even if a seated player's id were empty too.
    const bool seated = !side.playerId.empty() &&
                        std::find(participantIds.begin(), participantIds.end(), side.playerId) != participantIds.end();
    const bool bet = std::find(pvpBetOptions.begin(), pvpBetOptions.end(), side.betAmount) != pvpBetOptions.end();
    // Strength and maximum health run from 1 to 20, but current health may be 0, a beaten tame.
    // Health 12 of 12 passes, 13 of 12 does not.
    return seated && bet && side.strength >= 1 && side.strength <= tameStatMaximum && side.maxHealth >= 1 &&
           side.maxHealth <= tameStatMaximum && side.health >= 0 && side.health <= side.maxHealth;
}

DecodedMatchData refused()
{
    Logger::log(PvpEncoder::unarchiveErrorLine, false);
    return {MatchDataStatus::refused, nullptr};
}

}

void PvpEncoder::registerClasses()
{
    // The static's initializer runs once, at the first call, so later calls do not register the
    // classes again.
    static const bool registered = [] {
        kit::registerClass<MatchDetails>("tarnix.MatchDetails");
        kit::registerClass<TameMatchDetails>("tarnix.TameMatchDetails");
        return true;
    }();
    (void)registered;
}

std::optional<std::vector<std::uint8_t>> PvpEncoder::encodeMatchDetails(const MatchDetails& details)
{
    kit::ArchiveError error;
    auto data = kit::KeyedArchiver::archivedData(details, &error);
    // This is the same limit decodeMatchData applies, so oversized data is dropped here and not
    // sent to be refused. It then shares the logging below with a failed archive.
    if (data && data->size() > maximumMatchDataBytes) {
        error.description = "The match data is larger than the other player accepts";
        data.reset();
    }
    if (!data) {
        kit::Console::print("Unexpected error: " + error.description + ".");
        Logger::log(archiveErrorLine, false);
    }
    return data;
}

bool PvpEncoder::isValid(const MatchDetails& details, const std::vector<std::string>& participantIds)
{
    if (details.tames.size() > 2) return false;
    std::set<std::string> owners;
    for (const auto& side : details.tames) {
        // The insert fails for a player id already seen, so one player cannot hold both sides. An
        // empty list of sides passes.
        if (!side || !isValidSide(*side, participantIds) || !owners.insert(side->playerId).second) return false;
    }
    return true;
}

DecodedMatchData PvpEncoder::decodeMatchData(const std::vector<std::uint8_t>& data,
                                             const std::vector<std::string>& participantIds)
{
    if (data.empty()) return {};
    // The size test comes first and spares parsing oversized data; the class names are checked
    // before the unarchiver can make an object. The classes must be registered before the
    // unarchiving that follows.
    if (data.size() > maximumMatchDataBytes || !namesOnlyMatchClasses(data)) return refused();
    registerClasses();
    auto details = kit::KeyedUnarchiver::unarchivedObject<MatchDetails>(data);
    if (!details || !isValid(*details, participantIds)) return refused();
    return {MatchDataStatus::valid, std::move(details)};
}

DecodedMatchData PvpEncoder::decodeMatchData(const kit::TurnBasedMatch& match)
{
    std::vector<std::string> participantIds;
    // Open seats add no id, so a side that names a player not yet seated is refused.
    for (const auto& participant : match.participants)
        if (participant.player) participantIds.push_back(participant.player->teamPlayerId);
    return decodeMatchData(match.matchData, participantIds);
}

std::shared_ptr<MatchDetails> PvpEncoder::decodeMatchDetails(const kit::TurnBasedMatch& match)
{
    return decodeMatchData(match).details;
}

}
