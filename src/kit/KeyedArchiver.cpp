#include "kit/KeyedArchiver.hpp"

#include "kit/Reset.hpp"

#include <nlohmann/json.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kit {

struct UnarchiverAccess;

namespace {

// The parsed archive, flat: every value is a node in one array, every container's
// children a run of links, and every text a slice of one buffer. Parsing through the
// parser's event interface fills these in one pass, with no allocation per value,
// instead of a tree of maps and strings. Its reads mirror the parser's own value type,
// so that the rules below read like any JSON code.
class JsonDocument;

class Json {
public:
    enum class value_t : std::uint8_t { null, object, array, string, boolean, number_integer, number_unsigned, number_float };

    class const_iterator {
    public:
        const_iterator(const Json* parent, std::uint32_t link) : parent(parent), link(link) {}
        const Json& operator*() const;
        const_iterator& operator++()
        {
            ++link;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return link != other.link; }

    private:
        const Json* parent;
        std::uint32_t link;
    };

    value_t type() const { return kind; }
    bool is_null() const { return kind == value_t::null; }
    bool is_object() const { return kind == value_t::object; }
    bool is_array() const { return kind == value_t::array; }
    bool is_structured() const { return is_object() || is_array(); }
    bool is_string() const { return kind == value_t::string; }
    bool is_boolean() const { return kind == value_t::boolean; }
    bool is_number_integer() const { return kind == value_t::number_integer || kind == value_t::number_unsigned; }
    bool is_number_unsigned() const { return kind == value_t::number_unsigned; }
    bool is_number_float() const { return kind == value_t::number_float; }

    // Containers: the number of children. Objects hold each key once (the last one written).
    std::size_t size() const { return is_structured() ? count : 0; }
    const_iterator begin() const { return {this, is_structured() ? first : 0}; }
    const_iterator end() const { return {this, is_structured() ? first + count : 0}; }
    const Json* find(std::string_view key) const;
    // The same, looking first where the last key was found (hint, an index among the
    // members): objects are read back mostly in the order they were written.
    const Json* find(std::string_view key, std::uint32_t& hint) const;

    std::string_view text() const;
    template <class T>
    T get() const
    {
        if constexpr (std::is_same_v<T, bool>) return boolean;
        else if constexpr (std::is_same_v<T, std::int64_t>) return integer;
        else if constexpr (std::is_same_v<T, std::uint64_t>) return unsignedInteger;
        else if constexpr (std::is_same_v<T, double>) return real;
        else return T(text());
    }

private:
    friend class JsonDocument;
    friend struct JsonBuilder;
    friend struct kit::UnarchiverAccess;
    const JsonDocument* document = nullptr;
    value_t kind = value_t::null;
    // For an object: what the unarchiver made of it (see UnarchiverAccess::makeObject).
    // It sits in the node's padding, so that following a mention costs no lookup.
    mutable std::uint32_t madeSlot = 0;
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double real;
        std::uint32_t textOffset = 0;
    };
    std::uint32_t first = 0;    // a container's first link; a text's length
    std::uint32_t count = 0;
};

class JsonDocument {
public:
    // Reads what the archiver writes (plain texts and numbers, nested no deeper than
    // maximumDepth) straight from input, which must outlive the document; false for
    // anything else, which parse() then decides on.
    bool parseQuick(std::string_view input, int maximumDepth);
    // Parses any text; false when it is not one well formed JSON value.
    bool parse(std::string_view input);
    const Json& root() const { return nodes[rootNode]; }

private:
    friend class Json;
    friend struct JsonBuilder;
    struct Link {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        std::uint32_t node;
    };
    std::vector<Json> nodes;
    std::vector<Link> links;
    std::string texts;           // every key and text the parser unescaped, one after another
    std::string_view source;     // where texts' offsets point: texts, or the input itself
    std::uint32_t rootNode = 0;
};

const Json& Json::const_iterator::operator*() const
{
    const auto* document = parent->document;
    return document->nodes[document->links[link].node];
}

std::string_view Json::text() const
{
    if (kind != value_t::string) return {};
    return document->source.substr(textOffset, first);
}

// Whether two texts of the same length hold the same bytes. Keys are short, and compared
// a word at a time here they cost less than a call to memcmp each.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, std::size_t length)
{
    auto word = [](const char* at) {
        std::uint64_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    auto half = [](const char* at) {
        std::uint32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    if (length >= 8) {
        for (std::size_t at = 0; at + 8 < length; at += 8)
            if (word(a + at) != word(b + at)) return false;
        return word(a + length - 8) == word(b + length - 8);
    }
    if (length >= 4) return half(a) == half(b) && half(a + length - 4) == half(b + length - 4);
    for (std::size_t at = 0; at < length; ++at)
        if (a[at] != b[at]) return false;
    return true;
}

const Json* Json::find(std::string_view key) const
{
    std::uint32_t fromFirst = 0;
    return find(key, fromFirst);
}

const Json* Json::find(std::string_view key, std::uint32_t& hint) const
{
    if (kind != value_t::object) return nullptr;
    std::uint32_t at = hint < count ? hint : 0;
    for (std::uint32_t step = 0; step < count; ++step) {
        const auto& link = document->links[first + at];
        if (++at == count) at = 0;
        if (link.keyLength == key.size() && sameBytes(document->source.data() + link.keyOffset, key.data(), key.size())) {
            hint = at;
            return &document->nodes[link.node];
        }
    }
    return nullptr;
}

// Receives the parser's events. Every check of the text (syntax, UTF-8, numbers) is the
// parser's; this only lays the values out.
struct JsonBuilder {
    using Link = JsonDocument::Link;
    JsonDocument& document;
    std::vector<Link> pending;                 // the children of the open containers
    std::vector<std::pair<std::uint32_t, std::size_t>> open;    // a container and where its children start
    Link pendingKey{};    // the key the next value goes under
    std::vector<std::uint32_t> byKey;    // scratch for finding an object's repeated keys

    std::uint32_t store(const std::string& value)
    {
        const auto offset = static_cast<std::uint32_t>(document.texts.size());
        document.texts += value;
        return offset;
    }

    // The node is filled in where it stays: one built aside and copied in would be read
    // back whole just after its fields were written one by one, which stalls the processor.
    Json& add(Json::value_t kind)
    {
        const auto index = static_cast<std::uint32_t>(document.nodes.size());
        Json& node = document.nodes.emplace_back();
        node.document = &document;
        node.kind = kind;
        if (open.empty()) document.rootNode = index;
        else pending.push_back(Link{pendingKey.keyOffset, pendingKey.keyLength, index});
        return node;
    }

    template <class Set>
    bool value(Json::value_t kind, Set set)
    {
        set(add(kind));
        return true;
    }

    bool null() { return value(Json::value_t::null, [](Json&) {}); }
    bool boolean(bool v) { return value(Json::value_t::boolean, [v](Json& n) { n.boolean = v; }); }
    bool number_integer(std::int64_t v) { return value(Json::value_t::number_integer, [v](Json& n) { n.integer = v; }); }
    bool number_unsigned(std::uint64_t v)
    {
        return value(Json::value_t::number_unsigned, [v](Json& n) { n.unsignedInteger = v; });
    }
    bool number_float(double v, const std::string&) { return value(Json::value_t::number_float, [v](Json& n) { n.real = v; }); }
    bool string(std::string& v) { return text(store(v), v.size()); }
    bool text(std::size_t offset, std::size_t length)
    {
        return value(Json::value_t::string, [&](Json& n) {
            n.textOffset = static_cast<std::uint32_t>(offset);
            n.first = static_cast<std::uint32_t>(length);
        });
    }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool key(std::string& v)
    {
        return keyAt(store(v), v.size());
    }
    bool keyAt(std::size_t offset, std::size_t length)
    {
        pendingKey.keyOffset = static_cast<std::uint32_t>(offset);
        pendingKey.keyLength = static_cast<std::uint32_t>(length);
        return true;
    }
    bool start(Json::value_t kind)
    {
        value(kind, [](Json&) {});
        open.emplace_back(static_cast<std::uint32_t>(document.nodes.size() - 1), pending.size());
        return true;
    }
    bool start_object(std::size_t) { return start(Json::value_t::object); }
    bool start_array(std::size_t) { return start(Json::value_t::array); }
    bool end_object() { return end(true); }
    bool end_array() { return end(false); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

    template <class KeyOf>
    bool hasRepeatedKey(std::size_t start, std::size_t end, KeyOf keyOf)
    {
        if (end - start <= 16) {
            for (std::size_t i = start; i < end; ++i) {
                for (std::size_t j = i + 1; j < end; ++j) {
                    const auto first = keyOf(pending[i]);
                    const auto second = keyOf(pending[j]);
                    if (first.size() == second.size() && sameBytes(first.data(), second.data(), first.size())) return true;
                }
            }
            return false;
        }
        byKey.clear();
        for (std::size_t i = start; i < end; ++i) byKey.push_back(static_cast<std::uint32_t>(i));
        std::sort(byKey.begin(), byKey.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return keyOf(pending[a]) < keyOf(pending[b]); });
        for (std::size_t i = 0; i + 1 < byKey.size(); ++i) {
            if (keyOf(pending[byKey[i]]) == keyOf(pending[byKey[i + 1]])) return true;
        }
        return false;
    }

    // Moves the closed container's children to their run; of an object's keys written
    // more than once only the last stays, as a JSON object holds each key once.
    bool end(bool isObject)
    {
        const auto [node, start] = open.back();
        open.pop_back();
        auto& container = document.nodes[node];
        container.first = static_cast<std::uint32_t>(document.links.size());
        // While the full parser runs, its texts are still being gathered.
        const std::string_view texts = document.source.empty() ? std::string_view(document.texts) : document.source;
        auto keyOf = [&](const Link& link) { return texts.substr(link.keyOffset, link.keyLength); };
        const std::size_t end = pending.size();
        if (isObject && end - start > 1 && hasRepeatedKey(start, end, keyOf)) {
            // Rare (the archiver never repeats a key): mark each key that comes again later.
            byKey.clear();
            for (std::size_t i = start; i < end; ++i) byKey.push_back(static_cast<std::uint32_t>(i));
            std::stable_sort(byKey.begin(), byKey.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return keyOf(pending[a]) < keyOf(pending[b]); });
            std::vector<bool> later(end - start, false);
            for (std::size_t i = 0; i + 1 < byKey.size(); ++i) {
                if (keyOf(pending[byKey[i]]) == keyOf(pending[byKey[i + 1]])) later[byKey[i] - start] = true;
            }
            for (std::size_t i = start; i < end; ++i) {
                if (!later[i - start]) document.links.push_back(pending[i]);
            }
        } else {
            document.links.insert(document.links.end(), pending.begin() + static_cast<std::ptrdiff_t>(start), pending.end());
        }
        container.count = static_cast<std::uint32_t>(document.links.size() - container.first);
        pending.resize(start);
        return true;
    }
};

// A quick reader for what the archiver writes: plain ASCII texts without escapes, plain
// numbers, no surprises. It gives up at the first thing outside that (an escape, a byte
// over 127, a number it cannot read exactly, any error at all), and the document is then
// read again by the full parser, which alone decides what is well formed.
class QuickReader {
public:
    QuickReader(std::string_view input, JsonBuilder& builder, int maximumDepth)
        : input(input), builder(builder), depthLeft(maximumDepth)
    {
    }

    bool read()
    {
        if (!value()) return false;
        skipSpace();
        return at == input.size();
    }

private:
    std::string_view input;
    JsonBuilder& builder;
    std::size_t at = 0;
    int depthLeft;    // how many more containers may open inside the current one

    void skipSpace()
    {
        while (at < input.size() && (input[at] == ' ' || input[at] == '\n' || input[at] == '\r' || input[at] == '\t')) ++at;
    }

    bool literal(std::string_view word)
    {
        if (input.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    // A text's bytes, after its opening quote; false unless it is plain printable ASCII.
    bool text(std::size_t& start, std::size_t& length)
    {
        start = ++at;
#if defined(__SSE2__)
        // Sixteen bytes at a time, up to the first that is not plain printable ASCII: the
        // closing quote, or something only the full parser reads.
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));    // unsigned order as signed
        const __m128i belowPrintable = _mm_set1_epi8(static_cast<char>(0x20 ^ 0x80));
        const __m128i abovePrintable = _mm_set1_epi8(static_cast<char>(0x7e ^ 0x80));
        while (at + 16 <= input.size()) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data() + at));
            const __m128i ordered = _mm_xor_si128(bytes, flip);
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                             _mm_or_si128(_mm_cmplt_epi8(ordered, belowPrintable), _mm_cmpgt_epi8(ordered, abovePrintable)));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
            if (mask != 0) {
                at += static_cast<std::size_t>(__builtin_ctz(mask));
                break;
            }
            at += 16;
        }
#endif
        // Eight plain bytes at a time; the word holding anything else is read byte by byte.
        while (at + 8 <= input.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, input.data() + at, sizeof word);
            if (!allPlain(word)) break;
            at += 8;
        }
        while (at < input.size()) {
            const auto c = static_cast<unsigned char>(input[at]);
            if (c == '"') {
                length = at++ - start;
                return true;
            }
            if (c == '\\' || c < 0x20 || c > 0x7e) return false;
            ++at;
        }
        return false;
    }

    // Whether every byte of word is printable ASCII other than a quote or a backslash.
    static bool allPlain(std::uint64_t word)
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        const std::uint64_t below = (word - ones * 0x20) & ~word & highs;    // a byte under 0x20
        return ((word & highs) | below | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) |
                hasZero(word ^ (ones * 0x7f))) == 0;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool number()
    {
        const std::size_t start = at;
        const bool negative = input[at] == '-';
        if (negative) ++at;
        const std::size_t digits = at;
        if (at >= input.size() || !isDigit(input[at])) return false;
        if (input[at] == '0') ++at;
        else while (at < input.size() && isDigit(input[at])) ++at;
        if (at < input.size() && isDigit(input[at])) return false;         // a leading zero
        bool real = false;
        if (at < input.size() && input[at] == '.') {
            real = true;
            if (++at >= input.size() || !isDigit(input[at])) return false;
            while (at < input.size() && isDigit(input[at])) ++at;
        }
        if (at < input.size() && (input[at] == 'e' || input[at] == 'E')) {
            real = true;
            if (++at < input.size() && (input[at] == '+' || input[at] == '-')) ++at;
            if (at >= input.size() || !isDigit(input[at])) return false;
            while (at < input.size() && isDigit(input[at])) ++at;
        }
        const char* first = input.data() + start;
        const char* last = input.data() + at;
        if (real) {
            double number = 0;
            const auto [end, error] = std::from_chars(first, last, number);
            if (error != std::errc() || end != last || !std::isfinite(number)) return false;
            return builder.number_float(number, {});
        }
        if (at - digits > 18) return false;                // might not fit: the full parser knows
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last) return false;
        return negative ? builder.number_integer(number) : builder.number_unsigned(static_cast<std::uint64_t>(number));
    }

    bool value()
    {
        skipSpace();
        if (at >= input.size()) return false;
        switch (input[at]) {
        case '{': return object();
        case '[': return array();
        case '"': {
            std::size_t start = 0;
            std::size_t length = 0;
            return text(start, length) && builder.text(start, length);
        }
        case 't': return literal("true") && builder.boolean(true);
        case 'f': return literal("false") && builder.boolean(false);
        case 'n': return literal("null") && builder.null();
        default: return number();
        }
    }

    // Recursing here is bounded by the depth limit.
    bool object()
    {
        if (depthLeft-- == 0) return false;
        ++at;
        builder.start_object(0);
        skipSpace();
        if (at < input.size() && input[at] == '}') {
            ++at;
            ++depthLeft;
            return builder.end_object();
        }
        while (true) {
            skipSpace();
            std::size_t start = 0;
            std::size_t length = 0;
            if (at >= input.size() || input[at] != '"' || !text(start, length)) return false;
            builder.keyAt(start, length);
            skipSpace();
            if (at >= input.size() || input[at++] != ':') return false;
            if (!value()) return false;
            skipSpace();
            if (at >= input.size()) return false;
            const char c = input[at++];
            if (c == '}') {
                ++depthLeft;
                return builder.end_object();
            }
            if (c != ',') return false;
        }
    }

    bool array()
    {
        if (depthLeft-- == 0) return false;
        ++at;
        builder.start_array(0);
        skipSpace();
        if (at < input.size() && input[at] == ']') {
            ++at;
            ++depthLeft;
            return builder.end_array();
        }
        while (true) {
            if (!value()) return false;
            skipSpace();
            if (at >= input.size()) return false;
            const char c = input[at++];
            if (c == ']') {
                ++depthLeft;
                return builder.end_array();
            }
            if (c != ',') return false;
        }
    }
};

bool JsonDocument::parseQuick(std::string_view input, int maximumDepth)
{
    nodes.clear();
    links.clear();
    texts.clear();
    // Room for a plain archive's values (about one per 30 bytes) and their links, so that
    // neither array is copied as it grows, and not much more.
    nodes.reserve(input.size() / 24);
    links.reserve(input.size() / 24);
    source = input;
    JsonBuilder builder{*this, {}, {}, {}, {}};
    return QuickReader(input, builder, maximumDepth).read() && !nodes.empty();
}

bool JsonDocument::parse(std::string_view input)
{
    nodes.clear();
    links.clear();
    texts.clear();
    source = {};
    JsonBuilder builder{*this, {}, {}, {}, {}};
    const bool parsed = nlohmann::json::sax_parse(input.begin(), input.end(), &builder);
    source = texts;
    return parsed && !nodes.empty();
}

// The reserved keys of the format; game keys never start with "$".
constexpr std::string_view classKey = "$class";
constexpr std::string_view idKey = "$id";
constexpr std::string_view refKey = "$ref";
constexpr std::string_view dataKey = "$data";
constexpr std::string_view dateKey = "$date";
constexpr const char* colorClassName = "UIColor";
// Stands, in the parsed archive, for a number that no double holds or for NaN: an object
// that is no value of any kind, which every read notes as damage.
constexpr std::string_view unrepresentableKey = "$unrepresentable";
constexpr std::string_view unrepresentableMark = "{\"$unrepresentable\":0}";

bool isReservedKey(std::string_view key)
{
    return !key.empty() && key.front() == '$';
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, ClassRegistry::Factory> factories;
};

Registry& registry()
{
    static Registry shared;
    return shared;
}

struct FailureHook {
    std::mutex mutex;
    std::string description;
};

FailureHook& failureHook()
{
    static FailureHook shared;
    return shared;
}

// Writing --------------------------------------------------------------------------

// The length of the well-formed UTF-8 sequence at the start of text, or 0. This is the
// strict definition the reader enforces, so whatever we write reads back.
std::size_t utf8SequenceLength(std::string_view text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// Appends text as a JSON string. Bytes that are not UTF-8 become U+FFFD: JSON cannot
// carry them, and one bad byte in a typed name must not make the whole save unreadable.
void appendString(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of plain characters go in at once: most of a save is such text.
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto c = static_cast<unsigned char>(text[plain]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++plain;
        }
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c < 0x20) {
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
            ++i;
        } else if (auto length = utf8SequenceLength(text.substr(i)); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    out.push_back('"');
}

void appendInteger(std::string& out, std::int64_t value)
{
    std::array<char, 24> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// Writes the shortest text that reads back as the same value, always with a point or an
// exponent so that it reads back as a real. JSON has no NaN or infinity: those are null.
template <class Real>
void appendReal(std::string& out, Real value)
{
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    std::array<char, 40> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    out.append(text);
    if (text.find_first_of(".e") == std::string_view::npos) out.append(".0");
}

std::string base64Encode(const Bytes& bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(alphabet[(group >> 18) & 63]);
        out.push_back(alphabet[(group >> 12) & 63]);
        out.push_back(alphabet[(group >> 6) & 63]);
        out.push_back(alphabet[group & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out.push_back(alphabet[(group >> 18) & 63]);
        out.push_back(alphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? alphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Only the canonical form (padded, no stray bits, no whitespace) is accepted.
std::optional<Bytes> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t padding = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int digit = 0;
            if (j < 4 - padding) {
                digit = value(text[i + j]);
                if (digit < 0) return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

// Reading --------------------------------------------------------------------------

// The two scans below read every byte of an input before parsing. In the fuzz build each
// comparison of a byte would call the fuzzer's hook, which cost a quarter of an input's
// time; the parser that follows compares the same bytes and guides the fuzzer as well.
#if defined(__clang__)
#define VQ_NO_FUZZ_HOOKS __attribute__((no_sanitize("coverage"), noinline))
#else
#define VQ_NO_FUZZ_HOOKS
#endif

// The deepest nesting of arrays and objects in text, stopping as soon as it passes limit.
// Run before parsing, so that no deep input ever reaches the parser or the destructors.
VQ_NO_FUZZ_HOOKS int nestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The words some writers put for a real that is not a number; JSON has none of them.
constexpr std::array<std::string_view, 5> notANumberWords = {"NaN", "Infinity", "nan", "inf", "infinity"};

// The length of the word for no number at `at` (after any minus sign), or 0.
std::size_t notANumberWordAt(std::string_view text, std::size_t at)
{
    const auto isWordCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (const auto word : notANumberWords) {
        if (text.substr(at, word.size()) != word) continue;
        if (at + word.size() < text.size() && isWordCharacter(text[at + word.size()])) continue;
        return word.size();
    }
    return 0;
}

// The text with every number that no double holds (1e999, or 400 digits) and every word for
// no number (NaN, Infinity) written as the unrepresentable mark, which the parser would
// otherwise refuse with the whole archive; absent when there is none, the usual case, so
// that nothing is copied. Run before parsing, like the depth. The mark reads as damage
// where it is read, so the part that holds it is kept aside and the rest of the save loads.
VQ_NO_FUZZ_HOOKS std::optional<std::string> withUnrepresentableNumbersMarked(std::string_view text)
{
    std::optional<std::string> rewritten;
    std::size_t copiedUpTo = 0;
    bool inString = false;
    const auto mark = [&](std::size_t from, std::size_t to) {
        if (!rewritten) rewritten.emplace();
        rewritten->append(text.substr(copiedUpTo, from - copiedUpTo));
        rewritten->append(unrepresentableMark);
        copiedUpTo = to;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        const bool mayStartWord = c == '-' || c == 'N' || c == 'I' || c == 'n' || c == 'i';
        if (const auto word = mayStartWord ? notANumberWordAt(text, c == '-' ? i + 1 : i) : 0) {
            const std::size_t end = i + word + (c == '-' ? 1 : 0);
            mark(i, end);
            i = end - 1;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i + 1;
        bool exponent = false;
        while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) {
            exponent = exponent || text[end] == 'e' || text[end] == 'E';
            ++end;
        }
        // Without an exponent only a very long number can overflow a double.
        if (exponent || end - i > 300) {
            const std::string token(text.substr(i, end - i));
            char* parsedEnd = nullptr;
            const double number = std::strtod(token.c_str(), &parsedEnd);
            if (parsedEnd == token.c_str() + token.size() && !std::isfinite(number)) mark(i, end);
        }
        i = end - 1;
    }
    if (rewritten) rewritten->append(text.substr(copiedUpTo));
    return rewritten;
}

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object()) return nullptr;
    return object.find(key);
}

// A number as a 64-bit integer: reals truncate toward zero; anything out of range is absent.
std::optional<std::int64_t> integerOf(const Json& value)
{
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is exact in a double; NaN fails both comparisons.
        if (!(truncated >= -0x1p63 && truncated < 0x1p63)) return std::nullopt;
        return static_cast<std::int64_t>(truncated);
    }
    return std::nullopt;
}

std::optional<double> realOf(const Json& value)
{
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number_unsigned()) return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return std::nullopt;
        return number;
    }
    return std::nullopt;
}

bool isUnrepresentable(const Json& value)
{
    return value.is_object() && value.size() == 1 && member(value, unrepresentableKey);
}

// Whether a number is held that an integer read cannot give: the mark, or a number outside
// 64 bits.
bool isUnrepresentableInteger(const Json& value)
{
    if (isUnrepresentable(value)) return true;
    return (value.is_number_integer() || value.is_number_float()) && !integerOf(value);
}

std::optional<Color> colorOf(const Json& value)
{
    const Json* className = member(value, classKey);
    if (!className || !className->is_string() || className->text() != colorClassName) {
        return std::nullopt;
    }
    std::array<double, 4> parts{};
    const std::array<const char*, 4> keys{"r", "g", "b", "a"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json* part = member(value, keys[i]);
        if (!part || part->is_boolean()) return std::nullopt;
        auto number = realOf(*part);
        if (!number) return std::nullopt;
        parts[i] = *number;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Every object definition of the document by its id, so that a reference can be
// followed even when the reader asks for it before the definition. The walk keeps its
// own stack: the depth was checked, but nothing here recurses on the input anyway.
// Walked in document order and sorted by id; of definitions sharing an id the first in
// the document is the one a reference finds. The archiver numbers objects in the order
// it writes them, so its documents come out sorted already.
using DefinitionIndex = std::vector<std::pair<std::int64_t, const Json*>>;

DefinitionIndex indexDefinitions(const Json& root)
{
    DefinitionIndex index;
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            const Json* className = member(*node, classKey);
            const Json* id = member(*node, idKey);
            if (className && className->is_string() && id) {
                if (auto number = id->is_number_float() ? std::nullopt : integerOf(*id)) index.emplace_back(*number, node);
            }
        }
        if (node->is_structured()) {
            // Pushed last to first, so that the first child is walked next.
            const auto first = pending.size();
            for (const auto& child : *node) pending.push_back(&child);
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
        }
    }
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(index.begin(), index.end(), byId)) std::stable_sort(index.begin(), index.end(), byId);
    return index;
}

const Json* findDefinition(const DefinitionIndex& index, std::int64_t id)
{
    auto found = std::lower_bound(index.begin(), index.end(), id, [](const auto& entry, std::int64_t wanted) {
        return entry.first < wanted;
    });
    return found != index.end() && found->first == id ? found->second : nullptr;
}

}

// The registry --------------------------------------------------------------------

void ClassRegistry::add(const std::string& className, Factory factory)
{
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    shared.factories[className] = std::move(factory);
}

bool ClassRegistry::contains(const std::string& className)
{
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    return shared.factories.count(className) > 0;
}

std::shared_ptr<Coding> ClassRegistry::make(const std::string& className, KeyedUnarchiver& coder)
{
    Factory factory;
    {
        auto& shared = registry();
        std::lock_guard lock(shared.mutex);
        auto found = shared.factories.find(className);
        if (found == shared.factories.end()) return nullptr;
        factory = found->second;
    }
    // Called without the lock: the factory decodes its own children through us.
    return factory(coder);
}

// The archiver ---------------------------------------------------------------------

// One archive being written. Objects stream straight into the text: an object's
// children are complete before its own encode returns, so no tree is built.
struct ArchiveDocument {
    std::string text;
    std::unordered_map<const Coding*, std::int64_t> ids;
    // Objects handed to us stay alive until the end, so that a temporary made inside an
    // encode cannot free its address for another object, which would read as a repeat.
    std::vector<std::shared_ptr<const Coding>> keptAlive;
    std::int64_t nextId = 0;
};

struct KeyedArchiver::State {
    ArchiveDocument* document = nullptr;         // the archive this object writes into
    std::unique_ptr<ArchiveDocument> owned;      // for an archiver made on its own
};

struct ArchiverAccess {
    // Writes the key and gives the text to write its value into, or nullptr.
    static std::string* beginKey(KeyedArchiver& archiver, const std::string& key)
    {
        // A "$" key would be read as part of the format; it is the caller's mistake.
        assert(!isReservedKey(key) && "archive keys must not start with $");
        if (isReservedKey(key)) return nullptr;
        auto& text = document(archiver).text;
        text.push_back(',');
        appendString(text, key);
        text.push_back(':');
        return &text;
    }

    static void writeObject(ArchiveDocument& document, const Coding* object, std::shared_ptr<const Coding> keep)
    {
        auto& text = document.text;
        if (!object) {
            text.append("null");
            return;
        }
        auto [found, isNew] = document.ids.try_emplace(object, document.nextId);
        if (!isNew) {
            text.append("{\"$ref\":");
            appendInteger(text, found->second);
            text.push_back('}');
            return;
        }
        if (keep) document.keptAlive.push_back(std::move(keep));
        text.append("{\"$class\":");
        appendString(text, object->className());
        text.append(",\"$id\":");
        appendInteger(text, document.nextId++);
        KeyedArchiver child;
        child.state->document = &document;
        object->encode(child);
        text.push_back('}');
    }

    static ArchiveDocument& document(KeyedArchiver& archiver)
    {
        auto& state = *archiver.state;
        if (!state.document) {
            // A free-standing archiver writes into a document of its own.
            state.owned = std::make_unique<ArchiveDocument>();
            state.document = state.owned.get();
        }
        return *state.document;
    }
};

KeyedArchiver::KeyedArchiver()
    : state(std::make_unique<State>())
{
}

KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeBool(bool value, const std::string& key)
{
    if (auto* text = ArchiverAccess::beginKey(*this, key)) text->append(value ? "true" : "false");
}

void KeyedArchiver::encodeInteger(std::int64_t value, const std::string& key)
{
    if (auto* text = ArchiverAccess::beginKey(*this, key)) appendInteger(*text, value);
}

void KeyedArchiver::encodeDouble(double value, const std::string& key)
{
    if (auto* text = ArchiverAccess::beginKey(*this, key)) appendReal(*text, value);
}

void KeyedArchiver::encodeFloat(float value, const std::string& key)
{
    // The float's own shortest form, so that it reads back as exactly the same float.
    if (auto* text = ArchiverAccess::beginKey(*this, key)) appendReal(*text, value);
}

void KeyedArchiver::encodeString(const std::string& value, const std::string& key)
{
    if (auto* text = ArchiverAccess::beginKey(*this, key)) appendString(*text, value);
}

void KeyedArchiver::encodeData(const Bytes& value, const std::string& key)
{
    auto* out = ArchiverAccess::beginKey(*this, key);
    if (!out) return;
    auto& text = *out;
    text.append("{\"$data\":\"");
    text.append(base64Encode(value));
    text.append("\"}");
}

void KeyedArchiver::encodeDate(Date value, const std::string& key)
{
    auto* out = ArchiverAccess::beginKey(*this, key);
    if (!out) return;
    auto& text = *out;
    text.append("{\"$date\":");
    appendReal(text, value.secondsSince1970);
    text.push_back('}');
}

void KeyedArchiver::encodeColor(const Color& value, const std::string& key)
{
    auto* out = ArchiverAccess::beginKey(*this, key);
    if (!out) return;
    auto& text = *out;
    text.append("{\"$class\":\"UIColor\",\"r\":");
    appendReal(text, value.r);
    text.append(",\"g\":");
    appendReal(text, value.g);
    text.append(",\"b\":");
    appendReal(text, value.b);
    text.append(",\"a\":");
    appendReal(text, value.a);
    text.push_back('}');
}

void KeyedArchiver::encodeObject(const std::shared_ptr<const Coding>& object, const std::string& key)
{
    if (ArchiverAccess::beginKey(*this, key)) ArchiverAccess::writeObject(ArchiverAccess::document(*this), object.get(), object);
}

void KeyedArchiver::encodeObjects(const std::vector<std::shared_ptr<const Coding>>& objects, const std::string& key)
{
    if (!ArchiverAccess::beginKey(*this, key)) return;
    auto& document = ArchiverAccess::document(*this);
    document.text.push_back('[');
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // An array cannot hold "nothing": the element would make the whole array unreadable.
        assert(objects[i] && "arrays of objects cannot hold null");
        if (i > 0) document.text.push_back(',');
        ArchiverAccess::writeObject(document, objects[i].get(), objects[i]);
    }
    document.text.push_back(']');
}

void KeyedArchiver::encodeObjectGrid(const std::vector<std::vector<std::shared_ptr<const Coding>>>& rows,
                                     const std::string& key)
{
    if (!ArchiverAccess::beginKey(*this, key)) return;
    auto& document = ArchiverAccess::document(*this);
    document.text.push_back('[');
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) document.text.push_back(',');
        document.text.push_back('[');
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const auto& object = rows[row][column];
            assert(object && "grids of objects cannot hold null");
            if (column > 0) document.text.push_back(',');
            ArchiverAccess::writeObject(document, object.get(), object);
        }
        document.text.push_back(']');
    }
    document.text.push_back(']');
}

namespace {

// A JSON array of plain values, each written by `append`.
template <class Value, class Append>
void appendList(std::string& text, const std::vector<Value>& values, Append append)
{
    text.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text.push_back(',');
        append(text, values[i]);
    }
    text.push_back(']');
}

}

void KeyedArchiver::encodeStrings(const std::vector<std::string>& values, const std::string& key)
{
    if (auto* out = ArchiverAccess::beginKey(*this, key))
        appendList(*out, values, [](std::string& text, const std::string& value) { appendString(text, value); });
}

void KeyedArchiver::encodeIntegers(const std::vector<std::int64_t>& values, const std::string& key)
{
    if (auto* out = ArchiverAccess::beginKey(*this, key))
        appendList(*out, values, [](std::string& text, std::int64_t value) { appendInteger(text, value); });
}

std::optional<Bytes> KeyedArchiver::archivedData(const Coding& root, ArchiveError* error, std::size_t expectedSize)
{
    {
        auto& hook = failureHook();
        std::lock_guard lock(hook.mutex);
        if (!hook.description.empty()) {
            if (error) error->description = hook.description;
            return std::nullopt;
        }
    }
    ArchiveDocument document;
    // An eighth more for growth since; room never written costs nothing.
    if (expectedSize > 0) document.text.reserve(expectedSize + expectedSize / 8);
    ArchiverAccess::writeObject(document, &root, nullptr);
    return Bytes(document.text.begin(), document.text.end());
}

std::optional<Bytes> KeyedArchiver::archivedData(const std::shared_ptr<const Coding>& root, ArchiveError* error,
                                                 std::size_t expectedSize)
{
    if (!root) {
        if (error) error->description = "There is no object to archive.";
        return std::nullopt;
    }
    return archivedData(*root, error, expectedSize);
}

void KeyedArchiver::setFailureForTesting(std::string description)
{
    ResetHooks::add("kit.KeyedArchiver.failure", [] { setFailureForTesting({}); });
    auto& hook = failureHook();
    std::lock_guard lock(hook.mutex);
    hook.description = std::move(description);
}

// The unarchiver -------------------------------------------------------------------

struct MadeObject {
    std::shared_ptr<Coding> object;              // null when it could not be made
    int height = 0;                              // the longest chain of objects it was given, and itself
};

struct KeyedUnarchiver::State {
    JsonDocument document;
    DefinitionIndex definitions;
    // Each definition is made at most once: later mentions share it, and a failed one
    // stays failed, so that a web of references cannot make the work grow exponentially.
    // A definition's node holds its slot here plus one; 0 while not made, and inProgress
    // while it is being made.
    std::vector<MadeObject> made;
    static constexpr std::uint32_t inProgress = std::numeric_limits<std::uint32_t>::max();
    // The factory of each class met so far, found by the name's text in the document.
    std::unordered_map<std::string_view, ClassRegistry::Factory> factories;
    // For each object being made, one inside another, the height of the tallest object
    // handed to its factory so far.
    std::vector<int> tallestGiven;
    std::size_t damagedReads = 0;
};

struct UnarchiverAccess {
    static const Json* value(const KeyedUnarchiver& coder, std::string_view key)
    {
        if (!coder.current || isReservedKey(key)) return nullptr;
        return static_cast<const Json*>(coder.current)->find(key, coder.nextKey);
    }

    static std::shared_ptr<Coding> makeObject(KeyedUnarchiver::State& state, const Json& value)
    {
        if (!value.is_object()) return nullptr;
        const Json* definition = &value;
        if (const Json* ref = member(value, refKey)) {
            auto id = ref->is_number_float() ? std::nullopt : integerOf(*ref);
            if (!id) return nullptr;
            definition = findDefinition(state.definitions, *id);
            if (!definition) return nullptr;
        }
        const Json* className = member(*definition, classKey);
        if (!className || !className->is_string()) return nullptr;

        // A cycle back to an object still being made, or nesting past the limit (which
        // references can build from a shallow document), reads as absent.
        if (definition->madeSlot == KeyedUnarchiver::State::inProgress) return nullptr;
        if (definition->madeSlot == 0) {
            if (state.tallestGiven.size() >= static_cast<std::size_t>(KeyedUnarchiver::maximumDepth)) return nullptr;
            auto result = make(state, *definition, className->text());
            state.made.push_back(std::move(result));
            definition->madeSlot = static_cast<std::uint32_t>(state.made.size());
        }
        const MadeObject* made = &state.made[definition->madeSlot - 1];
        if (!made->object) return nullptr;
        // Objects already made can be handed on again and again, which would build chains
        // of any length from flat text: long enough to overflow the stack when they are
        // destroyed or archived again. So no object gets a chain taller than the limit.
        if (!state.tallestGiven.empty()) {
            if (made->height >= KeyedUnarchiver::maximumDepth) return nullptr;
            state.tallestGiven.back() = std::max(state.tallestGiven.back(), made->height);
        }
        return made->object;
    }

    static MadeObject make(KeyedUnarchiver::State& state, const Json& definition, std::string_view className)
    {
        definition.madeSlot = KeyedUnarchiver::State::inProgress;
        state.tallestGiven.push_back(0);
        struct Finish {
            KeyedUnarchiver::State& state;
            const Json* definition;
            ~Finish()
            {
                state.tallestGiven.pop_back();
                if (definition->madeSlot == KeyedUnarchiver::State::inProgress) definition->madeSlot = 0;
            }
        } finish{state, &definition};

        KeyedUnarchiver coder(&state);
        coder.current = &definition;
        auto object = factory(state, className)(coder);
        return MadeObject{std::move(object), state.tallestGiven.back() + 1};
    }

    // The registered factory of a class, or one that makes nothing; looked up in the
    // shared registry once for each class in the archive.
    static const ClassRegistry::Factory& factory(KeyedUnarchiver::State& state, std::string_view className)
    {
        auto found = state.factories.find(className);
        if (found == state.factories.end()) {
            ClassRegistry::Factory copy = [](KeyedUnarchiver&) { return std::shared_ptr<Coding>(); };
            {
                auto& shared = registry();
                std::lock_guard lock(shared.mutex);
                if (auto registered = shared.factories.find(std::string(className)); registered != shared.factories.end())
                    copy = registered->second;
            }
            found = state.factories.emplace(className, std::move(copy)).first;
        }
        return found->second;
    }

    static std::shared_ptr<Coding> unarchive(const Bytes& bytes, ArchiveError* error)
    {
        auto fail = [&](const char* description) -> std::shared_ptr<Coding> {
            if (error) error->description = description;
            return nullptr;
        };
        if (bytes.size() > KeyedUnarchiver::maximumBytes) return fail("The archive is too large.");
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Our own failures (memory, a type the checks below missed) become an error; what
        // a factory of the game throws is the game's and passes through.
        try {
            // The document's texts point into what it parsed, so a rewritten copy outlives it.
            std::optional<std::string> rewritten;
            KeyedUnarchiver::State state;
            // What the archiver wrote reads in one pass. Only anything else is scanned for
            // depth and for numbers too large, which the quick reader refuses on its own.
            if (!state.document.parseQuick(text, KeyedUnarchiver::maximumDepth)) {
                if (nestingDepth(text, KeyedUnarchiver::maximumDepth) > KeyedUnarchiver::maximumDepth) {
                    return fail("The archive is nested too deeply.");
                }
                rewritten = withUnrepresentableNumbersMarked(text);
                if (!state.document.parse(rewritten ? std::string_view(*rewritten) : text))
                    return fail("The archive is not well formed.");
            }
            const Json& document = state.document.root();
            const Json* className = member(document, classKey);
            if (!className || !className->is_string()) return fail("The archive has no root object.");
            state.definitions = indexDefinitions(document);
            auto root = makeObject(state, document);
            if (!root) return fail("The root object could not be decoded.");
            return root;
        } catch (const nlohmann::json::exception&) {
            return fail("The archive could not be read.");
        } catch (const std::bad_alloc&) {
            return fail("The archive is too large to read.");
        }
    }
};

KeyedUnarchiver::KeyedUnarchiver(State* state)
    : state(state)
{
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

bool KeyedUnarchiver::containsValue(std::string_view key) const
{
    return UnarchiverAccess::value(*this, key) != nullptr;
}

StoredKind KeyedUnarchiver::storedKind(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return StoredKind::none;
    switch (value->type()) {
    case Json::value_t::null: return StoredKind::null;
    case Json::value_t::boolean: return StoredKind::boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return StoredKind::integer;
    case Json::value_t::number_float: return StoredKind::real;
    case Json::value_t::string: return StoredKind::text;
    case Json::value_t::array: return StoredKind::array;
    case Json::value_t::object:
        if (member(*value, dataKey)) return StoredKind::data;
        if (member(*value, dateKey)) return StoredKind::date;
        return StoredKind::object;
    default: return StoredKind::none;
    }
}

std::size_t KeyedUnarchiver::storedCount(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    return value && value->is_array() ? value->size() : 0;
}

bool KeyedUnarchiver::decodeBool(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (value && isUnrepresentable(*value)) noteUnrepresentable();
    return value && realOf(*value).value_or(0.0) != 0.0;
}

std::int64_t KeyedUnarchiver::decodeInteger(std::string_view key) const
{
    return decodeNumber(key).value_or(0);
}

double KeyedUnarchiver::decodeDouble(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (value && isUnrepresentable(*value)) noteUnrepresentable();
    return value ? realOf(*value).value_or(0.0) : 0.0;
}

float KeyedUnarchiver::decodeFloat(std::string_view key) const
{
    const double value = decodeDouble(key);
    // Converting a double beyond a float's range is undefined; such a value is not ours.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        noteUnrepresentable();
        return 0.0f;
    }
    return static_cast<float>(value);
}

std::optional<std::int64_t> KeyedUnarchiver::decodeNumber(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return std::nullopt;
    if (isUnrepresentableInteger(*value)) noteUnrepresentable();
    return integerOf(*value);
}

std::optional<std::string> KeyedUnarchiver::decodeString(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::string> KeyedUnarchiver::decodeString(std::string_view key, std::size_t maximumBytes) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value || !value->is_string()) return std::nullopt;
    const std::string_view text = value->text();
    if (text.size() <= maximumBytes) return std::string(text);
    // Stored texts are valid UTF-8 (the parser checks), so stepping back over
    // continuation bytes finds the start of the character that would be cut.
    std::size_t end = maximumBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::optional<Bytes> KeyedUnarchiver::decodeData(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    const Json* encoded = value ? member(*value, dataKey) : nullptr;
    if (!encoded || !encoded->is_string()) return std::nullopt;
    return base64Decode(encoded->text());
}

std::optional<Date> KeyedUnarchiver::decodeDate(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    const Json* seconds = value ? member(*value, dateKey) : nullptr;
    if (seconds && isUnrepresentable(*seconds)) noteUnrepresentable();
    if (!seconds || seconds->is_boolean()) return std::nullopt;
    auto number = realOf(*seconds);
    if (!number) return std::nullopt;
    return Date{*number};
}

std::optional<Color> KeyedUnarchiver::decodeColor(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return std::nullopt;
    for (const char* part : {"r", "g", "b", "a"}) {
        if (const Json* number = member(*value, part); number && isUnrepresentable(*number)) noteUnrepresentable();
    }
    return colorOf(*value);
}

std::optional<std::vector<std::string>> KeyedUnarchiver::decodeStrings(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<std::string> result;
    result.reserve(value->size());
    for (const auto& element : *value) {
        if (!element.is_string()) return std::nullopt;
        result.push_back(element.get<std::string>());
    }
    return result;
}

std::optional<std::vector<std::int64_t>> KeyedUnarchiver::decodeIntegers(std::string_view key) const
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<std::int64_t> result;
    result.reserve(value->size());
    for (const auto& element : *value) {
        // As a single read does, a number no integer holds reads as 0 and is noted.
        if (isUnrepresentableInteger(element)) {
            noteUnrepresentable();
            result.push_back(0);
            continue;
        }
        auto number = element.is_boolean() ? std::nullopt : integerOf(element);
        if (!number) return std::nullopt;
        result.push_back(*number);
    }
    return result;
}

std::size_t KeyedUnarchiver::damagedReads() const
{
    return state->damagedReads;
}

void KeyedUnarchiver::noteDamage()
{
    ++state->damagedReads;
}

void KeyedUnarchiver::noteUnrepresentable() const
{
    ++state->damagedReads;
}

// A null is what the archiver writes for no object; anything else held is meant to be one.
std::shared_ptr<Coding> KeyedUnarchiver::decodeAnyObject(std::string_view key)
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return nullptr;
    auto object = UnarchiverAccess::makeObject(*state, *value);
    if (!object && !value->is_null()) noteDamage();
    return object;
}

std::optional<std::vector<std::shared_ptr<Coding>>> KeyedUnarchiver::decodeAnyObjects(std::string_view key)
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        if (!value->is_null()) noteDamage();
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Coding>> result;
    result.reserve(value->size());
    for (const auto& element : *value) {
        result.push_back(UnarchiverAccess::makeObject(*state, element));
        if (!result.back()) noteDamage();
    }
    return result;
}

std::optional<std::vector<std::vector<std::shared_ptr<Coding>>>> KeyedUnarchiver::decodeAnyObjectGrid(
    std::string_view key)
{
    const Json* value = UnarchiverAccess::value(*this, key);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        if (!value->is_null()) noteDamage();
        return std::nullopt;
    }
    std::vector<std::vector<std::shared_ptr<Coding>>> result;
    result.reserve(value->size());
    for (const auto& row : *value) {
        if (!row.is_array()) {
            noteDamage();
            return std::nullopt;
        }
        std::vector<std::shared_ptr<Coding>> objects;
        objects.reserve(row.size());
        for (const auto& element : row) {
            objects.push_back(UnarchiverAccess::makeObject(*state, element));
            if (!objects.back()) noteDamage();
        }
        result.push_back(std::move(objects));
    }
    return result;
}

std::shared_ptr<Coding> KeyedUnarchiver::unarchiveRoot(const Bytes& bytes, ArchiveError* error)
{
    return UnarchiverAccess::unarchive(bytes, error);
}

}
