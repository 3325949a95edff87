#pragma once
// Reads the values of a message from the sound server, in order. What the server sends is
// not trusted: a value cut short, a tag other than the one expected or a length past the
// end fails the reader, and every read after that gives zero, so that a caller reads a
// whole reply and checks ok() once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kit {

class SoundServerTagReader {
public:
    explicit SoundServerTagReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint32_t u32();
    std::uint8_t u8();
    std::uint64_t u64();
    std::int64_t s64();
    std::uint64_t usec();
    bool boolean();
    // A text, or nothing for the protocol's null text.
    std::optional<std::string> string();
    // Microseconds since the epoch.
    std::uint64_t timeval();
    // Skips bytes the reader has no use for (a value sent as raw bytes).
    void arbitrary();

    bool ok() const { return !failed; }
    bool atEnd() const { return !failed && at == bytes.size(); }

private:
    bool expect(std::uint8_t tag, std::size_t length);
    std::uint64_t number(std::size_t length);
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool failed = false;
};

}
