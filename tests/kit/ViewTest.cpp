/*
 * Checks the kit's view tree, geometry, attributed text, named resources, stack views and weak
 * references directly, without a screen or front end. The tests build trees of shared views and
 * keep raw pointers into them, so each raw pointer is good just as long as some parent or local
 * shared pointer still owns the view. The resource test alone runs on the GameTest fixture,
 * because it registers names in the shared resource table.
 */
#include "kit/Accessibility.hpp"
#include "kit/AttributedString.hpp"
#include "kit/Button.hpp"
#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/Resources.hpp"
#include "kit/StackView.hpp"
#include "kit/View.hpp"
#include "kit/WeakRef.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// Lists the direct children's tags from back to front: the last tag belongs to the view drawn on
// top. Deeper descendants are left out.
std::vector<std::int64_t> tagsOf(const kit::View& view)
{
    std::vector<std::int64_t> tags;
    for (const auto& child : view.subviews()) tags.push_back(child->tag);
    return tags;
}

}

TEST(View, orderOfSubviewsAndTagLookUp)
{
    auto root = std::make_shared<kit::View>();
    std::vector<kit::View*> made;
    for (std::int64_t tag : {1, 2, 3}) {
        made.push_back(root->addNew<kit::View>());
        made.back()->tag = tag;
    }
    // This tag needs more than 32 bits and sits one level below the root's children, so finding it
    // proves both the width of the tag and a search through the whole tree.
    made[1]->addNew<kit::View>()->tag = std::int64_t{1} << 40;

    root->bringSubviewToFront(made[0]);
    EXPECT_THAT(tagsOf(*root), ElementsAre(2, 3, 1));
    root->sendSubviewToBack(made[2]);
    EXPECT_THAT(tagsOf(*root), ElementsAre(3, 2, 1));
    EXPECT_EQ(root->viewWithTag(std::int64_t{1} << 40)->superview(), made[1]);
    EXPECT_EQ(root->viewWithTag(99), nullptr);

    // Adding a view elsewhere moves it.
    made[1]->addSubview(made[2]->shared_from_this());
    EXPECT_THAT(tagsOf(*root), ElementsAre(2, 1));
    // Taking out the middle view takes its subtree along, so tag 3, moved under it just before,
    // can no longer be reached from the root.
    made[1]->removeFromSuperview();
    EXPECT_EQ(root->viewWithTag(3), nullptr);
}

TEST(View, geometryKeepsFrameBoundsAndCentreTogether)
{
    kit::View view(kit::Rect::make(10, 20, 100, 50));
    // The centre is the origin plus half the size: 10 + 100/2 = 60 and 20 + 50/2 = 45.
    EXPECT_EQ(view.center(), (kit::Point{60, 45}));
    view.setCenter({0, 0});
    EXPECT_EQ(view.frame(), kit::Rect::make(-50, -25, 100, 50));
    // A new bounds size keeps the centre, here (0, 0), so the origin becomes 0 - 10/2 = -5 on both
    // axes.
    view.setBounds(kit::Rect::make(0, 0, 10, 10));
    EXPECT_EQ(view.frame(), kit::Rect::make(-5, -5, 10, 10));
    EXPECT_TRUE(view.frame().contains({-5, -5}));
    // The left and top edges belong to a rectangle, the right and bottom ones do not. Rectangles
    // that merely touch at a corner therefore do not intersect.
    EXPECT_FALSE(view.frame().contains({5, 0}));
    EXPECT_FALSE(view.frame().intersects(kit::Rect::make(5, 5, 1, 1)));
}

TEST(View, attributedTextReadsImagesAsObjectReplacement)
{
    kit::TextAttributes red{kit::Font{"Papyrus", 14}, kit::Color::red(), std::nullopt};
    auto text = kit::AttributedString("You found ", red) + kit::AttributedString::image("gem", kit::Rect::make(0, -2, 16, 16)) +
                kit::AttributedString(" 3 gems", red);
    // The three bytes are U+FFFC in UTF-8, which stands in the plain string where the image is.
    EXPECT_EQ(text.string(), "You found \xEF\xBF\xBC 3 gems");
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].attachment->imageName, "gem");
    // Same-looking neighbours join, so a text built in pieces equals one built whole.
    EXPECT_EQ(kit::AttributedString("a", red) + kit::AttributedString("b", red), kit::AttributedString("ab", red));

    kit::Label label("plain");
    label.setAttributedText(text);
    EXPECT_EQ(label.text(), text.string());
    // The spoken form drops the image and leaves one space where the text had a space on either
    // side of it.
    EXPECT_EQ(kit::accessibilityDescription(label), "You found 3 gems");
    label.setText("again");
    EXPECT_FALSE(label.attributedText().has_value());
}

class ResourcesTest : public GameTest {};

TEST_F(ResourcesTest, resourceNamesAreNamesNotPaths)
{
    auto& resources = kit::Resources::shared();
    for (const std::string bad : {"", "../save", "a/b", "..", "x\\y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(resources.add(bad));
        EXPECT_FALSE(resources.contains(bad));
    }
    EXPECT_TRUE(resources.add("parchment.jpg"));
    EXPECT_TRUE(resources.add("smallGood"));

    kit::ImageView image;
    // A name without its extension finds the registered file, and imageName() then gives the full
    // name.
    EXPECT_TRUE(image.setImageNamed("parchment"));
    EXPECT_EQ(image.imageName(), "parchment.jpg");
    EXPECT_TRUE(image.setImageNamed("smallGood"));
    EXPECT_EQ(image.imageName(), "smallGood");
    // A failed look-up clears the image set before instead of keeping it.
    EXPECT_FALSE(image.setImageNamed("missing"));
    EXPECT_FALSE(image.imageName().has_value());
}

TEST(View, stackViewArrangesInOrderAndWeakRefsLetGo)
{
    auto stack = std::make_shared<kit::StackView>();
    auto first = std::make_shared<kit::Label>("one");
    auto* firstRaw = first.get();
    stack->addArrangedSubview(first);
    stack->addArrangedSubview(std::make_shared<kit::Label>("two"));
    // Leaving the arrangement does not leave the tree: one view stays arranged while both stay
    // subviews.
    stack->removeArrangedSubview(firstRaw);
    EXPECT_EQ(stack->arrangedSubviews().size(), 1u);
    EXPECT_EQ(stack->subviews().size(), 2u);

    auto weak = kit::weakRef(firstRaw);
    EXPECT_EQ(weak.lock().get(), firstRaw);
    // With this reference gone the stack is the last owner, so removing the view destroys it and
    // firstRaw must not be used afterwards.
    first.reset();
    firstRaw->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
    // A view that no shared pointer owns cannot be locked, so its weak reference is expired from
    // the start.
    kit::Label unowned;
    EXPECT_TRUE(kit::weakRef(&unowned).expired());
}
