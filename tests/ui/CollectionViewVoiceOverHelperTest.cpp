/*
 * Drives the jump from one section header to the next on a real page and checks both where the
 * collection scrolls and which header receives the screen reader's focus. The button passed in
 * carries its own section as tag, and the target is the section after it, wrapping from the last
 * to the first. The scroll shows at once, while focus comes only after the given delay on the
 * driver's clock. Focus is read from the posts the kit records, which pile up during a test, so
 * each expected list includes the earlier jumps.
 */
#include "ui/CollectionViewVoiceOverHelper.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Button.hpp"
#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/Label.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

using testsupport::GameTest;

namespace tarnix {
namespace {

class HeaderView : public kit::CollectionReusableView {
public:
    HeaderView() { jump = addNew<kit::Button>("Next section"); }
    kit::Button* jump = nullptr;
};

// Shelves of twelve 100-point items, three to a line, under 40-point headers; the page
// shows 200 points of them. A header carries its section as tag unless told otherwise.
class ShelvesPage : public kit::ViewController, public kit::CollectionViewDataSource, public kit::CollectionViewDelegate {
public:
    // The section count has to be known before the view loads, because the data source answers
    // from it.
    explicit ShelvesPage(int shelves) : shelves(shelves) {}

    void viewDidLoad() override
    {
        // One section is 440 points high: a 40-point header, then twelve items in four lines of
        // 100 with no space between lines. Section 1 therefore starts at 440 and section 2 at 880.
        auto flow = std::make_shared<kit::CollectionViewFlowLayout>();
        flow->itemSize = {100, 100};
        flow->minimumLineSpacing = 0;
        flow->headerReferenceSize = {0, 40};
        collection = view().addNew<kit::CollectionView>(kit::Rect::make(0, 0, 330, 200), flow);
        // With this inset the resting offset is -10 rather than 0, and a header at y is brought to
        // the top by the offset y - 10.
        collection->contentInset.top = 10;
        collection->registerCell<kit::CollectionViewCell>("Cell");
        collection->registerSupplementaryView(kit::CollectionView::elementKindSectionHeader, "Header",
                                              [] { return std::make_shared<HeaderView>(); });
        collection->dataSource = this;
        collection->delegate = this;
    }

    int numberOfSections(kit::CollectionView&) override { return shelves; }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return 12; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& view, kit::IndexPath indexPath) override
    {
        return view.dequeueReusableCell("Cell", indexPath);
    }
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(kit::CollectionView& view,
                                                                                  const std::string& kind,
                                                                                  kit::IndexPath indexPath) override
    {
        auto header = view.dequeueReusableSupplementaryView(kind, "Header", indexPath);
        // The helper's choice of header to focus depends on this tag, so a header given 99 is
        // scrolled to but not focused.
        header->tag = indexPath.section == mistagged ? 99 : indexPath.section;
        return header;
    }

    int shelves;
    // The section whose header gets a wrong tag; -1 matches no section, so by default each header
    // is tagged correctly.
    int mistagged = -1;
    // Null until viewDidLoad has run, so a test must put the page in a ScreenDriver before using
    // it.
    kit::CollectionView* collection = nullptr;
};

// The header views focused so far, by their tag.
std::vector<std::int64_t> focusedTags()
{
    std::vector<std::int64_t> tags;
    for (const auto& post : kit::Accessibility::posts()) {
        // The post holds its element weakly; a header destroyed since then is left out of the
        // list, so the pages must stay alive while their posts are compared.
        if (auto element = post.element.lock()) tags.push_back(element->tag);
    }
    return tags;
}

}

class CollectionViewVoiceOverHelperTest : public GameTest {};

TEST_F(CollectionViewVoiceOverHelperTest, theLastSectionsHeaderJumpsToTheFirstAndFocusesItAfterTheDelay)
{
    // Without a running screen reader the jump would still scroll but post no focus.
    kit::Accessibility::setVoiceOverRunning(true);
    auto page = std::make_shared<ShelvesPage>(3);
    kit::testing::ScreenDriver screen(page);
    auto& collection = *page->collection;
    const auto lastHeader = collection.layoutAttributesForSupplementaryElement(
        kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 2));
    ASSERT_TRUE(lastHeader);
    // Starts at the last header, y 880, so that the jump back to the top is a visible move.
    collection.setContentOffset({0, lastHeader->frame.origin.y});
    kit::Button button;
    // The last of three sections: the one after 2 wraps round to 0.
    button.tag = 2;

    CollectionViewVoiceOverHelper::jumpToNextSection(button, collection, 2.5);
    EXPECT_EQ(collection.contentOffset().y, -10);     // the first header, under the top inset
    // Stops just short of the 2.5 seconds, to show that focus waits for the whole delay; the next
    // 0.1 completes it.
    screen.advance(2.4);
    EXPECT_TRUE(focusedTags().empty());
    screen.advance(0.1);
    EXPECT_EQ(focusedTags(), std::vector<std::int64_t>{0});

    // From the first to the second.
    button.tag = 0;
    CollectionViewVoiceOverHelper::jumpToNextSection(button, collection, 0.1);
    screen.advance(0.1);
    EXPECT_EQ(collection.contentOffset().y, 440 - 10);
    EXPECT_EQ(focusedTags(), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(CollectionViewVoiceOverHelperTest, aSingleSectionJumpsToItselfAndAWrongTagOrNoScreenReaderFocusesNothing)
{
    kit::Accessibility::setVoiceOverRunning(true);
    auto single = std::make_shared<ShelvesPage>(1);
    kit::testing::ScreenDriver screen(single);
    // The tag stays at its default of 0, which stands for the first section in both pages below.
    kit::Button button;
    // Scrolled away first, so that the offset of -10 proves a jump even though the target is the
    // button's own section.
    single->collection->setContentOffset({0, 300});
    CollectionViewVoiceOverHelper::jumpToNextSection(button, *single->collection, 0.1);
    screen.advance(0.1);
    EXPECT_EQ(single->collection->contentOffset().y, -10);
    EXPECT_EQ(focusedTags(), std::vector<std::int64_t>{0});

    auto mistagged = std::make_shared<ShelvesPage>(2);
    // Has to be set before the driver loads the page, since headers are tagged as they are
    // dequeued.
    mistagged->mistagged = 1;
    kit::testing::ScreenDriver other(mistagged);
    CollectionViewVoiceOverHelper::jumpToNextSection(button, *mistagged->collection, 0.1);
    other.advance(0.1);
    // The only entry is still the one from the single-section page; the header tagged 99 added
    // none.
    EXPECT_EQ(focusedTags(), std::vector<std::int64_t>{0});

    kit::Accessibility::setVoiceOverRunning(false);
    // Section 1 of two wraps to section 0, whose header is tagged correctly, so the missing focus
    // below comes from the screen reader being off and not from the tag.
    button.tag = 1;
    CollectionViewVoiceOverHelper::jumpToNextSection(button, *mistagged->collection, 0.1);
    other.advance(0.1);
    EXPECT_EQ(mistagged->collection->contentOffset().y, -10);
    EXPECT_EQ(focusedTags(), std::vector<std::int64_t>{0});
}

}
