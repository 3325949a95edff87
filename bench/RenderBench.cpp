// Reading and formatting a screen, as the front end does after every command.
#include "kit/Button.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The page and its window are built once, before the loop, so each timed pass covers only reading
// the elements and formatting their lines.
void readScreenOf200Buttons(benchmark::State& state)
{
    auto page = std::make_shared<kit::ViewController>();
    for (int index = 0; index < 200; ++index) {
        // Counting from one gives each button a label of its own, "Button number 1" to "Button
        // number 200", and the hint gives it more text to read.
        auto* button = page->view().addNew<kit::Button>("Button number " + std::to_string(index + 1));
        button->setAccessibilityHint("Does something useful");
    }
    auto window = std::make_shared<kit::Window>();
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    const kit::term::Renderer renderer;
    for (auto _ : state) {
        auto screen = kit::term::ScreenReader::read(window.get());
        auto lines = renderer.readAll(screen);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(readScreenOf200Buttons)->Unit(benchmark::kMicrosecond);

}
