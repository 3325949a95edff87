// Archiving and unarchiving a saved game of about a megabyte: a root holding a few
// thousand small items with texts, numbers and colours, some of them shared.
#include "kit/KeyedArchiver.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One entry of the benchmark's save. The encode and decode methods share no table of keys, so a
// key renamed or retyped in one must be changed in the other too, or the field no longer reads
// back.
class BenchItem final : public kit::Coding {
public:
    // The same text as unarchiveSave registers the class under; the two have to change together.
    std::string className() const override { return "bench.Item"; }
    void encode(kit::KeyedArchiver& coder) const override
    {
        coder.encodeString(name, "itemNameKey");
        coder.encodeString(description, "itemDescriptionKey");
        coder.encodeInteger(quantity, "itemQuantityKey");
        coder.encodeDouble(weight, "itemWeightKey");
        coder.encodeColor(color, "itemColorKey");
        coder.encodeIntegers(stats, "itemStatsKey");
    }
    static std::shared_ptr<BenchItem> decode(kit::KeyedUnarchiver& coder)
    {
        auto item = std::make_shared<BenchItem>();
        // Texts, the colour and the list come back as optionals, so an absent one falls back to an
        // empty or clear value. The two numbers come back plain and need no fallback here.
        item->name = coder.decodeString("itemNameKey").value_or("");
        item->description = coder.decodeString("itemDescriptionKey").value_or("");
        item->quantity = coder.decodeInteger("itemQuantityKey");
        item->weight = coder.decodeDouble("itemWeightKey");
        item->color = coder.decodeColor("itemColorKey").value_or(kit::Color::clear());
        item->stats = coder.decodeIntegers("itemStatsKey").value_or(std::vector<std::int64_t>{});
        return item;
    }

    std::string name;
    std::string description;
    std::int64_t quantity = 0;
    double weight = 0;
    kit::Color color;
    std::vector<std::int64_t> stats;
};

class BenchRoot final : public kit::Coding {
public:
    std::string className() const override { return "bench.Root"; }
    void encode(kit::KeyedArchiver& coder) const override
    {
        coder.encodeObjects(items, "inventoryKey");
        coder.encodeObjects(equipped, "equippedKey");
    }
    static std::shared_ptr<BenchRoot> decode(kit::KeyedUnarchiver& coder)
    {
        auto root = std::make_shared<BenchRoot>();
        // The fallback is the new root's own list, still empty, so a missing key gives an empty
        // list. For the items, the count check in unarchiveSave then fails.
        root->items = coder.decodeObjects<BenchItem>("inventoryKey").value_or(root->items);
        root->equipped = coder.decodeObjects<BenchItem>("equippedKey").value_or(root->equipped);
        return root;
    }

    std::vector<std::shared_ptr<BenchItem>> items;
    std::vector<std::shared_ptr<BenchItem>> equipped;   // shared with items
};

// Builds the same objects on each call, so both benchmarks work on equal data. Item 20, for
// example, has quantity 140, weight 5.0, stats {20, -20, 1000020} and the text "mended 3 times",
// as 20 % 17 is 3.
std::shared_ptr<BenchRoot> makeSave()
{
    auto root = std::make_shared<BenchRoot>();
    for (int i = 0; i < 3000; ++i) {
        auto item = std::make_shared<BenchItem>();
        item->name = "Item number " + std::to_string(i);
        item->description = "A well worn tool of the trade, mended " + std::to_string(i % 17) +
                            " times, that still does what it was made for.";
        item->quantity = i * 7;
        item->weight = 0.25 * i;
        item->color = kit::Color::rgba(0.1, 0.2, 0.3, 1);
        item->stats = {i, -i, 1000000 + i};
        root->items.push_back(item);
        // Every tenth item goes into both lists as the same pointer: 300 of the 3000 are reached
        // twice from the root.
        if (i % 10 == 0) root->equipped.push_back(item);
    }
    return root;
}

void archiveSave(benchmark::State& state)
{
    // Built before the loop, so that only the archiving is timed.
    const auto root = makeSave();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = kit::KeyedArchiver::archivedData(*root);
        size = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    // The size is the last pass's. The root doesn't change between passes, so multiplying by the
    // iterations gives the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(archiveSave)->Unit(benchmark::kMillisecond);

void unarchiveSave(benchmark::State& state)
{
    // Both names are registered before the first unarchiving, which has to turn the class names in
    // the archive back into types.
    kit::registerClass<BenchItem>("bench.Item");
    kit::registerClass<BenchRoot>("bench.Root");
    const auto bytes = *kit::KeyedArchiver::archivedData(*makeSave());
    for (auto _ : state) {
        auto root = kit::KeyedUnarchiver::unarchivedObject<BenchRoot>(bytes);
        // The 3000 is the loop count in makeSave and must follow it. The null test comes first, so
        // the list is not reached through an empty pointer.
        if (!root || root->items.size() != 3000) state.SkipWithError("the save did not read back");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(unarchiveSave)->Unit(benchmark::kMillisecond);

}
