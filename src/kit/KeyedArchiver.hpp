#pragma once
// Keyed archiving with secure decoding. An archive is a JSON document in which every
// object is {"$class": "tarnix.Player", "$id": n, key: value, ...}; integers are JSON
// integers, texts strings, bytes {"$data": base64}, dates {"$date": seconds}, colours
// {"$class": "UIColor", "r": .., "g": .., "b": .., "a": ..}, arrays JSON arrays, a null
// object JSON null, and a second mention of an object is {"$ref": n}, so that an object
// archived twice decodes as one object. Keys keep the order they were encoded in.
// Decoding never throws and never crashes: a missing key, a wrong type, a foreign class
// or malformed bytes gives "absent"; archives too large or nested too deeply are refused
// before parsing, and no chain of decoded objects is taller than maximumDepth.
#include "kit/Color.hpp"
#include "kit/Date.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class KeyedArchiver;
class KeyedUnarchiver;
using Bytes = std::vector<std::uint8_t>;

// An object that can be archived. Subclasses register a factory under their class name.
class Coding {
public:
    virtual ~Coding() = default;
    virtual std::string className() const = 0;                 // "tarnix.Player"
    virtual void encode(KeyedArchiver& coder) const = 0;
};

// Class name to factory. A factory returns nullptr when the object cannot be made from
// the coder (the platform's failing initialiser).
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Coding>(KeyedUnarchiver&)>;
    static void add(const std::string& className, Factory factory);
    static bool contains(const std::string& className);
    static std::shared_ptr<Coding> make(const std::string& className, KeyedUnarchiver& coder);
};

// What a key holds, as far as a tolerant reader needs to know.
enum class StoredKind { none, boolean, integer, real, text, data, date, object, array, null };

// The result of an archive or unarchive that can fail: a value or an error text.
struct ArchiveError {
    std::string description;
};

class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    // Keys starting with "$" belong to the format: encoding one is a programming error.
    // Reals that are NaN or infinite have no JSON form and are written as null.
    void encodeBool(bool value, const std::string& key);
    void encodeInteger(std::int64_t value, const std::string& key);
    void encodeDouble(double value, const std::string& key);
    void encodeFloat(float value, const std::string& key);
    void encodeString(const std::string& value, const std::string& key);
    void encodeData(const Bytes& value, const std::string& key);
    void encodeDate(Date value, const std::string& key);
    void encodeColor(const Color& value, const std::string& key);
    // A null object encodes as JSON null, which decodes as absent.
    void encodeObject(const std::shared_ptr<const Coding>& object, const std::string& key);
    // Arrays and grids of objects hold no nulls, as the platform's arrays cannot.
    void encodeObjects(const std::vector<std::shared_ptr<const Coding>>& objects, const std::string& key);
    void encodeObjectGrid(const std::vector<std::vector<std::shared_ptr<const Coding>>>& rows, const std::string& key);
    void encodeStrings(const std::vector<std::string>& values, const std::string& key);
    void encodeIntegers(const std::vector<std::int64_t>& values, const std::string& key);

    template <class T>
    void encodeObjects(const std::vector<std::shared_ptr<T>>& objects, const std::string& key)
    {
        encodeObjects(std::vector<std::shared_ptr<const Coding>>(objects.begin(), objects.end()), key);
    }

    template <class T>
    void encodeObjectGrid(const std::vector<std::vector<std::shared_ptr<T>>>& rows, const std::string& key)
    {
        std::vector<std::vector<std::shared_ptr<const Coding>>> converted;
        converted.reserve(rows.size());
        for (const auto& row : rows) converted.emplace_back(row.begin(), row.end());
        encodeObjectGrid(converted, key);
    }

    // The archive of a root object. Fails only when the failure hook is set (tests).
    // expectedSize (e.g. the size of the object's last archive) gives the text room at once,
    // so that a large archive is not copied each time it outgrows its buffer.
    static std::optional<Bytes> archivedData(const Coding& root, ArchiveError* error = nullptr,
                                             std::size_t expectedSize = 0);
    static std::optional<Bytes> archivedData(const std::shared_ptr<const Coding>& root, ArchiveError* error = nullptr,
                                             std::size_t expectedSize = 0);

    // Tests make archiving fail with the given description; empty restores normal work.
    static void setFailureForTesting(std::string description);

    struct State;
private:
    std::unique_ptr<State> state;
    friend struct ArchiverAccess;
};

class KeyedUnarchiver {
public:
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    bool containsValue(std::string_view key) const;
    StoredKind storedKind(std::string_view key) const;
    // How many elements the array under the key holds, read without making any of them; 0
    // when it is not an array. A list far longer than play makes can be refused unread.
    std::size_t storedCount(std::string_view key) const;

    // How many times, in this whole archive so far, an object, a list of objects or an
    // element of one was held but read as absent (damaged, of another class, refused by its
    // own decoding), or a decoding noted a value it had to drop. A reader that owns part of
    // the archive compares the count before and after, to know that part lost something.
    std::size_t damagedReads() const;
    void noteDamage();

    // The platform's scalar reads: booleans, integers and reals convert into one
    // another; a missing key or a value of another kind reads as 0, false or 0.0.
    // Integer reads of a real truncate toward zero. A number the read cannot represent
    // (outside the 64-bit range for an integer, a float's for decodeFloat, a double's such
    // as 1e999, or NaN or an infinity) reads as 0 and counts as a damaged read: a hostile
    // archive cannot plant a value whose later arithmetic overflows, the part holding it
    // is known to have lost a value, and one such number never costs the rest of the archive.
    bool decodeBool(std::string_view key) const;
    std::int64_t decodeInteger(std::string_view key) const;
    double decodeDouble(std::string_view key) const;
    float decodeFloat(std::string_view key) const;

    // Object-like reads: absent when missing or of another kind.
    std::optional<std::int64_t> decodeNumber(std::string_view key) const;     // a number (as decodeInteger), or absent
    std::optional<std::string> decodeString(std::string_view key) const;
    // A text cut to at most maximumBytes, at a character boundary: saved texts are kept to
    // what play can make, so a hostile save cannot plant a name of megabytes.
    std::optional<std::string> decodeString(std::string_view key, std::size_t maximumBytes) const;
    std::optional<Bytes> decodeData(std::string_view key) const;
    std::optional<Date> decodeDate(std::string_view key) const;
    std::optional<Color> decodeColor(std::string_view key) const;
    std::optional<std::vector<std::string>> decodeStrings(std::string_view key) const;
    std::optional<std::vector<std::int64_t>> decodeIntegers(std::string_view key) const;

    // Secure object reads: absent unless the stored class is registered and is T or a
    // subclass of T. A cycle back to an object still being decoded reads as absent, and
    // so does an object that would make a chain taller than maximumDepth.
    template <class T>
    std::shared_ptr<T> decodeObject(std::string_view key)
    {
        auto any = decodeAnyObject(key);
        auto typed = std::dynamic_pointer_cast<T>(any);
        if (any && !typed) noteDamage();
        return typed;
    }

    // An array of objects; absent when the key is not an array. Elements that are not T
    // make the whole array absent, as the platform's allowed-class check does.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> decodeObjects(std::string_view key)
    {
        auto any = decodeAnyObjects(key);
        if (!any) return std::nullopt;
        std::vector<std::shared_ptr<T>> result;
        result.reserve(any->size());
        for (auto& object : *any) {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) {
                if (object) noteDamage();    // an absent element was noted when it was read
                return std::nullopt;
            }
            result.push_back(std::move(typed));
        }
        return result;
    }

    template <class T>
    std::optional<std::vector<std::vector<std::shared_ptr<T>>>> decodeObjectGrid(std::string_view key)
    {
        auto any = decodeAnyObjectGrid(key);
        if (!any) return std::nullopt;
        std::vector<std::vector<std::shared_ptr<T>>> result;
        result.reserve(any->size());
        for (auto& row : *any) {
            std::vector<std::shared_ptr<T>> typedRow;
            typedRow.reserve(row.size());
            for (auto& object : row) {
                auto typed = std::dynamic_pointer_cast<T>(object);
                if (!typed) {
                    if (object) noteDamage();
                    return std::nullopt;
                }
                typedRow.push_back(std::move(typed));
            }
            result.push_back(std::move(typedRow));
        }
        return result;
    }

    // Decodes the root object of an archive. Absent, with an error, when the bytes are
    // malformed, too large or too deep, or the root's class is not registered or not T.
    template <class T>
    static std::shared_ptr<T> unarchivedObject(const Bytes& bytes, ArchiveError* error = nullptr)
    {
        auto root = unarchiveRoot(bytes, error);
        auto typed = std::dynamic_pointer_cast<T>(root);
        if (root && !typed && error) error->description = "The root object is of another class.";
        return typed;
    }

    static constexpr std::size_t maximumBytes = 64u << 20;    // a saved game is far smaller
    static constexpr int maximumDepth = 128;

    struct State;
private:
    explicit KeyedUnarchiver(State* state);
    void noteUnrepresentable() const;
    std::shared_ptr<Coding> decodeAnyObject(std::string_view key);
    std::optional<std::vector<std::shared_ptr<Coding>>> decodeAnyObjects(std::string_view key);
    std::optional<std::vector<std::vector<std::shared_ptr<Coding>>>> decodeAnyObjectGrid(std::string_view key);
    static std::shared_ptr<Coding> unarchiveRoot(const Bytes& bytes, ArchiveError* error);

    State* state;                                   // owned by the running unarchive
    const void* current = nullptr;                  // the JSON object being read
    mutable std::uint32_t nextKey = 0;              // where its next key likely sits
    friend struct UnarchiverAccess;
};

// Registers T under its class name at start-up: `kit::registerClass<Player>("tarnix.Player")`.
// T must offer a static `std::shared_ptr<T> decode(KeyedUnarchiver&)`.
template <class T>
void registerClass(const std::string& className)
{
    ClassRegistry::add(className, [](KeyedUnarchiver& coder) -> std::shared_ptr<Coding> { return T::decode(coder); });
}

}
