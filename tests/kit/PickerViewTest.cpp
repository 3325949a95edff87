/*
 * Drives picker wheels, a stepper, a slider and a segmented control the way a screen reader user
 * would: by label and by whole steps. SleepPage is both data source and delegate of its picker, so
 * the picker asks it for rows and titles and reports choices back to it. The tests move controls
 * through the ScreenDriver, then compare the spoken lines, the selected rows and the recorded
 * callbacks. Row counts can change under the picker, but the tests expect a new selection only
 * after a reload.
 */
#include "kit/Accessibility.hpp"
#include "kit/PickerView.hpp"
#include "kit/SegmentedControl.hpp"
#include "kit/Slider.hpp"
#include "kit/Stepper.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// A page to choose how many hours to sleep, and with several wheels when asked.
class SleepPage : public kit::ViewController, public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    explicit SleepPage(int wheels = 1) : wheels(wheels) {}
    void viewDidLoad() override
    {
        picker = view().addNew<kit::PickerView>();
        picker->setAccessibilityLabel("Hours");
        picker->dataSource = this;
        picker->delegate = this;
        stepper = view().addNew<kit::Stepper>();
        stepper->setAccessibilityLabel("Count");
        // With steps of 0.5 this range is four steps wide: 0.5, 1, 1.5 and 2. The change count in
        // the second test relies on that.
        stepper->setRange(0, 2);
        stepper->stepValue = 0.5;
        stepper->onValueChanged = [this] { ++stepperChanges; };
    }
    int numberOfComponents(kit::PickerView&) override { return wheels; }
    // Only the first wheel follows the rows field, which a test changes before it reloads; a
    // second wheel keeps its two rows, am and pm.
    int numberOfRowsInComponent(kit::PickerView&, int component) override { return component == 0 ? rows : 2; }
    std::optional<std::string> titleForRow(kit::PickerView&, int row, int component) override
    {
        if (component == 1) return row == 0 ? "am" : "pm";
        return std::to_string(row) + " hours";
    }
    // Stored row first, then wheel, so {3, 0} means row 3 of wheel 0.
    void didSelectRow(kit::PickerView&, int row, int component) override { picked.emplace_back(row, component); }

    int wheels;
    int rows = 11;
    kit::PickerView* picker = nullptr;
    kit::Stepper* stepper = nullptr;
    std::vector<std::pair<int, int>> picked;
    int stepperChanges = 0;
};

}

class PickerViewTest : public GameTest {};

TEST_F(PickerViewTest, aPickerIsAdjustedRowByRowAndKeepsItsSelectionOnReload)
{
    auto page = std::make_shared<SleepPage>();
    kit::testing::ScreenDriver screen(page);
    EXPECT_THAT(screen.screen(), ElementsAre("Hours, 0 hours, 1 of 11, adjustable", "Count, 0, adjustable"));

    ASSERT_TRUE(screen.adjust("Hours", -1));   // already at the first row
    ASSERT_TRUE(screen.adjust("Hours", 3));
    EXPECT_EQ(page->picker->selectedRow(0), 3);
    // Each step on the way reports its own row, not just the last one, and the refused step below
    // row 0 leaves no entry.
    EXPECT_THAT(page->picked, ElementsAre(std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0}));

    // From code: at once and quietly; a row that is not there is ignored.
    page->picker->selectRow(10, 0);
    page->picker->selectRow(11, 0);
    ASSERT_TRUE(screen.adjust("Hours", 1));
    EXPECT_EQ(page->picker->selectedRow(0), 10);
    // Neither selectRow from code nor the step past the last row reached the delegate, so the
    // three earlier entries are still all there is.
    EXPECT_EQ(page->picked.size(), 3u);
    EXPECT_EQ(page->picker->selectedRow(5), -1);

    page->rows = 4;
    page->picker->reloadAllComponents();
    EXPECT_EQ(page->picker->selectedRow(0), 3) << "kept within the new rows";
    page->rows = 0;
    page->picker->reloadAllComponents();
    // An empty wheel has no selection and answers -1, the same as wheel 5, which does not exist.
    EXPECT_EQ(page->picker->selectedRow(0), -1);
    EXPECT_TRUE(screen.has("Hours"));
}

TEST_F(PickerViewTest, everyAdjustableControlMovesByOneStepWithinItsRange)
{
    auto page = std::make_shared<SleepPage>(2);
    kit::testing::ScreenDriver screen(page);
    auto* slider = page->view().addNew<kit::Slider>();
    slider->setAccessibilityLabel("Volume");
    auto* segments = page->view().addNew<kit::SegmentedControl>(std::vector<std::string>{"Day", "Night"});
    segments->setAccessibilityLabel("Look");
    segments->setSelectedSegmentIndex(0);

    // A picker of two wheels is read wheel by wheel.
    ASSERT_TRUE(screen.adjust("Hours", 1));
    // Both wheels carry the label "Hours"; the adjustment goes to the first.
    EXPECT_THAT(page->picked, ElementsAre(std::pair{1, 0}));
    auto lines = screen.screen();
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                ElementsAre("Hours, 1 hours, 2 of 11, adjustable", "Hours, am, 1 of 2, adjustable"));

    ASSERT_TRUE(screen.adjust("Count", 5));
    EXPECT_EQ(page->stepper->value(), 2);
    EXPECT_EQ(page->stepperChanges, 4) << "no change at the maximum";
    ASSERT_TRUE(screen.adjust("Count", -1));
    EXPECT_TRUE(screen.has("Count"));
    EXPECT_EQ(kit::accessibilityDescription(*screen.element("Count")), "Count, 1.5, adjustable");
    page->stepper->wraps = true;
    // From 1.5 the first step reaches 2 and the second wraps round to 0.
    ASSERT_TRUE(screen.adjust("Count", 2));
    EXPECT_EQ(page->stepper->value(), 0);

    ASSERT_TRUE(screen.adjust("Volume", 3));
    EXPECT_EQ(kit::accessibilityDescription(*slider), "Volume, 30%, adjustable");
    ASSERT_TRUE(screen.adjust("Look", 4));
    // Four steps with two segments stop at the last index, without wrapping.
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}
