/*
 * Follows a tap on a row's button through the cell to the page that owns the table, and checks the
 * looks of a grid cell. The cell's buttons are wired once, when the cell is made, and each press
 * is passed to whatever delegate the cell has at that moment. The delegate is held weakly, so a
 * press after the page has gone does nothing. The button's tag tells the page which row was meant.
 */
#include "kit/Switch.hpp"
#include "kit/TableView.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;
using tarnix::CustomButton;
using tarnix::CustomTableViewCell;

namespace {

// A market page: each row a ware with a Buy button and, on some, a Sell button.
class MarketPage : public kit::ViewController,
                   public kit::TableViewDataSource,
                   public tarnix::CustomTableViewCellDelegate {
public:
    void viewDidLoad() override
    {
        setTitle("Market");
        table = view().addNew<kit::TableView>(view().bounds());
        table->dataSource = this;
        // Runs when a new cell is needed. Building and wiring belong here and the row's contents
        // in cellForRowAt, so a reused cell isn't wired again.
        table->registerCell("Ware", [] {
            auto cell = std::make_shared<CustomTableViewCell>();
            cell->mainLabel = cell->contentView().addNew<tarnix::CustomLabel>();
            cell->mainButton = cell->contentView().addNew<CustomButton>();
            cell->subButton = cell->contentView().addNew<CustomButton>();
            // Must follow the assignments of mainButton and subButton, as these are the buttons it
            // connects.
            cell->connectButtons();
            return cell;
        });
    }
    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(wares.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& list, kit::IndexPath path) override
    {
        auto cell = list.dequeueReusableCell<CustomTableViewCell>("Ware", path);
        // Needs the page to be owned by a shared_ptr. The cast is there because shared_from_this
        // gives a pointer to a base type.
        cell->delegate = std::static_pointer_cast<MarketPage>(shared_from_this());
        const std::string& ware = wares[static_cast<std::size_t>(path.row)];
        cell->mainLabel->setText(ware);
        cell->mainButton->configure(false, std::nullopt, "Buy " + ware, false);
        // Set on each dequeue, as a reused cell still carries the tag of its former row.
        cell->mainButton->tag = path.row;
        cell->subButton->configure(false, std::nullopt, "Sell " + ware, false);
        cell->subButton->tag = path.row;
        return cell;
    }
    // The only handler this page overrides; presses of the Sell button end in the delegate's
    // default, which records nothing.
    void mainButtonPressed(CustomButton& sender) override { pressed.push_back("buy " + std::to_string(sender.tag)); }

    std::vector<std::string> wares = {"Salt", "Silk"};
    std::vector<std::string> pressed;
    // Null until viewDidLoad has run; the table belongs to the page's view.
    kit::TableView* table = nullptr;
};

// Answers both buttons, unlike MarketPage, and records the order of the presses.
struct SellingPage : tarnix::CustomTableViewCellDelegate {
    void mainButtonPressed(CustomButton&) override { pressed.emplace_back("main"); }
    void subButtonPressed(CustomButton&) override { pressed.emplace_back("sub"); }
    std::vector<std::string> pressed;
};

}

class CustomTableViewCellTest : public GameTest {};

TEST_F(CustomTableViewCellTest, rowButtonsReachThePageThroughTheCell)
{
    auto page = std::make_shared<MarketPage>();
    kit::testing::ScreenDriver screen(page);
    EXPECT_THAT(screen.screen(), testing::IsSupersetOf({"Salt", "Buy Salt, button", "Sell Silk, button"}));

    EXPECT_TRUE(screen.tap("Buy Silk"));
    EXPECT_TRUE(screen.tap("Sell Salt"));   // the page has no second button handler: nothing
    // Silk is row 1, so its press arrives as "buy 1", and the tap on "Sell Salt" adds no entry.
    EXPECT_THAT(page->pressed, ElementsAre("buy 1"));
}

TEST_F(CustomTableViewCellTest, aCellForwardsOnlyToALiveDelegateThatAnswers)
{
    CustomTableViewCell cell;
    auto* main = cell.contentView().addNew<CustomButton>("Sell");
    auto* sub = cell.contentView().addNew<CustomButton>("Keep");
    cell.mainButton = main;
    cell.subButton = sub;
    // Wired before there is a delegate, which shows that the delegate is looked up at the press
    // and not at the wiring.
    cell.connectButtons();

    auto selling = std::make_shared<SellingPage>();
    cell.delegate = selling;
    main->sendActions(kit::ControlEvent::touchUpInside);
    sub->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_THAT(selling->pressed, ElementsAre("main", "sub"));

    // Drops the last owner, so the cell's delegate expires. The two presses that follow have no
    // expectation: getting through them without a crash is the check.
    selling.reset();   // the page has gone
    main->sendActions(kit::ControlEvent::touchUpInside);
    sub->sendActions(kit::ControlEvent::touchUpInside);
}

// Rounding is applied only when the cell is built from a coder; one made in code keeps square
// corners, as the last line checks.
TEST_F(CustomTableViewCellTest, gridCellsLaidOutInAStoryboardAreRounded)
{
    const tarnix::CustomCollectionViewCell laidOut{kit::FromCoder{}};
    EXPECT_EQ(laidOut.layer.cornerRadius, 10);
    EXPECT_EQ(laidOut.layer.borderWidth, 0);
    EXPECT_EQ(laidOut.layer.borderColor, kit::Color::white());
    EXPECT_EQ(tarnix::CustomCollectionViewCell().layer.cornerRadius, 0);
}
