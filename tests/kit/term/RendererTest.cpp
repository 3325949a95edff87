#include "kit/term/Renderer.hpp"

#include "kit/View.hpp"
#include "kit/ViewController.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using kit::term::Renderer;
using kit::term::Screen;
using kit::term::ScreenItem;
using kit::term::ScreenKind;

namespace {

// Screens made by hand over a few views, so each case shows one kind of change.
class RendererTest : public testing::Test {
protected:
    RendererTest()
    {
        for (int index = 0; index < 6; ++index) views.push_back(std::make_shared<kit::View>());
    }

    Screen screenOf(const std::shared_ptr<kit::ViewController>& on, std::vector<std::pair<int, std::string>> items) const
    {
        Screen screen;
        screen.page = on;
        for (auto& [view, text] : items) {
            ScreenItem item;
            item.view = views[static_cast<std::size_t>(view)];
            item.text = std::move(text);
            screen.items.push_back(std::move(item));
        }
        return screen;
    }

    std::vector<std::shared_ptr<kit::View>> views;
    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
    Renderer renderer;
};

}

TEST_F(RendererTest, readsEveryElementNumberedAndSaysWhenAnAlertIsUp)
{
    auto screen = screenOf(page, {{0, "Camp, heading"}, {1, "Rest, button"}});
    EXPECT_THAT(renderer.readAll(screen), ElementsAre("1. Camp, heading", "2. Rest, button"));
    screen.kind = ScreenKind::alert;
    EXPECT_THAT(renderer.readAll(screen), ElementsAre("Alert", "1. Camp, heading", "2. Rest, button"));
    EXPECT_THAT(renderer.readAll(Screen{}), ElementsAre("Nothing to read on this screen."));
}

TEST_F(RendererTest, onTheSamePageOnlyWhatChangedIsRead)
{
    const auto before = screenOf(page, {{0, "Camp, heading"}, {1, "Gold: 10"}, {2, "Rest, button"}, {3, "Eat, button"},
                                        {4, "Map, tab 1 of 2, button"}});
    // A value changed.
    EXPECT_THAT(renderer.readChanges(before, screenOf(page, {{0, "Camp, heading"}, {1, "Gold: 12"}, {2, "Rest, button"},
                                                               {3, "Eat, button"}, {4, "Map, tab 1 of 2, button"}}),
                                     nullptr),
                ElementsAre("2. Gold: 12"));
    // An element went: it is named, and the one whose number moved is read with its new number.
    EXPECT_THAT(renderer.readChanges(before, screenOf(page, {{0, "Camp, heading"}, {1, "Gold: 10"}, {2, "Rest, button"},
                                                               {4, "Map, tab 1 of 2, button"}}),
                                     nullptr),
                ElementsAre("Gone: Eat, button", "4. Map, tab 1 of 2, button"));
    // Nothing changed, but the focus moved: the focused element is read.
    EXPECT_THAT(renderer.readChanges(before, before, views[2].get()), ElementsAre("Focus: 3. Rest, button"));
    EXPECT_THAT(renderer.readChanges(before, before, nullptr), ElementsAre());
    // A focus on a container, such as a section's header, lands on the first element in it.
    auto header = std::make_shared<kit::View>();
    header->addSubview(views[3]);
    EXPECT_THAT(renderer.readChanges(before, before, header.get()), ElementsAre("Focus: 4. Eat, button"));
}

TEST_F(RendererTest, anotherPageOrMostlyChangedPageIsReadFromTheTop)
{
    const auto before = screenOf(page, {{0, "Camp, heading"}, {1, "Gold: 10"}, {2, "Rest, button"}});
    const auto other = std::make_shared<kit::ViewController>();
    EXPECT_THAT(renderer.readChanges(before, screenOf(other, {{0, "Camp, heading"}, {1, "Gold: 10"}}), nullptr),
                ElementsAre("1. Camp, heading", "2. Gold: 10"));
    // A focus the game moved below the top is said again; on the first element it is not.
    EXPECT_THAT(renderer.readChanges(before, screenOf(other, {{0, "Camp, heading"}, {1, "Gold: 10"}}), views[1].get()),
                ElementsAre("1. Camp, heading", "2. Gold: 10", "Focus: 2. Gold: 10"));
    EXPECT_EQ(renderer.readChanges(before, screenOf(other, {{0, "Camp, heading"}, {1, "Gold: 10"}}), views[0].get()).size(), 2u);
    EXPECT_THAT(renderer.readChanges(before, screenOf(page, {{0, "Camp, heading"}, {3, "Fight, button"}, {4, "Flee, button"}}),
                                     nullptr),
                ElementsAre("1. Camp, heading", "2. Fight, button", "3. Flee, button"));
    // A panel over the same page is another screen too.
    auto panel = screenOf(page, {{0, "Camp, heading"}, {1, "Gold: 10"}, {2, "Rest, button"}});
    panel.kind = ScreenKind::panel;
    panel.scope = views[5];
    EXPECT_EQ(renderer.readChanges(before, panel, nullptr).size(), 3u);
}
