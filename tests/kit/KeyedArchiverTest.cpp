/*
 * Tests the archiver that writes object graphs as JSON and the unarchiver that reads them back.
 * Small classes stand in for a program's own: each writes its members under keys in encode(), and
 * a static decode() reads them again once its class name is registered. Some tests make a round
 * trip through both halves; others hand-write the JSON and look at the reader from inside
 * Probe::decode(), through a shared callback. Beyond plain values they cover shared and cyclic
 * references, class checks, damaged numbers, size and depth limits, and agreement between the
 * quick reader and the full parser.
 */
#include "kit/KeyedArchiver.hpp"
#include "kit/Reset.hpp"
#include "support/GameTest.hpp"

#include <limits>
#include <string_view>

namespace {

using kit::Bytes;
using kit::KeyedArchiver;
using kit::KeyedUnarchiver;

Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

std::string textOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A creature of a small test world: the base class of the polymorphic arrays.
class Creature : public kit::Coding {
public:
    Creature(std::string name, std::int64_t level) : name(std::move(name)), level(level) {}
    std::string className() const override { return "test.Creature"; }
    void encode(KeyedArchiver& coder) const override
    {
        coder.encodeString(name, "name");
        coder.encodeInteger(level, "level");
    }
    // A creature without a name cannot be made, as a failing initialiser.
    static std::shared_ptr<Creature> decode(KeyedUnarchiver& coder)
    {
        auto name = coder.decodeString("name");
        // Only the name is required: a missing level reads as 0, which lets the hand-written
        // archives below give just a name.
        return name ? std::make_shared<Creature>(*name, coder.decodeInteger("level")) : nullptr;
    }

    std::string name;
    std::int64_t level = 0;
};

class Dragon final : public Creature {
public:
    Dragon(std::string name, std::int64_t level, kit::Color scales) : Creature(std::move(name), level), scales(scales) {}
    std::string className() const override { return "test.Dragon"; }
    void encode(KeyedArchiver& coder) const override
    {
        // The base writes into the same object, so its keys and those of the subclass share one
        // set of names. A subclass must not use "name" or "level" for something else.
        Creature::encode(coder);
        coder.encodeColor(scales, "scales");
    }
    static std::shared_ptr<Dragon> decode(KeyedUnarchiver& coder)
    {
        // The base object is made only to reuse its reading and its refusal; its members are then
        // copied into the dragon. A missing name or missing scales makes the whole dragon null.
        auto base = Creature::decode(coder);
        auto scales = coder.decodeColor("scales");
        return base && scales ? std::make_shared<Dragon>(base->name, base->level, *scales) : nullptr;
    }

    kit::Color scales;
};

// A class this program never registers, as one from another program would be.
class Ghost final : public kit::Coding {
public:
    std::string className() const override { return "test.Ghost"; }
    void encode(KeyedArchiver&) const override {}
};

// Holds one value of every kind the archive knows.
class Lair final : public kit::Coding {
public:
    std::string className() const override { return "test.Lair"; }
    // The order of these calls is the order of the keys in the JSON, which
    // archiveIsJsonWithKeysInEncodeOrder compares as text, so a moved line breaks that test.
    void encode(KeyedArchiver& coder) const override
    {
        coder.encodeBool(guarded, "guarded");
        coder.encodeInteger(gold, "gold");
        coder.encodeDouble(depth, "depth");
        coder.encodeFloat(draught, "draught");
        coder.encodeString(motto, "motto");
        coder.encodeData(treasure, "treasure");
        coder.encodeDate(founded, "founded");
        coder.encodeColor(banner, "banner");
        coder.encodeStrings(names, "names");
        coder.encodeIntegers(counts, "counts");
        coder.encodeObject(keeper, "keeper");
        coder.encodeObjects(residents, "residents");
        coder.encodeObjectGrid(grid, "grid");
        coder.encodeObject(inner, "inner");
    }
    static std::shared_ptr<Lair> decode(KeyedUnarchiver& coder)
    {
        auto lair = std::make_shared<Lair>();
        lair->guarded = coder.decodeBool("guarded");
        lair->gold = coder.decodeInteger("gold");
        lair->depth = coder.decodeDouble("depth");
        lair->draught = coder.decodeFloat("draught");
        // Here and in the next lines the fallback differs from the member's default and from the
        // values the round trip uses, so a value lost in reading shows up as a mismatch instead of
        // passing for an empty one.
        lair->motto = coder.decodeString("motto").value_or("?");
        lair->treasure = coder.decodeData("treasure").value_or(Bytes{9});
        lair->founded = coder.decodeDate("founded").value_or(kit::Date{-1});
        lair->banner = coder.decodeColor("banner").value_or(kit::Color::clear());
        lair->names = coder.decodeStrings("names").value_or(std::vector<std::string>{"?"});
        lair->counts = coder.decodeIntegers("counts").value_or(std::vector<std::int64_t>{-1});
        lair->keeper = coder.decodeObject<Creature>("keeper");
        lair->residents = coder.decodeObjects<Creature>("residents").value_or(decltype(residents){});
        lair->grid = coder.decodeObjectGrid<Creature>("grid").value_or(decltype(grid){});
        // Calls this function again for the nested lair; a null or unreadable one gives a null
        // pointer, which ends the recursion.
        lair->inner = coder.decodeObject<Lair>("inner");
        return lair;
    }

    bool guarded = false;
    std::int64_t gold = 0;
    double depth = 0;
    float draught = 0;
    std::string motto;
    Bytes treasure;
    kit::Date founded;
    kit::Color banner;
    std::vector<std::string> names;
    std::vector<std::int64_t> counts;
    std::shared_ptr<Creature> keeper;
    std::vector<std::shared_ptr<Creature>> residents;
    std::vector<std::vector<std::shared_ptr<Creature>>> grid;
    std::shared_ptr<Lair> inner;
};

// Makes two new creatures inside its encode and lets them go at once.
class Flock final : public kit::Coding {
public:
    std::string className() const override { return "test.Flock"; }
    void encode(KeyedArchiver& coder) const override
    {
        // Unless the archiver keeps a hold on it, this creature is gone at the end of the
        // statement. An archiver that knew repeats by address alone could then take the second
        // creature for the first.
        coder.encodeObject(std::make_shared<Creature>("first", 1), "first");
        coder.encodeObject(std::make_shared<Creature>("second", 2), "second");
    }
};

// Runs a test's reads on the root of a hand-written archive.
class Probe final : public kit::Coding {
public:
    std::string className() const override { return "test.Probe"; }
    void encode(KeyedArchiver&) const override {}
    // Succeeds whatever the reader finds, so a null result for a Probe means that the archive
    // itself was refused. Without a reader it does nothing, as in the depth tests, which unarchive
    // a Probe directly.
    static std::shared_ptr<Probe> decode(KeyedUnarchiver& coder)
    {
        if (reader) reader(coder);
        return std::make_shared<Probe>();
    }
    // Shared by all probes, because decode() is static and cannot be handed a callback. Whoever
    // sets it clears it after the read, since the callback may refer to locals of a test.
    static inline std::function<void(KeyedUnarchiver&)> reader;
};

// The body is put right behind the class name, so it must start with a comma: ,"n":5 becomes
// {"$class":"test.Probe","n":5}. The reader runs within the unarchiving call, before this function
// returns, so it may refer to the caller's locals. An archive that cannot be read at all fails the
// test.
void inspect(const std::string& body, std::function<void(KeyedUnarchiver&)> reader)
{
    Probe::reader = std::move(reader);
    kit::ArchiveError error;
    auto probe = KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(R"({"$class":"test.Probe")" + body + "}"), &error);
    Probe::reader = nullptr;
    ASSERT_TRUE(probe) << error.description;
}

// Whether the body makes a readable archive at all.
bool readsAtAll(const std::string& body)
{
    // An empty reader is enough, as only the parsing is of interest. Unlike inspect(), a refused
    // archive is reported to the caller and fails nothing by itself.
    Probe::reader = [](KeyedUnarchiver&) {};
    auto probe = KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(R"({"$class":"test.Probe")" + body + "}"));
    Probe::reader = nullptr;
    return probe != nullptr;
}

class KeyedArchiverTest : public testsupport::GameTest {
protected:
    // Ghost stays out on purpose, to be the unknown class. Flock is not registered either, as it
    // is only ever written, and writing needs no registration.
    void SetUp() override
    {
        GameTest::SetUp();
        kit::registerClass<Creature>("test.Creature");
        kit::registerClass<Dragon>("test.Dragon");
        kit::registerClass<Lair>("test.Lair");
        kit::registerClass<Probe>("test.Probe");
    }

    static Bytes archive(const kit::Coding& root)
    {
        auto bytes = KeyedArchiver::archivedData(root);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. After
        // a failure the caller goes on with empty bytes.
        EXPECT_TRUE(bytes);
        return bytes.value_or(Bytes{});
    }

    template <class T>
    static std::shared_ptr<T> roundTrip(const kit::Coding& root)
    {
        kit::ArchiveError error;
        auto decoded = KeyedUnarchiver::unarchivedObject<T>(archive(root), &error);
        EXPECT_TRUE(decoded) << error.description;
        return decoded;
    }

    // A lair with awkward values in its members. Some objects occur in it twice, and
    // anObjectArchivedTwiceDecodesAsOneObject relies on where they stand.
    static std::shared_ptr<Lair> fullLair()
    {
        auto lair = std::make_shared<Lair>();
        lair->guarded = true;
        // The lowest value has no positive counterpart in 64 bits, so code that drops the sign and
        // negates afterwards would lose it.
        lair->gold = std::numeric_limits<std::int64_t>::min();
        // 0.1 has no exact binary form, so it returns unchanged only if enough digits are written.
        // The same goes for the float below and for the third in the banner.
        lair->depth = 0.1;
        lair->draught = 0.1f;
        // Holds the two characters JSON must escape, two control characters, and letters that take
        // two and four bytes in UTF-8.
        lair->motto = "Quote \" slash \\ tab \t bell \a, caf\u00e9 \U0001F409";
        // Each byte value once. As 256 is 85 times 3 plus 1, the Base64 text also ends in a padded
        // group.
        for (int i = 0; i < 256; ++i) lair->treasure.push_back(static_cast<std::uint8_t>(i));
        lair->founded = kit::Date{1700000000.25};
        lair->banner = kit::Color::rgba(0.1, 0.2, 1.0 / 3, 0.5);
        lair->names = {"", "Ash", "\n"};
        lair->counts = {0, -1, std::numeric_limits<std::int64_t>::max()};
        lair->keeper = std::make_shared<Dragon>("Ember", 40, kit::Color::red());
        lair->residents = {std::make_shared<Creature>("Rat", 1), std::make_shared<Dragon>("Smoke", 9, kit::Color::black())};
        // The empty row must not vanish, and the last row repeats the second resident and the
        // keeper as the same objects, not as equal copies.
        lair->grid = {{std::make_shared<Creature>("Bat", 2)}, {}, {lair->residents[1], lair->keeper}};
        // The inner lair keeps its defaults apart from the motto, so null objects and empty lists
        // are written too.
        lair->inner = std::make_shared<Lair>();
        lair->inner->motto = "inner";
        return lair;
    }
};

TEST_F(KeyedArchiverTest, everyValueKindSurvivesARoundTrip)
{
    auto lair = fullLair();
    auto decoded = roundTrip<Lair>(*lair);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->guarded);
    EXPECT_EQ(decoded->gold, lair->gold);
    // Compared exactly, not nearly: the text form has to give back the very same double.
    EXPECT_EQ(decoded->depth, 0.1);
    EXPECT_EQ(decoded->draught, 0.1f);
    EXPECT_EQ(decoded->motto, lair->motto);
    EXPECT_EQ(decoded->treasure, lair->treasure);
    EXPECT_EQ(decoded->founded, lair->founded);
    EXPECT_EQ(decoded->banner, lair->banner);
    EXPECT_EQ(decoded->names, lair->names);
    EXPECT_EQ(decoded->counts, lair->counts);

    // The member is declared as a Creature, yet the stored class name must bring back a Dragon
    // with its scales.
    auto keeper = std::dynamic_pointer_cast<Dragon>(decoded->keeper);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->name, "Ember");
    EXPECT_EQ(keeper->level, 40);
    EXPECT_EQ(keeper->scales, kit::Color::red());

    ASSERT_EQ(decoded->residents.size(), 2u);
    EXPECT_EQ(decoded->residents[0]->className(), "test.Creature");
    EXPECT_EQ(decoded->residents[1]->className(), "test.Dragon");
    ASSERT_EQ(decoded->grid.size(), 3u);
    EXPECT_EQ(decoded->grid[0][0]->name, "Bat");
    EXPECT_TRUE(decoded->grid[1].empty());
    ASSERT_EQ(decoded->grid[2].size(), 2u);

    ASSERT_TRUE(decoded->inner);
    EXPECT_EQ(decoded->inner->motto, "inner");
    EXPECT_FALSE(decoded->inner->keeper);
    EXPECT_FALSE(decoded->inner->inner);
}

TEST_F(KeyedArchiverTest, archiveIsJsonWithKeysInEncodeOrder)
{
    Lair lair;
    lair.keeper = std::make_shared<Creature>("Ash", 3);
    lair.residents = {lair.keeper};
    const auto text = textOf(archive(lair));
    // 40 is the length of the expected text, so the two have to change together. The root takes id
    // 0.
    EXPECT_EQ(text.substr(0, 40), R"({"$class":"test.Lair","$id":0,"guarded":)");
    // The keeper is met first and written in full with id 1; as a resident the same object is then
    // just a reference to 1. Whole doubles keep their ".0", which tells them from integers, and
    // the color carries no id. The text ends with the root's closing brace, so no key can follow
    // "inner".
    EXPECT_NE(text.find(R"("depth":0.0,"draught":0.0,"motto":"","treasure":{"$data":""},"founded":{"$date":0.0},)"
                        R"("banner":{"$class":"UIColor","r":0.0,"g":0.0,"b":0.0,"a":1.0},"names":[],"counts":[],)"
                        R"("keeper":{"$class":"test.Creature","$id":1,"name":"Ash","level":3},)"
                        R"("residents":[{"$ref":1}],"grid":[],"inner":null})"),
              std::string::npos)
        << text;
}

TEST_F(KeyedArchiverTest, anObjectArchivedTwiceDecodesAsOneObject)
{
    auto lair = fullLair();
    auto decoded = roundTrip<Lair>(*lair);
    ASSERT_TRUE(decoded && decoded->grid.size() == 3 && decoded->grid[2].size() == 2);
    // Compares pointers, not contents: the two places must share one object again. The last check
    // makes sure that different residents were not merged.
    EXPECT_EQ(decoded->grid[2][0], decoded->residents[1]);
    EXPECT_EQ(decoded->grid[2][1], decoded->keeper);
    EXPECT_NE(decoded->residents[0], decoded->residents[1]);
}

TEST_F(KeyedArchiverTest, objectsMadeAndFreedDuringEncodeAreNotTakenForRepeats)
{
    // The second creature is likely to reuse the first one's freed address.
    const auto text = textOf(archive(Flock()));
    EXPECT_EQ(text.find("$ref"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("name":"second")"), std::string::npos) << text;
}

TEST_F(KeyedArchiverTest, referenceReadBeforeItsDefinitionFindsIt)
{
    // "a" points to id 7, which is defined only later, under "b". Reading "a" first forces the
    // search ahead, and reading "b" afterwards must give that same object and not a second one.
    inspect(R"(,"$id":0,"a":{"$ref":7},"b":[{"$class":"test.Creature","$id":7,"name":"Rat"}])",
            [](KeyedUnarchiver& coder) {
                auto first = coder.decodeObject<Creature>("a");
                auto list = coder.decodeObjects<Creature>("b");
                ASSERT_TRUE(first && list && list->size() == 1);
                EXPECT_EQ(first, list->front());
                EXPECT_EQ(first->name, "Rat");
            });
    // Two definitions with one id (never written by the archiver): the first in the document.
    inspect(R"(,"$id":0,"a":[{"$class":"test.Creature","$id":7,"name":"Deep"}],)"
            R"("b":{"$class":"test.Creature","$id":7,"name":"Later"},"r":{"$ref":7})",
            [](KeyedUnarchiver& coder) {
                // Neither "a" nor "b" has been read yet, so the order of reading cannot decide.
                // "Deep" wins by its place in the text, although it lies inside an array.
                auto found = coder.decodeObject<Creature>("r");
                ASSERT_TRUE(found);
                EXPECT_EQ(found->name, "Deep");
            });
}

TEST_F(KeyedArchiverTest, classChecksAcceptOnlyRegisteredClassesAndSubclasses)
{
    Lair lair;
    lair.keeper = std::make_shared<Dragon>("Ember", 4, kit::Color::red());
    auto bytes = archive(lair);
    inspect(R"(,"dragon":{"$class":"test.Dragon","name":"Ember","scales":{"$class":"UIColor","r":1,"g":0,"b":0,"a":1}},)"
            R"("creature":{"$class":"test.Creature","name":"Rat"},"ghost":{"$class":"test.Ghost"},)"
            R"("mixed":[{"$class":"test.Creature","name":"Rat"},{"$class":"test.Ghost"}],"nameless":{"$class":"test.Creature"})",
            [](KeyedUnarchiver& coder) {
                EXPECT_TRUE(coder.decodeObject<Creature>("dragon"));        // a subclass is accepted
                EXPECT_TRUE(coder.decodeObject<Dragon>("dragon"));
                EXPECT_FALSE(coder.decodeObject<Dragon>("creature"));       // the base is not a dragon
                EXPECT_FALSE(coder.decodeObject<Lair>("creature"));
                EXPECT_FALSE(coder.decodeObject<kit::Coding>("ghost"));     // never registered
                // One element that cannot be accepted makes the whole array absent; the sound one
                // beside it is not returned alone.
                EXPECT_FALSE(coder.decodeObjects<Creature>("mixed"));
                EXPECT_FALSE(coder.decodeObjects<Dragon>("dragon"));        // not an array
                EXPECT_FALSE(coder.decodeObject<Creature>("nameless"));     // its factory refused
            });

    kit::ArchiveError error;
    // The bytes are a readable archive of a Lair, so the class asked for is the only reason for
    // the refusal.
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Creature>(bytes, &error));
    EXPECT_EQ(error.description, "The root object is of another class.");
    // A Ghost can be written, as archive() checks, but not read back: even when any Coding would
    // do, its class name has to be registered.
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<kit::Coding>(archive(Ghost()), &error));
    EXPECT_FALSE(error.description.empty());
}

TEST_F(KeyedArchiverTest, cyclesReadAsAbsent)
{
    auto outer = std::make_shared<Lair>();
    outer->inner = std::make_shared<Lair>();
    outer->inner->inner = outer;
    auto decoded = roundTrip<Lair>(*outer);
    ASSERT_TRUE(decoded && decoded->inner);
    // While the inner lair is decoded, the outer one it points back to is itself not finished, so
    // there is no object to hand out yet and the reference reads as null.
    EXPECT_FALSE(decoded->inner->inner);
    outer->inner->inner.reset();   // let the test's own cycle go

    auto self = std::make_shared<Lair>();
    self->inner = self;
    auto decodedSelf = roundTrip<Lair>(*self);
    ASSERT_TRUE(decodedSelf);
    EXPECT_FALSE(decodedSelf->inner);
    self->inner.reset();
}

TEST_F(KeyedArchiverTest, missingKeysAndOtherKindsReadAsAbsentOrZero)
{
    inspect(R"(,"int":5,"real":-2.7,"text":"12","yes":true,"null":null,"data":{"$data":"AAE="},"date":{"$date":5},)"
            R"("list":[1,"x"],"object":{"$class":"test.Creature","name":"Rat"},"color":{"$class":"UIColor","r":1})",
            [](KeyedUnarchiver& coder) {
                using kit::StoredKind;
                // "$class" is stored in the object but belongs to the archive format, so it must
                // look like a missing key.
                const std::vector<std::pair<std::string, StoredKind>> kinds = {
                    {"int", StoredKind::integer}, {"real", StoredKind::real}, {"text", StoredKind::text},
                    {"yes", StoredKind::boolean}, {"null", StoredKind::null}, {"data", StoredKind::data},
                    {"date", StoredKind::date}, {"list", StoredKind::array}, {"object", StoredKind::object},
                    {"missing", StoredKind::none}, {"$class", StoredKind::none},
                };
                for (const auto& [key, kind] : kinds) {
                    SCOPED_TRACE(key);
                    EXPECT_EQ(coder.storedKind(key), kind);
                    EXPECT_EQ(coder.containsValue(key), kind != StoredKind::none);
                    // Just "list" is an array, with two elements; other kinds count as 0, objects
                    // included.
                    EXPECT_EQ(coder.storedCount(key), kind == StoredKind::array ? 2u : 0u);
                }

                EXPECT_EQ(coder.decodeInteger("int"), 5);
                // The fraction is cut toward zero: -2.7 gives -2, where rounding down would give
                // -3.
                EXPECT_EQ(coder.decodeInteger("real"), -2);
                EXPECT_EQ(coder.decodeInteger("yes"), 1);
                EXPECT_EQ(coder.decodeNumber("int"), 5);
                EXPECT_TRUE(coder.decodeBool("real"));
                EXPECT_EQ(coder.decodeDouble("int"), 5.0);
                // None of these holds a number. "text" is the string "12", and even so its digits
                // are not read as one.
                for (const char* key : {"text", "null", "data", "list", "object", "missing"}) {
                    SCOPED_TRACE(key);
                    EXPECT_EQ(coder.decodeInteger(key), 0);
                    EXPECT_FALSE(coder.decodeNumber(key));
                    EXPECT_FALSE(coder.decodeBool(key));
                    EXPECT_EQ(coder.decodeDouble(key), 0.0);
                    EXPECT_EQ(coder.decodeFloat(key), 0.0f);
                    EXPECT_FALSE(coder.decodeDate(key));
                    EXPECT_FALSE(coder.decodeColor(key));
                }
                EXPECT_FALSE(coder.decodeString("int"));
                EXPECT_FALSE(coder.decodeData("text"));
                EXPECT_EQ(coder.decodeData("data"), (Bytes{0, 1}));
                EXPECT_EQ(coder.decodeDate("date"), kit::Date{5});
                EXPECT_FALSE(coder.decodeColor("color"));            // its components are missing
                // The list is [1,"x"]: one element of the wrong kind makes it neither a list of
                // strings nor one of integers.
                EXPECT_FALSE(coder.decodeStrings("list"));
                EXPECT_FALSE(coder.decodeIntegers("list"));
                EXPECT_FALSE(coder.decodeObject<Creature>("list"));
                EXPECT_FALSE(coder.decodeObject<Creature>("null"));
                EXPECT_FALSE(coder.decodeObject<Creature>("data"));
            });
}

// Keys are compared a word at a time: a key of each length must find its own value and not
// that of a key of the same length differing only in its first or its last byte.
TEST_F(KeyedArchiverTest, keysOfEveryLengthFindOnlyTheirOwnValue)
{
    std::string body;
    std::vector<std::string> keys;
    std::string key;
    // Twenty letters reach past two eight-byte words, so short keys, full words and leftover bytes
    // all come up.
    for (std::size_t length = 1; length <= 20; ++length) {
        key += static_cast<char>('a' + length - 1);     // "a", "ab", "abc" and so on
        std::string firstDiffers = key;
        firstDiffers.front() = 'Z';
        std::string lastDiffers = key;
        lastDiffers.back() = 'Z';
        // For length 3 this adds "Zbc":-1, "abZ":-2 and "abc":3. At length 1 both decoys are the
        // key "Z", which does no harm as it is not looked up.
        body += ",\"" + firstDiffers + "\":-1,\"" + lastDiffers + "\":-2,\"" + key + "\":" + std::to_string(length);
        keys.push_back(key);
    }
    inspect(body, [&keys](KeyedUnarchiver& coder) {
        for (const auto& key : keys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(coder.decodeInteger(key), static_cast<std::int64_t>(key.size()));
        }
        // The decoys are real keys as well and must give their own values: "aZ" comes from length
        // 2 and "Zbcdefghi" from length 9.
        EXPECT_EQ(coder.decodeInteger("aZ"), -2);
        EXPECT_EQ(coder.decodeInteger("Zbcdefghi"), -1);
    });
}

TEST_F(KeyedArchiverTest, numbersOutsideTheRangesReadAsZeroAndCountAsDamage)
{
    struct Case {
        std::string json;
        std::optional<std::int64_t> number;
        double real;
        float single;
        std::size_t damaged;      // reads that lost the value, of the four below
    };
    // The damage count follows from which of the four reads can hold the value.
    // 9223372036854775808 is one above the largest 64-bit integer, so both integer reads lose it
    // while double and float keep it: 2. -1e300 is also too large for a float: 3. 1e999 fits none:
    // 4. A fraction that is cut off, or 1e-400 shrinking to 0, is no damage.
    const std::vector<Case> cases = {
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), 9223372036854775807.0, 9223372036854775807.0f, 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0, -9223372036854775808.0f, 0},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, 9223372036854775808.0f, 2},
        {"18446744073709551616", std::nullopt, 18446744073709551616.0, 18446744073709551616.0f, 2},
        {"9.3e18", std::nullopt, 9.3e18, 9.3e18f, 2},
        {"-1e300", std::nullopt, -1e300, 0.0f, 3},
        {"2.99", 2, 2.99, 2.99f, 0},
        {"-2.99", -2, -2.99, -2.99f, 0},
        {"1e-400", 0, 0.0, 0.0f, 0},
        // Beyond a double, or no number at all: 0, and the rest of the archive still reads.
        {"1e999", std::nullopt, 0.0, 0.0f, 4},
        {"-1.5E+999", std::nullopt, 0.0, 0.0f, 4},
        {std::string(400, '9'), std::nullopt, 0.0, 0.0f, 4},
        {"NaN", std::nullopt, 0.0, 0.0f, 4},
        {"-Infinity", std::nullopt, 0.0, 0.0f, 4},
        {"inf", std::nullopt, 0.0, 0.0f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The expectations sit in the callback, which would check nothing if it never ran; the
        // flag shows that it did.
        bool read = false;
        inspect(R"(,"n":)" + c.json + R"(,"k":3)", [&](KeyedUnarchiver& coder) {
            read = true;
            EXPECT_EQ(coder.decodeNumber("n"), c.number);
            EXPECT_EQ(coder.decodeInteger("n"), c.number.value_or(0));
            EXPECT_EQ(coder.decodeDouble("n"), c.real);
            EXPECT_EQ(coder.decodeFloat("n"), c.single);
            // Asked right after the four reads of "n", so the count covers just those.
            EXPECT_EQ(coder.damagedReads(), c.damaged);
            // A bad number must cost only its own value; the key behind it still reads.
            EXPECT_EQ(coder.decodeInteger("k"), 3);
        });
        EXPECT_TRUE(read);
    }
    inspect(R"(,"s":"1e999 \"2e999 NaN","n":[1e999,7,9223372036854775808,NaN],"b":NaN,"d":{"$date":1e999},"k":3)",
            [](KeyedUnarchiver& coder) {
                // Number-like words inside a string stay text, even behind an escaped quote, where
                // a careless scan could think that the string had ended.
                EXPECT_EQ(coder.decodeString("s"), "1e999 \"2e999 NaN");
                EXPECT_EQ(coder.storedKind("n"), kit::StoredKind::array);
                EXPECT_EQ(coder.decodeIntegers("n"), (std::vector<std::int64_t>{0, 7, 0, 0}));
                // A lost array element becomes 0 in its place, so the others keep their positions.
                // Three of the four are lost: 1e999, the integer one too large, and NaN.
                EXPECT_EQ(coder.damagedReads(), 3u);
                EXPECT_FALSE(coder.decodeBool("b"));
                EXPECT_FALSE(coder.decodeDate("d"));
                // The count runs on for the whole archive: the bool and the date add one each to
                // the three before.
                EXPECT_EQ(coder.damagedReads(), 5u);
                EXPECT_EQ(coder.decodeInteger("k"), 3);
            });
    // A word that only starts like one for no number is no number, and the archive is refused.
    EXPECT_FALSE(readsAtAll(R"(,"n":NaNa)"));
    EXPECT_FALSE(readsAtAll(R"(,"n":Infinite)"));
}

TEST_F(KeyedArchiverTest, cappedTextReadsCutAtACharacterBoundary)
{
    // The text takes six bytes, as the accented letter needs two. A cap of 4 just fits that
    // letter; a cap of 3 would cut it in half, so the result stops at "ab".
    inspect(R"(,"s":"ab\u00e9cd","n":4)", [](KeyedUnarchiver& coder) {
        EXPECT_EQ(coder.decodeString("s", 99), "ab\xC3\xA9" "cd");
        EXPECT_EQ(coder.decodeString("s", 4), "ab\xC3\xA9");
        EXPECT_EQ(coder.decodeString("s", 3), "ab");
        EXPECT_EQ(coder.decodeString("s", 0), "");
        EXPECT_FALSE(coder.decodeString("n", 4));
    });
}

TEST_F(KeyedArchiverTest, onlyCanonicalBase64ReadsAsData)
{
    // "AB==" and "AAF=" have sound lengths and padding, but the bits left over behind the last
    // byte are not zero: B is 000001, and its low four bits belong to no byte. Accepting them
    // would let several texts stand for the same data. The others have a wrong length, misplaced
    // padding or characters outside the alphabet.
    const std::vector<std::pair<std::string, std::optional<Bytes>>> cases = {
        {"", Bytes{}}, {"AA==", Bytes{0}}, {"AAE=", Bytes{0, 1}}, {"/+8A", Bytes{0xFF, 0xEF, 0}},
        {"A", std::nullopt}, {"AAA", std::nullopt}, {"AB==", std::nullopt}, {"AAF=", std::nullopt},
        {"A===", std::nullopt}, {"=AAA", std::nullopt}, {"AA=A", std::nullopt}, {"AA==AAAA", std::nullopt},
        {"AA AA", std::nullopt}, {"!!!!", std::nullopt},
    };
    for (const auto& [encoded, expected] : cases) {
        SCOPED_TRACE(encoded);
        inspect(R"(,"d":{"$data":")" + encoded + R"("})", [&expected = expected](KeyedUnarchiver& coder) {
            EXPECT_EQ(coder.decodeData("d"), expected);
        });
    }
}

TEST_F(KeyedArchiverTest, textThatIsNotUtf8StillArchivesReadably)
{
    Lair lair;
    // The literal is split before "end" because a hex escape would otherwise take the "e" as
    // another digit.
    lair.motto = "ok\xC3(\xE2\x82\xFF" "end";
    lair.names = {"\xED\xA0\x80"};   // an encoded surrogate is not UTF-8 either
    auto decoded = roundTrip<Lair>(lair);
    ASSERT_TRUE(decoded);
    // Each byte that cannot be part of valid text gets its own replacement mark: one for \xC3,
    // which lacks its second byte, and three for \xE2, \x82 and \xFF. The bracket after \xC3 is
    // kept and not swallowed with it.
    EXPECT_EQ(decoded->motto, "ok\uFFFD(\uFFFD\uFFFD\uFFFDend");
    EXPECT_EQ(decoded->names, std::vector<std::string>{"\uFFFD\uFFFD\uFFFD"});
}

TEST_F(KeyedArchiverTest, deepOrHugeArchivesAreRefused)
{
    const auto depth = static_cast<std::size_t>(KeyedUnarchiver::maximumDepth);
    kit::ArchiveError error;
    // The probe's own object takes one level, so depth - 1 arrays inside it reach the limit
    // exactly and still pass, while one more is refused.
    auto nested = [](std::size_t levels) {
        return R"({"$class":"test.Probe","x":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    EXPECT_TRUE(KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(nested(depth - 1)), &error));
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(nested(depth)), &error));
    EXPECT_EQ(error.description, "The archive is nested too deeply.");
    // Nesting this deep must end in a refusal too; a parser that went down level by level without
    // a limit could run out of stack.
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(nested(100000)), &error));

    // One byte over the limit. The content is no JSON either, so the message shows that the size
    // is judged first.
    Bytes huge(KeyedUnarchiver::maximumBytes + 1, ' ');
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Probe>(huge, &error));
    EXPECT_EQ(error.description, "The archive is too large.");

    // A long chain of objects an archiver of ours would nest is cut off too.
    auto chain = std::make_shared<Lair>();
    // Wraps the chain from the inside outward, one lair for each pass, which makes maximumDepth +
    // 1 nested lairs. The archiver still writes them, as archive() checks; it is the reading that
    // refuses.
    for (int i = 0; i < KeyedUnarchiver::maximumDepth; ++i) {
        auto outer = std::make_shared<Lair>();
        outer->inner = std::move(chain);
        chain = std::move(outer);
    }
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Lair>(archive(*chain), &error));
}

TEST_F(KeyedArchiverTest, chainsOfReferencesStopAtTheDepthLimit)
{
    // Flat text, but each lair's inner one is a reference to another: to the next one,
    // which must be made first, or to the one before, already made. Either way the chains
    // would grow with the text, so they are cut at the limit.
    constexpr int count = 1000;
    // With step 1, lair 1 points to 2 and so on, up to 1000 pointing to 1001, which does not
    // exist. With step -1 the chain runs down to lair 1, which points to the unfinished root. Both
    // ends read as null.
    for (int step : {1, -1}) {
        SCOPED_TRACE(step);
        std::string list;
        for (int i = 1; i <= count; ++i) {
            if (i > 1) list += ",";
            list += R"({"$class":"test.Lair","$id":)" + std::to_string(i) + R"(,"inner":{"$ref":)" +
                    std::to_string(i + step) + "}}";
        }
        // The residents are read before the inner lair, so all of them are made by then.
        const auto first = std::to_string(step > 0 ? 1 : count);
        auto root = KeyedUnarchiver::unarchivedObject<Lair>(
            bytesOf(R"({"$class":"test.Lair","$id":0,"residents":[)" + list + R"(],"inner":{"$ref":)" + first + "}}"));
        ASSERT_TRUE(root);
        int length = 0;
        // The root is counted as well. The length must be above 1, or the references were not
        // followed and the limit was not put to the test.
        for (auto lair = root; lair; lair = lair->inner) ++length;
        EXPECT_GT(length, 1);
        EXPECT_LE(length, KeyedUnarchiver::maximumDepth);
    }
}

TEST_F(KeyedArchiverTest, truncatedAndGarbledArchivesNeverCrash)
{
    // Short, but with every kind of value and a repeat, since every length is tried.
    Lair lair;
    lair.motto = "\u00e9";
    lair.treasure = {1, 2};
    lair.names = {"a"};
    lair.counts = {-1};
    lair.keeper = std::make_shared<Dragon>("E", 4, kit::Color::red());
    lair.grid = {{lair.keeper}};
    lair.inner = std::make_shared<Lair>();
    const auto bytes = archive(lair);
    // No shorter piece can be valid, because the root's closing brace is the last byte; each must
    // be refused with a message, the empty one included.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        kit::ArchiveError error;
        ASSERT_FALSE(KeyedUnarchiver::unarchivedObject<Lair>(Bytes(bytes.begin(), bytes.begin() + length), &error))
            << length;
        ASSERT_FALSE(error.description.empty());
    }
    // Each byte replaced by each of a few troublesome ones: the result may decode or
    // not, but must never crash, hang or trip the sanitizers.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // A quote shifts where strings begin and end, a brace closes an object early, a digit
        // alters numbers and ids, and \xFF is never valid in UTF-8.
        for (char replacement : {'"', '}', '9', '\xFF'}) {
            auto garbled = bytes;
            garbled[at] = static_cast<std::uint8_t>(replacement);
            KeyedUnarchiver::unarchivedObject<Lair>(garbled);
        }
    }
}

TEST_F(KeyedArchiverTest, failureHookFailsArchivingUntilReset)
{
    KeyedArchiver::setFailureForTesting("The disk is full.");
    kit::ArchiveError error;
    EXPECT_FALSE(KeyedArchiver::archivedData(Lair(), &error));
    EXPECT_EQ(error.description, "The disk is full.");
    // The failure set above stays in force until the reset hooks run; afterwards the same lair
    // archives again.
    kit::ResetHooks::runAll();
    EXPECT_TRUE(KeyedArchiver::archivedData(Lair()));
    // A null root is an ordinary failure, not a crash.
    EXPECT_FALSE(KeyedArchiver::archivedData(std::shared_ptr<const kit::Coding>(), &error));
}

}

namespace {

// What several reads of one key give, gathered so that two ways of parsing can be compared in a
// single step.
struct Reading {
    kit::StoredKind kind = kit::StoredKind::none;
    std::optional<std::string> text;
    std::optional<std::int64_t> number;
    double real = 0;
    bool operator==(const Reading&) const = default;
};

// What key "k" reads as in {"$class":"test.Probe",body}; absent when the archive is refused.
std::optional<Reading> readK(const std::string& body)
{
    // Filled by the reader while the archive is being decoded. Unlike inspect(), the comma is
    // already in the fixed part here, so a body starts straight with its first key.
    std::optional<Reading> reading;
    Probe::reader = [&](KeyedUnarchiver& coder) {
        reading = Reading{coder.storedKind("k"), coder.decodeString("k"), coder.decodeNumber("k"), coder.decodeDouble("k")};
    };
    auto probe = KeyedUnarchiver::unarchivedObject<Probe>(bytesOf(R"({"$class":"test.Probe",)" + body + "}"));
    Probe::reader = nullptr;
    if (!probe) return std::nullopt;
    return reading;
}

}

// Plain archives take a quick reader; anything else the full parser. An escape anywhere
// sends the whole document to the full parser, so each body must read the same both ways.
TEST_F(KeyedArchiverTest, quickAndFullReadingsAgree)
{
    // Sound and broken bodies are mixed on purpose, since the two ways must agree on refusals too.
    // The one with "}trailing" closes the object itself and leaves text behind it.
    const std::vector<std::string> bodies = {
        R"("k":"plain")", R"("k":"")", R"( "k" : 12 )", R"("k":-0)", R"("k":0.1)", R"("k":-2.5e3)",
        R"("k":1E2)", R"("k":123456789012345678)", R"("k":1234567890123456789)", R"("k":18446744073709551615)",
        R"("k":-9223372036854775808)", R"("k":1e-400)", R"("k":true)", R"("k":null)", R"("k":[1,{"a":[]}])",
        R"("k":1,"k":"last")", R"("k":"caf)" "\xc3\xa9" R"(")", "\"k\":\"tab\tinside\"", R"("k":01)", R"("k":1.)",
        R"("k":.5)", R"("k":1e999)", R"("k":-)", R"("k":tru)", R"("k":"open)", R"("k":1,)", R"("k" 1)",
        R"("k":[1,])", R"("k":1}trailing)", "\"k\":\"\xff\"", R"("k":+1)", R"("k":0x10)", R"("k":Infinity)",
    };
    // An object with many keys finds a repeated one another way than a small one does.
    std::string many = R"("k":1)";
    // Twenty other keys stand between the two uses of "k", so the repeat must be found across a
    // large object, and the last value must win.
    for (int i = 0; i < 20; ++i) many += ",\"a" + std::to_string(i) + "\":" + std::to_string(i);
    many += R"(,"k":"last")";
    auto cases = bodies;
    cases.push_back(many);
    // Texts are scanned sixteen or eight bytes at a time: a byte the quick reader cannot take,
    // at every place in a block, still sends the document to the full parser.
    for (const std::string odd : {"\t", "\x7f", "\xc3\xa9", "\\\"", "\\u0041", "\xff", "\""}) {
        // Places 0 to 32 cover two blocks of sixteen and the first byte of a third. A bare quote
        // ends the text early and leaves a broken document, which both ways must refuse.
        for (std::size_t at = 0; at < 33; ++at)
            cases.push_back("\"k\":\"" + std::string(at, 'a') + odd + std::string(9, 'b') + "\"");
    }
    for (const auto& body : cases) {
        SCOPED_TRACE(body);
        // The added key is not read by anyone; its escaped letter is there just to force the full
        // parser, so the left side may take the quick way and the right side cannot.
        EXPECT_EQ(readK(body), readK(body + R"(,"pad":"\u0041")"));
    }
    // Agreement alone would also hold if both ways were wrong in the same manner, so these lines
    // pin down some of the results themselves.
    EXPECT_EQ(readK(R"("k":1,"k":"last")")->text, "last");
    EXPECT_EQ(readK(many)->text, "last");
    EXPECT_EQ(readK(R"("k":-0)")->kind, kit::StoredKind::integer);
    EXPECT_FALSE(readK(R"("k":01)"));
    EXPECT_FALSE(readK(R"("k":1}trailing)"));
    EXPECT_FALSE(readK("\"k\":\"\xff\""));
}
