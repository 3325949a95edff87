/*
 * Checks the tagged message format from both sides: the writer's bytes against hand-written ones,
 * and the reader against messages from the writer and against damaged input. The reader reports
 * trouble through a lasting failed state instead of an exception, so a caller may make a whole run
 * of reads and ask ok() once at the end. The helpers build one message in two stages, so that the
 * readable part is an exact prefix of the full one; the truncation test depends on that.
 */
#include "kit/SoundServerTagReader.hpp"
#include "kit/SoundServerTagWriter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A message with every kind of value the game reads.
kit::SoundServerTagWriter readableKinds()
{
    const std::uint8_t raw[] = {9, 8, 7};
    kit::SoundServerTagWriter message(2, 41);
    message.u32(0xDEADBEEF).u8(200).boolean(true).boolean(false).string("sink").nullString().timeval(3, 250'000)
        .arbitrary(raw);
    return message;
}

// And the kinds only the game writes after them.
kit::SoundServerTagWriter everyKind()
{
    const std::uint32_t volumes[] = {0x10000};
    const std::uint8_t positions[] = {0};
    const std::pair<std::string_view, std::string_view> properties[] = {{"media.name", "Game sound"}};
    // Starting from readableKinds() keeps its bytes at the front; anything added must come after
    // them.
    auto message = readableKinds();
    message.sampleSpec(5, 1, 48000).channelMap(positions).cvolume(volumes).proplist(properties);
    return message;
}

// Reads the values everyKind() wrote, as far as they go.
void readEveryKind(kit::SoundServerTagReader& reader)
{
    // The first two numbers are the command and the tag that the writer's constructor put in
    // front. The order here has to follow readableKinds() value by value, as each read checks the
    // tag it meets.
    reader.u32();
    reader.u32();
    reader.u32();
    reader.u8();
    reader.boolean();
    reader.boolean();
    reader.string();
    reader.string();
    reader.timeval();
    reader.arbitrary();
}

}

TEST(SoundServerTagReaderTest, valuesGoOnTheWireAsTheServerReadsThem)
{
    // Each value behind its tag, numbers big-endian, texts closed by a zero, a property list
    // as name, length, bytes and a null text at the end.
    const std::pair<std::string_view, std::string_view> properties[] = {{"a", "b"}};
    // 48000 is 0xBB80, which gives the last two bytes of the sample format. In the property list
    // the value "b" counts as two bytes because its closing zero is included, and that length
    // appears twice: once as a number and once in front of the bytes.
    const struct {
        const char* name;
        kit::SoundServerTagWriter message;
        Bytes expected;
    } cases[] = {
        {"u32", kit::SoundServerTagWriter(1, 2).u32(0x01020304), {'L', 1, 2, 3, 4}},
        {"text", kit::SoundServerTagWriter(1, 2).string("ab"), {'t', 'a', 'b', 0}},
        {"null text and booleans", kit::SoundServerTagWriter(1, 2).nullString().boolean(true).boolean(false),
         {'N', '1', '0'}},
        {"sample format", kit::SoundServerTagWriter(1, 2).sampleSpec(5, 1, 48000), {'a', 5, 1, 0, 0, 0xBB, 0x80}},
        {"properties", kit::SoundServerTagWriter(1, 2).proplist(properties),
         {'P', 't', 'a', 0, 'L', 0, 0, 0, 2, 'x', 0, 0, 0, 2, 'b', 0, 'N'}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Bytes expected{'L', 0, 0, 0, 1, 'L', 0, 0, 0, 2};     // the command and its tag
        expected.insert(expected.end(), each.expected.begin(), each.expected.end());
        EXPECT_EQ(each.message.bytes(), expected);
        EXPECT_EQ(each.message.tag(), 2u);
    }
}

TEST(SoundServerTagReaderTest, readsBackWhatWasWritten)
{
    const auto message = everyKind();
    kit::SoundServerTagReader reader(message.bytes());
    EXPECT_EQ(reader.u32(), 2u);
    EXPECT_EQ(reader.u32(), 41u);
    EXPECT_EQ(reader.u32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.u8(), 200);
    EXPECT_TRUE(reader.boolean());
    EXPECT_FALSE(reader.boolean());
    EXPECT_EQ(reader.string(), "sink");
    EXPECT_EQ(reader.string(), std::nullopt);
    // Seconds and microseconds come back as one count: 3 * 1000000 + 250000.
    EXPECT_EQ(reader.timeval(), 3'250'000u);
    reader.arbitrary();
    EXPECT_TRUE(reader.ok());
    // The sample format and the values after it are still unread, so a good reader is not yet at
    // the end.
    EXPECT_FALSE(reader.atEnd());
}

TEST(SoundServerTagReaderTest, aReplyCutShortAnywhereFailsWithoutReadingPastItsEnd)
{
    const auto whole = everyKind().bytes();
    const std::size_t readLength = readableKinds().bytes().size();
    // Stops one byte short of the readable part, so in each round at least the last value is
    // incomplete. The full length is tried after the loop and must succeed, which shows that the
    // cut alone caused the failures.
    for (std::size_t length = 0; length < readLength; ++length) {
        SCOPED_TRACE(length);
        // A copy of exactly that length, so that AddressSanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        kit::SoundServerTagReader reader(cut);
        readEveryKind(reader);
        EXPECT_FALSE(reader.ok());
    }
    const Bytes enough(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(readLength));
    kit::SoundServerTagReader reader(enough);
    readEveryKind(reader);
    EXPECT_TRUE(reader.atEnd());
}

TEST(SoundServerTagReaderTest, wrongTagsAndLengthsPastTheEndFailAndStayFailed)
{
    // The oversized length claims 4294967280 bytes where two follow, and the 64-bit number has
    // seven bytes instead of eight.
    const struct {
        const char* name;
        Bytes bytes;
        std::function<void(kit::SoundServerTagReader&)> read;
    } cases[] = {
        {"a text where a number belongs", {'t', 'a', 0}, [](auto& r) { r.u32(); }},
        {"a number where a text belongs", {'L', 0, 0, 0, 1}, [](auto& r) { r.string(); }},
        {"an unknown tag", {'?', 0, 0, 0, 1}, [](auto& r) { r.u32(); }},
        {"a boolean of another value", {'2'}, [](auto& r) { r.boolean(); }},
        {"a text with no closing zero", {'t', 'a', 'b'}, [](auto& r) { r.string(); }},
        {"bytes longer than the message", {'x', 0xFF, 0xFF, 0xFF, 0xF0, 1, 2}, [](auto& r) { r.arbitrary(); }},
        {"a 64-bit number cut short", {'r', 0, 0, 0, 0, 0, 0, 1}, [](auto& r) { r.s64(); }},
        {"a time cut short", {'U', 0, 0}, [](auto& r) { r.usec(); }},
        {"nothing at all", {}, [](auto& r) { r.boolean(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        kit::SoundServerTagReader reader(each.bytes);
        each.read(reader);
        EXPECT_FALSE(reader.ok());
        // Later reads give nothing, even where the bytes would make sense.
        EXPECT_EQ(reader.u32(), 0u);
        EXPECT_FALSE(reader.ok());
        // Being at the end also requires success: the empty message has no bytes left, yet it does
        // not count as read to its end.
        EXPECT_FALSE(reader.atEnd());
    }
}
