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

struct Made {
    int view;
    std::string text;
    bool usable = true;             // gets a number
};

// Screens made by hand over a few views, so each case shows one kind of change.
class RendererTest : public testing::Test {
protected:
    RendererTest()
    {
        for (int index = 0; index < 6; ++index) views.push_back(std::make_shared<kit::View>());
    }

    Screen screenOf(const std::shared_ptr<kit::ViewController>& on, std::vector<Made> items, std::string name = "Camp") const
    {
        Screen screen;
        screen.page = on;
        screen.name = std::move(name);
        int number = 0;
        for (auto& made : items) {
            ScreenItem item;
            item.view = views[static_cast<std::size_t>(made.view)];
            item.text = std::move(made.text);
            if (made.usable) {
                item.target = item.view;
                item.number = ++number;
            }
            screen.items.push_back(std::move(item));
        }
        return screen;
    }

    std::vector<std::shared_ptr<kit::View>> views;
    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
    Renderer renderer;
};

}

TEST_F(RendererTest, aScreenIsItsNameThenItsItemsWithNumbersOnlyForWhatDoesSomething)
{
    auto screen = screenOf(page, {{0, "Supplies, heading", false}, {1, "Rest"}, {2, "Gold: 10", false}, {3, "Eat"}});
    EXPECT_THAT(renderer.readAll(screen), ElementsAre("Camp page.", "Supplies, heading", "1. Rest", "Gold: 10", "2. Eat"));
    screen.kind = ScreenKind::alert;
    screen.name = "Leave?";
    EXPECT_EQ(renderer.readAll(screen).front(), "Alert: Leave?");
    screen.name = "";
    EXPECT_EQ(renderer.readAll(screen).front(), "Alert");
    screen.kind = ScreenKind::panel;
    EXPECT_EQ(renderer.readAll(screen).front(), "Supplies, heading");
    EXPECT_THAT(renderer.readAll(Screen{}), ElementsAre("Nothing to read on this screen."));

    // A name that says it is a page already is not told so twice.
    for (auto [name, line] : std::vector<std::pair<std::string, std::string>>{
             {"Camp", "Camp page."}, {"Actions Homepage", "Actions Homepage."}, {"Community Page", "Community Page."},
             {"What next?", "What next?"}, {"", ""}}) {
        Screen named;
        named.name = name;
        EXPECT_EQ(Renderer::nameLine(named), line);
    }
}

TEST_F(RendererTest, aRowsPartsAreLetteredAfterItsNumberAndLongItemsGoOnOverLines)
{
    auto screen = screenOf(page, {{0, "Back to Camp"}, {1, "Grassland Melody", false}});
    screen.items[1].number = 2;
    screen.items[1].parts = {{views[2], "Play"}, {views[3], "Stop"}};
    EXPECT_EQ(Renderer::itemText(screen, 1), "2. Grassland Melody: 2a Play, 2b Stop");

    screen.items[0].text = std::string(60, 'a') + " " + std::string(30, 'b');
    EXPECT_THAT(renderer.itemLines(screen, 0), ElementsAre("1. " + std::string(60, 'a'), "  " + std::string(30, 'b')));

    // In colour the style starts the line, before the number, so that a console screen
    // reader does not break the line where the style changes.
    screen.items[0].text = "Rest";
    screen.items[0].dimmed = true;
    const auto coloured = Renderer(true).itemLines(screen, 0);
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_EQ(coloured[0].rfind("\x1b[", 0), 0u) << coloured[0];
    EXPECT_EQ(coloured[0].find('\x1b', 1), coloured[0].find("1. Rest") + 7) << coloured[0];
}

TEST_F(RendererTest, onTheSamePageExactlyWhatChangedIsReadByItsNumber)
{
    const auto before = screenOf(page, {{0, "Supplies, heading", false}, {1, "Gold: 10", false}, {2, "Rest"}, {3, "Eat"},
                                        {4, "Fish"}});
    auto without = [&](std::size_t index) {
        auto screen = before;
        screen.items.erase(screen.items.begin() + static_cast<std::ptrdiff_t>(index));
        return screen;
    };
    auto changed = before;
    changed.items[1].text = "Gold: 12";
    changed.items[3].text = "Eat, dimmed";
    auto added = before;
    added.items.push_back(screenOf(page, {{5, "Hunt"}}).items.front());
    added.items.back().number = 4;
    auto renumbered = without(3);
    renumbered.items[3].number = 2;
    for (const auto& [now, heard] : std::vector<std::pair<Screen, std::vector<std::string>>>{
             {changed, {"Gold: 12", "2. Eat, dimmed"}},
             {without(3), {"Gone: 2. Eat"}},
             {added, {"New: 4. Hunt"}},
             // A number that moved is a change: the player must hear it.
             {renumbered, {"Gone: 2. Eat", "2. Fish"}},
             {before, {}},
         }) {
        EXPECT_EQ(renderer.readChanges(before, now, nullptr), heard);
    }
    // Nothing changed, but the focus moved: the focused item is read.
    EXPECT_THAT(renderer.readChanges(before, before, views[2].get()), ElementsAre("Focus: 1. Rest"));
    // A focus on a container, such as a section's header, lands on the first item in it.
    auto header = std::make_shared<kit::View>();
    header->addSubview(views[3]);
    EXPECT_THAT(renderer.readChanges(before, before, header.get()), ElementsAre("Focus: 2. Eat"));
    // The game moved the focus to what changed: it is read once.
    EXPECT_THAT(renderer.readChanges(before, changed, views[3].get()), ElementsAre("Gold: 12", "2. Eat, dimmed"));
}

TEST_F(RendererTest, aListsRowIsTheSameRowWhicheverCellShowsIt)
{
    // A list hands its cells to other rows as it reloads: the row, not the cell, is the item.
    const auto list = std::make_shared<kit::View>();
    auto rows = [&](std::vector<std::pair<int, std::string>> cells) {
        std::vector<Made> made;
        for (const auto& [view, text] : cells) made.push_back({view, text});
        auto screen = screenOf(page, made);
        for (std::size_t index = 0; index < screen.items.size(); ++index) {
            screen.items[index].list = list;
            screen.items[index].isRow = true;
            screen.items[index].place = kit::IndexPath::forRow(static_cast<int>(index), 0);
        }
        return screen;
    };
    const auto before = rows({{0, "Wooden Boots, craftable"}, {1, "Bow, locked"}, {2, "Raft, locked"}});
    EXPECT_THAT(renderer.readChanges(before, rows({{2, "Wooden Boots, craftable"}, {0, "Bow, craftable"}, {1, "Raft, locked"}}),
                                     nullptr),
                ElementsAre("2. Bow, craftable"));
}

TEST_F(RendererTest, anotherPageOrAPageWhoseItemsAllWentIsReadFromTheTop)
{
    const auto before = screenOf(page, {{0, "Supplies, heading", false}, {1, "Gold: 10", false}, {2, "Rest"}});
    const auto other = std::make_shared<kit::ViewController>();
    const auto otherScreen = screenOf(other, {{0, "Map, heading", false}, {1, "Walk"}}, "Map");
    EXPECT_THAT(renderer.readChanges(before, otherScreen, nullptr), ElementsAre("Map page.", "Map, heading", "1. Walk"));
    // A focus the game moved below the top is said again; on the first item it is not.
    EXPECT_THAT(renderer.readChanges(before, otherScreen, views[1].get()),
                ElementsAre("Map page.", "Map, heading", "1. Walk", "Focus: 1. Walk"));
    EXPECT_EQ(renderer.readChanges(before, otherScreen, views[0].get()).size(), 3u);
    EXPECT_THAT(renderer.readChanges(before, screenOf(page, {{3, "Fight"}, {4, "Flee"}}), nullptr),
                ElementsAre("Camp page.", "1. Fight", "2. Flee"));
    // A panel over the same page is another screen too.
    auto panel = screenOf(page, {{0, "Keep warm", false}, {2, "Close"}});
    panel.kind = ScreenKind::panel;
    panel.scope = views[5];
    EXPECT_THAT(renderer.readChanges(before, panel, nullptr), ElementsAre("Keep warm", "1. Close"));
}

TEST_F(RendererTest, aPageHeardBeforeIsNamedWithWhatChangedSinceElseItsFocusedItem)
{
    const auto screen = screenOf(page, {{0, "Supplies, heading", false}, {1, "Rest"}, {2, "Eat"}});
    EXPECT_THAT(renderer.readReturn(screen, screen, 2), ElementsAre("Camp page.", "2. Eat", "r reads the whole page."));
    auto grown = screen;
    grown.items.push_back(screenOf(page, {{3, "Hunt"}}).items.front());
    grown.items.back().number = 3;
    EXPECT_THAT(renderer.readReturn(screen, grown, 2), ElementsAre("Camp page.", "New: 3. Hunt"));
}

TEST_F(RendererTest, theTabsAreOneLine)
{
    const auto screen = screenOf(page, {{0, "Supplies, heading", false}, {1, "Rest"}, {2, "Eat"}});
    auto tabbed = screen;
    tabbed.tabs = {{views[3], "Actions", true}, {views[4], "Craft, badge 1", false}};
    EXPECT_THAT(renderer.readTabs(tabbed), ElementsAre("Tabs: 1 Actions, selected; 2 Craft, badge 1; t and a number."));
    EXPECT_THAT(renderer.readTabs(screen), ElementsAre());
    // Only a tab whose title or badge changed is said again; being selected is not a change.
    auto before = tabbed.tabs;
    EXPECT_THAT(renderer.readTabChanges(before, tabbed), ElementsAre());
    before[0].selected = false;
    before[1].text = "Craft";
    EXPECT_THAT(renderer.readTabChanges(before, tabbed), ElementsAre("Tabs: 2 Craft, badge 1."));
}

TEST_F(RendererTest, aLongPageOpensWithItsPartsNamesAndItsFirstPart)
{
    // Three sections of forty tips, each tip ten words: far more than a player should hear at once.
    const std::string tip = "Tip: always carry berries before you set out to fight";
    auto made = std::vector<Made>{{0, "Back"}};
    for (const auto* section : {"Fishing", "Gathering", "Hunting"}) {
        made.push_back({0, std::string(section) + ", heading", false});
        for (int index = 0; index < 10; ++index) made.push_back({0, tip + " " + section, false});
    }
    auto screen = screenOf(page, made, "Hints");
    for (auto& item : screen.items) item.heading = item.text.ends_with("heading");
    const auto parts = renderer.partsOf(screen);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].name, "Gathering");

    const auto opening = renderer.readOpening(screen);
    EXPECT_THAT(std::vector<std::string>(opening.begin(), opening.begin() + 4),
                ElementsAre("Hints page.", "1. Back", "Parts: 1 Fishing, 2 Gathering, 3 Hunting.", "Fishing, heading"));
    EXPECT_EQ(opening.back(), "Part 1 of 3; p for the next, p and a number for that one, r for all.");
    EXPECT_EQ(opening.size(), 4u + 10u + 1u);
    EXPECT_EQ(renderer.readPart(screen, parts, 3).front(), "Hunting, heading");
    // The focus moved to a section's heading (a strip of sections does that): its part is read.
    EXPECT_EQ(renderer.readFocus(screen, parts[1].first).size(), 11u);
    EXPECT_THAT(renderer.readFocus(screen, 0), ElementsAre("Focus: 1. Back"));

    // Items before the sections that name them already (a strip of sections): no list again.
    screen.items[0].text = "Fishing, Gathering, Hunting";
    EXPECT_THAT(renderer.readOpening(screen)[2], "Fishing, heading");

    // A section longer than a part should be is still one part: p 3 is the third section.
    for (int index = 0; index < 30; ++index) made.push_back({0, tip + " Hunting", false});
    auto longer = screenOf(page, made, "Hints");
    for (auto& item : longer.items) item.heading = item.text.ends_with("heading");
    const auto longerParts = renderer.partsOf(longer);
    ASSERT_EQ(longerParts.size(), 3u);
    EXPECT_EQ(renderer.readPart(longer, longerParts, 3).size(), 41u);

    // A short page is read whole.
    const auto shortPage = screenOf(page, {{0, "Fishing, heading", false}, {1, "Cast"}, {2, "Hunting, heading", false}});
    EXPECT_TRUE(renderer.partsOf(shortPage).empty());
    EXPECT_EQ(renderer.readOpening(shortPage), renderer.readAll(shortPage));
}

TEST_F(RendererTest, aPageOpensInPartsFromOneWordOverTheOpeningsLength)
{
    // The name, two headings and 29 tips of ten words: 296 words; a last tip of four words
    // makes the 300 an opening holds, and one of five words is one word over.
    const auto page300 = [&](const std::string& lastTip) {
        auto made = std::vector<Made>{{0, "Fishing, heading", false}};
        for (int index = 0; index < 29; ++index) {
            if (index == 15) made.push_back({0, "Hunting, heading", false});
            made.push_back({0, "Tip " + std::to_string(index) + ": carry berries before you set out to fight", false});
        }
        made.push_back({0, lastTip, false});
        auto screen = screenOf(page, made, "Hints");
        for (auto& item : screen.items) item.heading = item.text.ends_with("heading");
        return screen;
    };
    EXPECT_TRUE(renderer.partsOf(page300("Rest before the fight")).empty());
    EXPECT_EQ(renderer.partsOf(page300("Rest well before the fight")).size(), 2u);
}
