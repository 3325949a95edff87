/*
 * Plays single blows of a fight on a bare page and checks the label each one leaves there. Each
 * case builds a fresh ConflictAnimator over the same page, asks for one blow, then inspects the
 * view added last. The screen driver supplies the clock that ends the animation and the spoken
 * output, which has to stay empty.
 */
#include "combat/pages/ConflictAnimator.hpp"

#include "combat/pages/CombatPageTest.hpp"
#include "kit/Accessibility.hpp"
#include "kit/ViewController.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"

namespace tarnix {

class ConflictAnimatorTest : public CombatPageTest {
protected:
    void SetUp() override
    {
        CombatPageTest::SetUp();
        page = std::make_shared<kit::ViewController>();
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
        playerSide = page->view().addNew<kit::View>(kit::Rect::make(10, 300, 100, 20));
        enemySide = page->view().addNew<kit::View>(kit::Rect::make(200, 300, 100, 20));
    }

    // Null when the newest subview is not a CustomLabel. With no damage label on the page the
    // newest is the enemy's plain side view, so the cast gives null.
    CustomLabel* lastLabel() const
    {
        return dynamic_cast<CustomLabel*>(page->view().subviews().back().get());
    }

    std::shared_ptr<kit::ViewController> page;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    // Both side views are borrowed from the page's view, so page has to stay alive while they are
    // used.
    kit::View* playerSide = nullptr;
    kit::View* enemySide = nullptr;
};

TEST_F(ConflictAnimatorTest, eachLabelShowsTheBlowColouredByWhoTookItAndStaysSilent)
{
    const auto green = kit::Color::rgba(0, 200.0 / 255, 0);
    const auto red = kit::Color::systemRed();
    struct Case {
        std::int64_t amount;
        bool isEnemyTarget;
        bool isHealerSteal;
        std::string heard;
        kit::Color colour;
    };
    // A hit is green when the enemy takes it and red when the player does. An amount of 0 turns
    // into a word with the colours swapped, since a dodge by the enemy is bad for the player.
    for (const auto& c : std::vector<Case>{{12, true, false, "-12", green},
                                           {12, false, false, "-12", red},
                                           {0, true, false, "Dodge", red},
                                           {0, false, false, "Block", green},
                                           {0, false, true, "Steal 5", green}}) {
        SCOPED_TRACE(c.heard);
        ConflictAnimator animator(page.get(), playerSide, enemySide);
        animator.animateDamage(c.amount, c.isEnemyTarget, c.isHealerSteal);
        auto* label = lastLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textColor, c.colour);
        const auto shown = label->attributedText() ? label->attributedText()->string() : label->text();
        EXPECT_EQ(kit::spokenText(shown), c.heard);
        // The page says the blow in words; the label is neither announced nor read among the controls.
        EXPECT_TRUE(screen->announcements().empty());
        EXPECT_FALSE(screen->has(c.heard));
        // Two seconds outlast the label. Only the addresses are compared afterwards, so a label
        // that is gone is not read.
        screen->advance(2.0);
        EXPECT_NE(lastLabel(), label);
    }
}

TEST_F(ConflictAnimatorTest, labelsStartByTheSideThatTookTheBlow)
{
    ConflictAnimator animator(page.get(), playerSide, enemySide);
    // The enemy's label starts 25 points right of its side's left edge. The player's starts at
    // 135, which is 25 points past the right edge of a view that runs from 10 to 110.
    EXPECT_EQ(animator.damageLabelPosition(true).x, 200 + 25);
    EXPECT_EQ(animator.damageLabelPosition(false).x, 10 + 125);
    EXPECT_EQ(animator.damageLabelPosition(true).y, 300);
}

}
