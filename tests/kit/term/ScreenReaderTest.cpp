/*
 * Builds small pages, shows each in a window through a ScreenDriver, and checks what
 * ScreenReader::read makes of that window. A reading is a snapshot: later changes to the page show
 * up only in a new call to read, so the tests keep earlier readings and compare them with later
 * ones. Items refer back to their views weakly, which lets the tests check which view an item
 * stands for. TrackList supplies the table for the list tests, and lines() flattens a reading so
 * that order, numbers and parts are compared together.
 */
#include "kit/term/ScreenReader.hpp"

#include "kit/AlertController.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Switch.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TableView.hpp"
#include "kit/TableViewCell.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;
using kit::term::Screen;
using kit::term::ScreenKind;
using kit::term::ScreenReader;

namespace {

// Each item as "number text" ("-" for an item without a number), its parts after it.
std::vector<std::string> lines(const Screen& screen)
{
    std::vector<std::string> result;
    for (const auto& item : screen.items) {
        // A number of zero or below prints as "-". Item 1 with the parts Play and Stop becomes "1
        // Grassland Melody | Play | Stop", so parts show without a number of their own.
        std::string line = (item.number > 0 ? std::to_string(item.number) : "-") + " " + item.text;
        for (const auto& part : item.parts) line += " | " + part.text;
        result.push_back(std::move(line));
    }
    return result;
}

// A list of tracks, each row a name with the controls the test gives it.
class TrackList : public kit::ViewController, public kit::TableViewDataSource {
public:
    TrackList(std::vector<std::string> controls, bool selectable) : controls(std::move(controls)), selectable(selectable) {}

    void viewDidLoad() override
    {
        // This title never appears among the expected items, because a page's title becomes the
        // name of the screen.
        setTitle("Music Room");
        table = view().addNew<kit::TableView>(view().bounds());
        table->allowsSelection = selectable;
        table->dataSource = this;
        // The closure reads name and controls when a cell is made, so a test has to set them
        // before the list is shown. It also holds a bare this, so the list must outlive any cell
        // making.
        table->registerCell("Track", [this] {
            auto cell = std::make_shared<kit::TableViewCell>();
            // With an empty name no label is added at all, which gives a row that is nothing but
            // its controls.
            if (!name.empty()) cell->contentView().addNew<kit::Label>(name);
            for (const auto& control : controls) {
                if (control == "switch") {
                    // The switch has no title to be read by, so it gets a spoken label and reads
                    // as "Loop, off". Any other string becomes the title of a button.
                    cell->contentView().addNew<kit::Switch>()->setAccessibilityLabel("Loop");
                } else {
                    cell->contentView().addNew<kit::Button>(control);
                }
            }
            return cell;
        });
    }
    // The table asks for this count itself, so a test that changes rows calls reloadData before it
    // reads again.
    int numberOfRowsInSection(kit::TableView&, int) override { return rows; }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& list, kit::IndexPath path) override
    {
        return list.dequeueReusableCell("Track", path);
    }
    std::optional<std::string> titleForHeaderInSection(kit::TableView&, int) override { return header; }

    std::vector<std::string> controls;
    // Copied into the table by viewDidLoad; changing it afterwards does not reach the table.
    bool selectable;
    std::string name = "Grassland Melody";
    int rows = 2;
    std::optional<std::string> header;
    // Null until viewDidLoad has run, so tests use it only once the driver has shown the list.
    kit::TableView* table = nullptr;
};

}

class ScreenReaderTest : public GameTest {};

TEST_F(ScreenReaderTest, aListWithNoRowsSaysItIsEmptyAfterItsHeader)
{
    auto list = std::make_shared<TrackList>(std::vector<std::string>{"Play"}, false);
    list->rows = 0;
    list->header = "Tracks";
    kit::testing::ScreenDriver driver(std::make_shared<kit::NavigationController>(list));
    EXPECT_THAT(lines(ScreenReader::read(&driver.window())), ElementsAre("- Tracks, heading", "- Empty list"));
    list->rows = 1;
    list->table->reloadData();
    // The header takes no number, so the first row is 1 although it is the second item.
    EXPECT_THAT(lines(ScreenReader::read(&driver.window())),
                ElementsAre("- Tracks, heading", "1 Grassland Melody: Play"));
}

TEST_F(ScreenReaderTest, aPageIsItsNameThenItsItemsNumberedOnlyWhenTheyDoSomethingAndTheTabsApart)
{
    auto camp = std::make_shared<kit::ViewController>();
    camp->setTitle("Camp");
    // The two colour sequences vanish and the line break turns into a blank, which leaves "Name:
    // Evil two".
    auto* name = camp->view().addNew<kit::Label>("Name: \x1b[31mEvil\x1b[0m\ntwo");
    auto* eat = camp->view().addNew<kit::Button>("Eat");
    // A disabled button keeps its number and is told as dimmed; that is why Music below it is 2
    // and not 1.
    eat->enabled = false;
    camp->view().addNew<kit::Label>("Supplies")->setAccessibilityTraits(kit::AccessibilityTraits::header);
    camp->view().addNew<kit::Switch>()->setAccessibilityLabel("Music");
    auto stack = std::make_shared<kit::NavigationController>(camp);
    // The badge belongs to the navigation controller's tab, while the tab's text starts with the
    // title of the page inside it: "Camp, badge 2".
    stack->tabBarItem().setBadgeValue("2");
    auto map = std::make_shared<kit::ViewController>();
    map->setTitle("Map");
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({stack, map});
    kit::testing::ScreenDriver driver(tabs);

    auto screen = ScreenReader::read(&driver.window());
    EXPECT_EQ(screen.name, "Camp");
    // The title is the name; role words that the number implies are left out.
    EXPECT_THAT(lines(screen), ElementsAre("- Name: Evil two", "1 Eat, dimmed", "- Supplies, heading", "2 Music, off"));
    EXPECT_EQ(screen.kind, ScreenKind::page);
    EXPECT_TRUE(screen.items[1].dimmed);
    EXPECT_TRUE(screen.items[2].heading);
    EXPECT_EQ(screen.items[0].view.lock().get(), name);
    // Numbers and positions differ: the name label at index 0 has no number, so number 1 is at
    // index 1. The result points into the items of this reading and is valid only as long as they
    // are.
    EXPECT_EQ(screen.numbered(1), &screen.items[1]);
    EXPECT_EQ(screen.numbered(3), nullptr);
    EXPECT_EQ(screen.highestNumber(), 2);
    ASSERT_EQ(screen.tabs.size(), 2u);
    EXPECT_EQ(screen.tabs[0].text, "Camp, badge 2");
    EXPECT_TRUE(screen.tabs[0].selected);
    EXPECT_EQ(screen.tabs[1].text, "Map");

    // A pushed page is another screen; its back button says where it goes.
    auto stats = std::make_shared<kit::ViewController>();
    stats->setTitle("Stats");
    stack->pushViewController(stats, false);
    auto pushed = ScreenReader::read(&driver.window());
    // The variable screen still holds the reading from before the push, so this compares the two
    // pages.
    EXPECT_FALSE(pushed.isSameScreen(screen));
    EXPECT_EQ(pushed.name, "Stats");
    // Stats has no views of its own, so its only item is the way back, worded with the title of
    // the page below.
    EXPECT_THAT(lines(pushed), ElementsAre("1 Back to Camp"));
    EXPECT_TRUE(pushed.items[0].backButton);
    // Two separate readings of an unchanged page count as the same screen; the comparison is not
    // about the Screen object.
    EXPECT_TRUE(pushed.isSameScreen(ScreenReader::read(&driver.window())));

    // An alert covers it all, tabs included; its title is its name.
    auto alert = std::make_shared<kit::AlertController>("Leave?", "The fire goes out.");
    alert->addAction({"Stay", kit::AlertActionStyle::cancel, {}});
    stats->present(alert, false);
    auto covered = ScreenReader::read(&driver.window());
    EXPECT_EQ(covered.kind, ScreenKind::alert);
    EXPECT_EQ(covered.name, "Leave?");
    // The message is plain text without a number, and numbering starts again at 1 for the alert's
    // action.
    EXPECT_THAT(lines(covered), ElementsAre("- The fire goes out.", "1 Stay"));
    EXPECT_TRUE(covered.tabs.empty());
    EXPECT_FALSE(covered.isSameScreen(pushed));

    // A null window is accepted and gives a reading without items.
    EXPECT_TRUE(ScreenReader::read(nullptr).items.empty());
}

TEST_F(ScreenReaderTest, aLabelItsValueAndItsWordsAreJoinedAsASentenceReads)
{
    // The end of one piece decides how the next is joined. After a colon, full stop or exclamation
    // mark a blank is enough, and the role after a stop starts with a capital: "You won! Heading".
    // Otherwise a comma joins them, as in "Health, 96%, heading".
    struct Case {
        std::string label;
        std::string value;
        bool heading;
        std::string heard;
    };
    const Case cases[] = {
        {"Your XP progress going from Level 0 to 1 is:", "10%", false, "Your XP progress going from Level 0 to 1 is: 10%"},
        {"Go to leaderboards.", "", true, "Go to leaderboards. Heading"},
        {"Health", "96%", true, "Health, 96%, heading"},
        {"You won!", "", true, "You won! Heading"},
        // Lines that end without a stop are two sentences, not one run together.
        {"Level 2 reached\n\nYou found a Map", "", false, "Level 2 reached. You found a Map"},
        {"Welcome.\n\nSelect Gather", "", false, "Welcome. Select Gather"},
        {"who wrote the scrolls that lead you through\nZozarudad", "", false,
         "who wrote the scrolls that lead you through Zozarudad"},
    };
    for (const auto& c : cases) {
        auto page = std::make_shared<kit::ViewController>();
        auto* label = page->view().addNew<kit::Label>(c.label);
        // Set in every case, so the empty values also check that an empty value adds no comma or
        // blank.
        label->setAccessibilityValue(c.value);
        if (c.heading) label->setAccessibilityTraits(kit::AccessibilityTraits::header);
        kit::testing::ScreenDriver driver(page);
        const auto screen = ScreenReader::read(&driver.window());
        // Stops here if the count is wrong, since items[0] is read next; the label tells which
        // case failed.
        ASSERT_EQ(screen.items.size(), 1u) << c.label;
        EXPECT_EQ(screen.items[0].text, c.heard);
    }
}

TEST_F(ScreenReaderTest, aModalViewInsideThePageIsAPanelWithoutThePagesName)
{
    auto page = std::make_shared<kit::ViewController>();
    page->setTitle("Camp");
    page->view().addNew<kit::Button>("Guide");
    kit::testing::ScreenDriver driver(page);
    auto* panel = page->view().addNew<kit::View>();
    // This flag narrows the reading to the panel: the Guide button beside it is not listed, and
    // the name is empty although the page is titled Camp.
    panel->accessibilityViewIsModal = true;
    panel->addNew<kit::Label>("Keep the fire burning");
    auto* tappable = panel->addNew<kit::View>();
    tappable->setIsAccessibilityElement(true);
    // The tap action earns the view a number, and having no label it is read as "Unlabelled"
    // instead of being dropped.
    tappable->onTapGesture = [] {};
    // Nothing is left of this text once the control sequence is removed. Like the empty label
    // after it, it does nothing when tapped, so it is left out.
    panel->addNew<kit::Label>("\x1b[2J");
    panel->addNew<kit::Label>();

    auto screen = ScreenReader::read(&driver.window());
    EXPECT_EQ(screen.kind, ScreenKind::panel);
    EXPECT_EQ(screen.name, "");
    EXPECT_EQ(screen.scope.lock().get(), panel);
    EXPECT_THAT(lines(screen), ElementsAre("- Keep the fire burning", "1 Unlabelled"));
}

TEST_F(ScreenReaderTest, aListRowWithControlsIsOneItem)
{
    struct Case {
        std::vector<std::string> controls;
        bool selectable;
        std::string row;            // as lines() gives it
        // Cases that give only three values keep this name; the last one passes an empty string to
        // drop the label.
        std::string name = "Grassland Melody";
    };
    for (const auto& [controls, selectable, row, name] : std::vector<Case>{
             // Two controls: lettered parts, the row itself does nothing.
             {{"Play", "Stop"}, false, "1 Grassland Melody | Play | Stop"},
             // One control: the row's number uses it.
             {{"switch"}, false, "1 Grassland Melody: Loop, off"},
             // A row that can be selected keeps its own number, its control becomes a part.
             {{"Play"}, true, "1 Grassland Melody | Play"},
             // A row that is nothing but its control is the control.
             {{"Play"}, true, "1 Play", ""}}) {
        SCOPED_TRACE(row);
        auto list = std::make_shared<TrackList>(controls, selectable);
        list->name = name;
        kit::testing::ScreenDriver driver(std::make_shared<kit::NavigationController>(list));
        auto screen = ScreenReader::read(&driver.window());
        // Both rows of the list count, and without a header there is no heading item in front of
        // them.
        ASSERT_EQ(screen.items.size(), 2u);
        EXPECT_EQ(lines(screen)[0], row);
        // Parts do not use up numbers: the second row is 2 even when the first has two lettered
        // parts.
        EXPECT_EQ(screen.items[1].number, 2);
        // A part is found as its row, so that a focus on it reads the row.
        const auto& first = screen.items[0];
        // Takes the last part's view if there are parts, otherwise the view that the row's number
        // acts on.
        auto* inside = first.parts.empty() ? first.target.lock().get() : first.parts.back().view.lock().get();
        EXPECT_EQ(screen.indexOf(inside), 0);
        // Only the Play and Stop row without selection has no target: its number alone cannot tell
        // which control is meant. With one control, or a selectable row, there is a single thing
        // to act on.
        EXPECT_EQ(first.target.expired(), !selectable && controls.size() > 1);
    }
}

// A page read again reads the same until something it says changes; a list that made its
// rows again still reads the same.
TEST_F(ScreenReaderTest, aReadingReadsTheSameAsAnotherUntilWhatItSaysChanges)
{
    auto list = std::make_shared<TrackList>(std::vector<std::string>{"Play"}, false);
    list->header = "Tracks";
    kit::testing::ScreenDriver driver(std::make_shared<kit::NavigationController>(list));
    const auto first = ScreenReader::read(&driver.window());
    EXPECT_TRUE(first.readsTheSame(ScreenReader::read(&driver.window())));

    list->table->reloadData();
    auto again = ScreenReader::read(&driver.window());
    EXPECT_TRUE(first.readsTheSame(again));

    auto renumbered = again;
    // Index 1 is the first row, after the header. Only its number changes from 1 to 5 and its text
    // stays, so the number counts as something the page says.
    renumbered.items[1].number = 5;
    EXPECT_FALSE(first.readsTheSame(renumbered));
    list->header = "Songs";
    list->table->reloadData();
    EXPECT_FALSE(first.readsTheSame(ScreenReader::read(&driver.window())));
    list->header = "Tracks";
    list->setTitle("Music Hall");
    EXPECT_FALSE(first.readsTheSame(ScreenReader::read(&driver.window())));
}
