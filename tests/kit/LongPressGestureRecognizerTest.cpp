/*
 * The tests hold a finger on a page and move the clock by hand through a ScreenDriver, then look
 * at what the page has noted down. EatPage's handler logs the states of its press and runs a
 * repeating timer between began and the end of the hold. GridPage turns the place of a press into
 * an index path. A test begins the press, advances the time and then lifts or cancels, so the
 * results depend on the seconds given and not on real time.
 */
#include "kit/Button.hpp"
#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;
using State = kit::LongPressGestureRecognizer::State;

namespace {

// An eat button: a tap eats once, holding it eats every 0.3 seconds once the hold is
// recognised, until the finger is lifted.
class EatPage : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        button = view().addNew<kit::Button>("Eat");
        button->onTap = [this] { ++taps; };
        auto hold = std::make_shared<kit::LongPressGestureRecognizer>([this](kit::LongPressGestureRecognizer& press) {
            states.push_back(press.state());
            if (press.state() == State::began) {
                // The first bite comes 0.3 seconds after began, not at once. The timer is kept in
                // a member because a later call of this handler has to stop it.
                eatTimer = kit::Timer::scheduledTimer(0.3, true, [this](kit::Timer&) { ++bites; });
            } else if (eatTimer) {
                // Ended and cancelled both land here. Without this the repeating timer would go on
                // biting after the finger has gone.
                eatTimer->invalidate();
            }
        });
        // Taken before the move below, which leaves hold empty.
        recognizer = hold.get();
        button->addGestureRecognizer(std::move(hold));
    }

    // Both pointers are borrowed. They are good only while the button lives, so whoever takes it
    // off the page must hold a share of it first.
    kit::Button* button = nullptr;
    kit::LongPressGestureRecognizer* recognizer = nullptr;
    std::shared_ptr<kit::Timer> eatTimer;
    std::vector<State> states;
    int taps = 0;
    int bites = 0;
};

class GridPage : public kit::ViewController, public kit::CollectionViewDataSource {
public:
    void viewDidLoad() override
    {
        auto flow = std::make_shared<kit::CollectionViewFlowLayout>();
        // Five squares of 40 with no gaps fill the grid's width of 200, so a section is exactly
        // one row.
        flow->itemSize = {40, 40};
        flow->minimumLineSpacing = 0;
        flow->minimumInteritemSpacing = 0;
        grid = view().addNew<kit::CollectionView>(kit::Rect::make(0, 50, 200, 400), flow);
        grid->registerCell<kit::CollectionViewCell>("Cell");
        grid->dataSource = this;
        grid->addGestureRecognizer(std::make_shared<kit::LongPressGestureRecognizer>([this](kit::LongPressGestureRecognizer& press) {
            if (press.state() == State::began) held = grid->indexPathForItem(press.location(grid));
        }));
        // Twice the 0.5 seconds at which EatPage's press begins, so the grid test can tell a
        // duration that was set from one left alone.
        grid->gestureRecognizers().front()->minimumPressDuration = 1.0;
    }
    int numberOfSections(kit::CollectionView&) override { return 10; }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return 5; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& view, kit::IndexPath indexPath) override
    {
        auto cell = view.dequeueReusableCell("Cell", indexPath);
        cell->setIsAccessibilityElement(true);
        // The driver finds a square by this label, section first: "Square 7 3" is item 3 of
        // section 7. Cells are reused, so it is set anew each time.
        cell->setAccessibilityLabel("Square " + std::to_string(indexPath.section) + " " + std::to_string(indexPath.item()));
        return cell;
    }

    kit::CollectionView* grid = nullptr;
    std::optional<kit::IndexPath> held;
};

}

class LongPressGestureRecognizerTest : public GameTest {};

TEST_F(LongPressGestureRecognizerTest, aLongPressBeginsAfterItsMinimumAndEndsOrIsCancelledWithTheFinger)
{
    struct Case {
        double held;
        bool cancelled;
        std::vector<State> states;
        int taps;
    };
    for (const auto& [held, cancelled, states, taps] : std::vector<Case>{
             {0.49, false, {}, 1},                           // too short: a tap
             {0.5, false, {State::began, State::ended}, 0},  // the minimum itself
             {3.0, false, {State::began, State::ended}, 0},
             {1.0, true, {State::began, State::cancelled}, 0},
             {0.2, true, {}, 0},
         }) {
        SCOPED_TRACE(held);
        auto page = std::make_shared<EatPage>();
        kit::testing::ScreenDriver screen(page);
        ASSERT_TRUE(screen.beginLongPress("Eat"));
        screen.advance(held);
        ASSERT_TRUE(cancelled ? screen.cancelLongPress("Eat") : screen.endLongPress("Eat"));
        EXPECT_EQ(page->states, states);
        EXPECT_EQ(page->taps, taps);
        // A press that never began ends as failed, whether it was lifted or cancelled too early.
        EXPECT_EQ(page->recognizer->state(), states.empty() ? State::failed : states.back());
        // Neither the wait for the minimum nor the eating timer may outlive the press.
        EXPECT_EQ(screen.scheduledTimers(), 0u);
    }
}

TEST_F(LongPressGestureRecognizerTest, aHeldPressKeepsEatingOverSeveralTicksUntilLifted)
{
    auto page = std::make_shared<EatPage>();
    kit::testing::ScreenDriver screen(page);
    ASSERT_TRUE(screen.longPress("Eat", 1.9));   // begins at 0.5; bites at 0.8, 1.1, 1.4 and 1.7
    EXPECT_EQ(page->bites, 4);
    screen.advance(5);
    EXPECT_EQ(page->bites, 4);

    // A page that goes away during the wait is never held.
    ASSERT_TRUE(screen.beginLongPress("Eat"));
    // Keeps the button and its recogniser alive once the page lets go, so the state can still be
    // read below.
    auto keep = page->button->shared_from_this();
    page->button->removeFromSuperview();
    screen.advance(1);
    EXPECT_EQ(page->recognizer->state(), State::failed);
}

TEST_F(LongPressGestureRecognizerTest, aLongPressOnAGridFindsTheSquareUnderTheFinger)
{
    auto page = std::make_shared<GridPage>();
    kit::testing::ScreenDriver screen(page);
    page->grid->setContentOffset({0, 100});
    // The square has no recogniser of its own and reports the grid's duration. The page's root
    // view, which lies above the grid, reports 0.
    EXPECT_EQ(screen.element("Square 7 3")->longPressMinimumDuration(), 1.0);
    EXPECT_EQ(page->view().longPressMinimumDuration(), 0);
    ASSERT_TRUE(screen.beginLongPress("Square 7 3"));
    screen.advance(0.9);
    EXPECT_EQ(page->held, std::nullopt);
    screen.advance(0.1);
    // forItem takes the item first and then the section, the reverse of the label.
    EXPECT_EQ(page->held, kit::IndexPath::forItem(3, 7));
    EXPECT_TRUE(screen.endLongPress("Square 7 3"));
}
