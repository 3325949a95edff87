/*
 * Measures what it costs to turn one very full screen into text, at three depths. A page acts as
 * data source for both a grid and a table, and busyWindow puts it in a window large enough for the
 * two. The benchmarks each build that window before their loop, then walk the same unchanged
 * elements over and over: through the accessibility functions, through the terminal's reader, and
 * through the reader with its printing.
 */
#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"

#include <benchmark/benchmark.h>

namespace {

// The largest screen the game shows: the 50 by 50 map grid, every square in view, beside
// a list of 200 rows.
class BusyPage : public kit::ViewController,
                 public kit::CollectionViewDataSource,
                 public kit::TableViewDataSource {
public:
    // Stacks the grid above the table. Cells are registered under "Cell" in each view separately,
    // and the data source methods below dequeue by that same name.
    void viewDidLoad() override
    {
        auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
        // Fifty squares of 40 with no spacing fill the grid's width of 2000 exactly, so each
        // section takes one line, and fifty sections fill its height. A change to the size, the
        // spacing or the counts needs a new frame.
        layout->itemSize = {40, 40};
        layout->minimumLineSpacing = 0;
        layout->minimumInteritemSpacing = 0;
        auto* grid = view().addNew<kit::CollectionView>(kit::Rect::make(0, 0, 2000, 2000), layout);
        grid->exposesAllCells = false;
        grid->registerCell("Cell", [] {
            auto cell = std::make_shared<kit::CollectionViewCell>();
            cell->contentView().addNew<kit::ImageView>(std::string("grassland"));
            cell->contentView().addNew<kit::ImageView>(std::string("forest"));
            // The cell itself is the element that is read, with the label set in cellForItemAt;
            // its two images only add views to the tree.
            cell->setIsAccessibilityElement(true);
            return cell;
        });
        grid->dataSource = this;

        auto* table = view().addNew<kit::TableView>(kit::Rect::make(0, 2000, 390, 600));
        table->registerCell("Cell", [] { return std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::subtitle); });
        table->dataSource = this;
    }

    int numberOfSections(kit::CollectionView&) override { return 50; }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return 50; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& grid, kit::IndexPath indexPath) override
    {
        auto cell = grid.dequeueReusableCell("Cell", indexPath);
        // A dequeued cell may have served another square, so the label is set on every call. The
        // item comes first, then the section: item 3 of section 7 reads " Forest at 3, 7" and so
        // on.
        cell->setAccessibilityLabel(" Forest at " + std::to_string(indexPath.item()) + ", " +
                                    std::to_string(indexPath.section) +
                                    ". Select to show hint about each environment in the heading above");
        return cell;
    }

    // Same name as the grid's method; the parameter's type tells the two data sources apart. Four
    // sections of fifty rows make the 200.
    int numberOfSections(kit::TableView&) override { return 4; }
    int numberOfRowsInSection(kit::TableView&, int) override { return 50; }
    std::optional<std::string> titleForHeaderInSection(kit::TableView&, int section) override
    {
        return "Section " + std::to_string(section + 1);
    }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override
    {
        auto cell = table.dequeueReusableCell("Cell", indexPath);
        // Numbered by row alone, so "Iron Sword 0" to "Iron Sword 49" recur in each section.
        cell->textLabel()->setText("Iron Sword " + std::to_string(indexPath.row));
        cell->detailTextLabel()->setText("Attack 12, worth 40 coins");
        return cell;
    }
};

// The height of 2600 is the grid's 2000 plus the table's 600, so both frames lie wholly inside the
// window.
std::shared_ptr<kit::Window> busyWindow()
{
    auto window = std::make_shared<kit::Window>(kit::Rect::make(0, 0, 2000, 2600));
    window->setRootViewController(std::make_shared<BusyPage>());
    window->makeKeyAndVisible();
    return window;
}

// What the front end does to show a screen: read its elements and say each one.
void ScreenRender(benchmark::State& state)
{
    const auto window = busyWindow();
    const auto shown = kit::accessibleElements(*window).size();   // lays out the grid and the list once
    for (auto _ : state) {
        std::size_t characters = 0;
        // Adding up the lengths makes use of every description, so none of the work can be dropped
        // as unused.
        for (const auto* element : kit::accessibleElements(*window)) characters += kit::accessibilityDescription(*element).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["elements"] = static_cast<double>(shown);
}
BENCHMARK(ScreenRender)->Unit(benchmark::kMillisecond);

// The terminal's screen reader on the same screen: the walk, each element's line and the
// row grouping (`ScreenReader::read`), then the printed lines (`r`).
void ScreenReaderWalk(benchmark::State& state)
{
    const auto window = busyWindow();
    const auto shown = kit::term::ScreenReader::read(window.get()).items.size();
    for (auto _ : state) benchmark::DoNotOptimize(kit::term::ScreenReader::read(window.get()).items.size());
    state.counters["items"] = static_cast<double>(shown);
}
BENCHMARK(ScreenReaderWalk)->Unit(benchmark::kMillisecond);

// The same walk as ScreenReaderWalk with the formatting of the lines added, so the difference
// between the two times is roughly the cost of the renderer.
void ScreenReaderWalkAndPrint(benchmark::State& state)
{
    const auto window = busyWindow();
    const kit::term::Renderer renderer;
    for (auto _ : state) {
        std::size_t characters = 0;
        for (const auto& line : renderer.readAll(kit::term::ScreenReader::read(window.get()))) characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(ScreenReaderWalkAndPrint)->Unit(benchmark::kMillisecond);

}
