// Feeds arbitrary bytes to the match data reader, as a hostile other player would send
// them. Whatever it accepts keeps every rule, and writes back to data it accepts again.
#include "Check.hpp"
#include "kit/Log.hpp"
#include "online/MatchDetails.hpp"

#include <string>
#include <vector>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    using namespace tarnix;
    // The refusal's log line would cost more than the reading.
    static const bool quiet = [] {
        kit::Console::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    static const std::vector<std::string> seated{"T:ANN", "T:BOB"};
    const auto read = PvpEncoder::decodeMatchData(std::vector<std::uint8_t>(bytes, bytes + size), seated);
    check((read.status == MatchDataStatus::valid) == static_cast<bool>(read.details), "details only when valid");
    check(read.status != MatchDataStatus::none || size == 0, "only empty data is a new match");
    if (!read.details) return 0;

    check(PvpEncoder::isValid(*read.details, seated), "accepted sides keep the rules");
    check(read.details->tames.size() <= 2, "at most two sides");
    const auto again = PvpEncoder::encodeMatchDetails(*read.details);
    check(again.has_value(), "accepted sides can be sent");
    const auto back = PvpEncoder::decodeMatchData(*again, seated);
    check(back.status == MatchDataStatus::valid, "what we send is accepted");
    check(PvpEncoder::encodeMatchDetails(*back.details) == again, "a round trip changes nothing");
    return 0;
}
