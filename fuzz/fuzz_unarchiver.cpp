// Feeds arbitrary bytes to the unarchiver, as a damaged or hostile saved game would.
// The root reads every key with every kind of read; what it keeps is archived again and
// must read back to the same archive.
#include "Check.hpp"
#include "kit/KeyedArchiver.hpp"

#include <string>

namespace {

using kit::KeyedArchiver;
using fuzz::check;
using kit::KeyedUnarchiver;

// The smallest object a Root can hold, and the base of Spark, so the typed reads below meet a
// small class hierarchy.
class Leaf : public kit::Coding {
public:
    std::string className() const override { return "fuzz.Leaf"; }
    void encode(KeyedArchiver& coder) const override
    {
        coder.encodeInteger(value, "v");
        coder.encodeString(name, "name");
    }
    // Refuses a leaf without a value, as a failing initialiser does.
    static std::shared_ptr<Leaf> decode(KeyedUnarchiver& coder)
    {
        // The kind is tested, not the number: a stored integer 0 makes a leaf, while text under v,
        // or no v, gives null.
        if (coder.storedKind("v") != kit::StoredKind::integer) return nullptr;
        auto leaf = std::make_shared<Leaf>();
        leaf->value = coder.decodeInteger("v");
        // A missing name becomes empty text, which encode then writes out. The input and the first
        // archive may therefore differ, and only archives written here are compared.
        leaf->name = coder.decodeString("name").value_or("");
        return leaf;
    }

    std::int64_t value = 0;
    std::string name;
};

class Spark final : public Leaf {
public:
    std::string className() const override { return "fuzz.Spark"; }
    void encode(KeyedArchiver& coder) const override
    {
        Leaf::encode(coder);
        coder.encodeColor(tint, "tint");
    }
    static std::shared_ptr<Spark> decode(KeyedUnarchiver& coder)
    {
        // This gives a plain Leaf, so its fields are copied into a new Spark. A field added to
        // Leaf must be copied here too: otherwise it is lost before the first archive is made, and
        // the round trip would not notice.
        auto base = Leaf::decode(coder);
        if (!base) return nullptr;
        auto spark = std::make_shared<Spark>();
        spark->value = base->value;
        spark->name = base->name;
        spark->tint = coder.decodeColor("tint").value_or(kit::Color::clear());
        return spark;
    }

    kit::Color tint;
};

// The keys of Root, then those that only Leaf and Spark write, so a key is also asked for on
// objects where it does not belong.
const char* const allKeys[] = {"i", "b", "r", "f", "s", "d", "t", "c", "n", "w", "o", "l", "a", "g", "v", "tint", "name"};

// Every read the unarchiver offers, on one key.
void readEveryWay(KeyedUnarchiver& coder, const std::string& key)
{
    // The results are dropped. What matters is that a value stored as one kind can be asked for as
    // every other, such as text under i read as a date or a grid.
    coder.containsValue(key);
    coder.storedKind(key);
    coder.decodeBool(key);
    coder.decodeInteger(key);
    coder.decodeDouble(key);
    coder.decodeFloat(key);
    coder.decodeNumber(key);
    coder.decodeString(key);
    coder.decodeData(key);
    coder.decodeDate(key);
    coder.decodeColor(key);
    coder.decodeStrings(key);
    coder.decodeIntegers(key);
    coder.decodeObject<Leaf>(key);
    coder.decodeObject<kit::Coding>(key);
    coder.decodeObjects<Leaf>(key);
    coder.decodeObjectGrid<Leaf>(key);
}

// Has a field for each kind of value that the archiver is given here, and nests through child. The
// optional fields keep an absent value apart from an empty one.
class Root final : public kit::Coding {
public:
    std::string className() const override { return "fuzz.Root"; }
    void encode(KeyedArchiver& coder) const override
    {
        coder.encodeInteger(integer, "i");
        coder.encodeBool(flag, "b");
        coder.encodeDouble(real, "r");
        coder.encodeFloat(single, "f");
        // From here an optional is written only if it was read: empty text still writes s, while
        // absent text leaves the key out.
        if (text) coder.encodeString(*text, "s");
        if (data) coder.encodeData(*data, "d");
        if (date) coder.encodeDate(*date, "t");
        if (color) coder.encodeColor(*color, "c");
        if (integers) coder.encodeIntegers(*integers, "n");
        if (texts) coder.encodeStrings(*texts, "w");
        coder.encodeObject(child, "o");
        coder.encodeObject(leaf, "l");
        if (leaves) coder.encodeObjects(*leaves, "a");
        if (grid) coder.encodeObjectGrid(*grid, "g");
    }
    static std::shared_ptr<Root> decode(KeyedUnarchiver& coder)
    {
        auto root = std::make_shared<Root>();
        root->integer = coder.decodeInteger("i");
        root->flag = coder.decodeBool("b");
        root->real = coder.decodeDouble("r");
        root->single = coder.decodeFloat("f");
        root->text = coder.decodeString("s");
        root->data = coder.decodeData("d");
        root->date = coder.decodeDate("t");
        root->color = coder.decodeColor("c");
        root->integers = coder.decodeIntegers("n");
        root->texts = coder.decodeStrings("w");
        // A child is a Root as well, so this call can come back into decode, one level deeper for
        // each nested child.
        root->child = coder.decodeObject<Root>("o");
        root->leaf = coder.decodeObject<Leaf>("l");
        root->leaves = coder.decodeObjects<Leaf>("a");
        root->grid = coder.decodeObjectGrid<Leaf>("g");
        // Runs after the fields are filled, and none of its results are kept. With 17 keys and 17
        // reads, each Root decoded makes 289 extra reads.
        for (const char* key : allKeys) readEveryWay(coder, key);
        return root;
    }

    std::int64_t integer = 0;
    bool flag = false;
    double real = 0;
    float single = 0;
    std::optional<std::string> text;
    std::optional<kit::Bytes> data;
    std::optional<kit::Date> date;
    std::optional<kit::Color> color;
    std::optional<std::vector<std::int64_t>> integers;
    std::optional<std::vector<std::string>> texts;
    std::shared_ptr<Root> child;
    std::shared_ptr<Leaf> leaf;
    std::optional<std::vector<std::shared_ptr<Leaf>>> leaves;
    std::optional<std::vector<std::vector<std::shared_ptr<Leaf>>>> grid;
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The static initialiser registers the classes once, on the first input and before anything is
    // unarchived. The names must equal those className returns.
    static const bool registered = [] {
        kit::registerClass<Root>("fuzz.Root");
        kit::registerClass<Leaf>("fuzz.Leaf");
        kit::registerClass<Spark>("fuzz.Spark");
        return true;
    }();
    (void)registered;

    kit::ArchiveError error;
    auto root = KeyedUnarchiver::unarchivedObject<Root>(kit::Bytes(bytes, bytes + size), &error);
    check(root || !error.description.empty(), "a failed unarchive gives a reason");
    // A refused input is a normal outcome once it has given its reason.
    if (!root) return 0;

    // What we read, we can write; and what we write reads back as the same archive,
    // unless references built objects nested deeper than the text may be.
    auto first = KeyedArchiver::archivedData(*root);
    check(first.has_value(), "archiving succeeds");
    auto again = KeyedUnarchiver::unarchivedObject<Root>(*first, &error);
    if (!again) {
        // The text is compared exactly, so rewording that message in the unarchiver makes this
        // check abort on deep archives.
        check(error.description == "The archive is nested too deeply.", "our own archive reads back");
        return 0;
    }
    auto second = KeyedArchiver::archivedData(*again);
    // Compares archives, so the classes need no equality of their own. As first holds a value by
    // now, a failed second write also breaks this check.
    check(second == first, "a round trip changes nothing");
    return 0;
}
