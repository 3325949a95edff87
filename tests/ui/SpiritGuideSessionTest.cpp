// A player at the terminal meets a hint from the Spirit Guide, reads more and closes it.
#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/term/FrontEnd.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <gmock/gmock.h>

#include <sstream>

using testing::ElementsAre;
using testsupport::GameTest;

namespace tarnix {
namespace {

// A forest page whose "Hint" asks the guide; once the guide has gone, the page puts the
// focus back on its status line, as the game's pages do after a message.
class ForestPage : public kit::ViewController, public SpiritGuideFacadeDelegate {
public:
    void viewDidLoad() override
    {
        setTitle("Forest");
        status = view().addNew<kit::Label>("Stamina: 40");
        view().addNew<kit::Button>("Hint")->onTap = [this] {
            SpiritGuideInfo info;
            info.summaryText = "Gather wood before nightfall.";
            info.moreInfoText = "Wood comes from forest squares. Each gathering takes stamina.";
            spiritGuideHint->show(info);
        };
        spiritGuideHint = std::make_shared<SpiritGuideFacade>(this);
        spiritGuideHint->delegate = this;
    }

    void spiritGuideActionPressed(const SpiritGuideInfo&) override {}
    void spiritGuideClosed(const SpiritGuideInfo&) override { AccessibilityFacade::focus(status, 0.1); }

    kit::Label* status = nullptr;
    std::shared_ptr<SpiritGuideFacade> spiritGuideHint;
};

std::vector<std::string> linesOf(std::ostringstream& output)
{
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    output.str("");
    return lines;
}

}

class SpiritGuideSessionTest : public GameTest {};

TEST_F(SpiritGuideSessionTest, aHintAtTheTerminalIsReadOpenedAndClosed)
{
    kit::Accessibility::setVoiceOverRunning(true);
    kit::setAnimationsEnabled(false);       // as the terminal game runs on virtual time
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(std::make_shared<ForestPage>()));
    std::istringstream input;
    std::ostringstream output;
    kit::term::FrontEnd front(input, output, {});
    front.start();
    EXPECT_THAT(linesOf(output), ElementsAre("Forest page.", "Stamina: 40", "1. Hint"));

    // The panel is read from its top, the message first; its controls take numbers the page
    // beneath does not use.
    front.handleLine("1");
    EXPECT_THAT(linesOf(output), ElementsAre("Spirit Guide appears saying: Gather wood before nightfall.",
                                             "2. Learn more", "3. Close Spirit Guide"));
    front.handleLine("1");
    EXPECT_THAT(linesOf(output), ElementsAre("Item 1 is under the Spirit Guide. Close the Spirit Guide first: 3."));
    front.handleLine("2");
    EXPECT_THAT(linesOf(output), ElementsAre("Gone: 2. Learn more",
                                             "New: Wood comes from forest squares. Each gathering takes stamina."));
    // Closed, the page is back, named with the status line the page put the focus on.
    front.handleLine("3");
    EXPECT_THAT(linesOf(output), ElementsAre("Forest page.", "Stamina: 40", "r reads the whole page."));
}

}
