/*
 * Congratulates the player with a story chosen from where they stand. The kingdom is read when the
 * page is constructed and the square's land when the view loads; together they select the title,
 * text and button caption. A custom root view forwards its layout passes to the page, which uses
 * the first one after the text exists to scroll it to the start.
 */
#include "quests/pages/VazuzaravInfoViewController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Window.hpp"
#include "quests/StoryConfig.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/StoryTextView.hpp"
#include "world/PlayerLocation.hpp"

#include <functional>
#include <memory>

namespace tarnix {
namespace {

// The page's own view, which tells the page when it has been laid out.
class LayoutReportingView final : public kit::View {
public:
    using kit::View::View;
    std::function<void()> onLayout;

protected:
    void layoutSubviews() override
    {
        if (onLayout) onLayout();
    }
};

constexpr double vazuzaravMargin = 20;
constexpr double vazuzaravButtonHeight = 50;

}

VazuzaravInfoViewController::VazuzaravInfoViewController()
    : currentThrone(Player::shared().location->currentThrone())
{
}

// Land is tested before kingdom, so atlantis gives the shark story even when the throne is c.
// Thrones without a case of their own get the castle revisited text. Each praise ends in a space
// because the name follows directly: "Good work " and "Ann" make "Good work Ann!".
VazuzaravInfoViewController::PageStory VazuzaravInfoViewController::pageStory(MapEnvironType environ, ThroneType throne,
                                                                              const std::string& playerName)
{
    const auto titled = [&](const char* praise) { return praise + playerName + "!"; };
    if (environ == MapEnvironType::atlantis)
        return {titled("Utterly amazing "), StoryConfig::demonSharkKilledText(playerName), "OK"};
    if (environ == MapEnvironType::dragonHive)
        return {titled("Truly outstanding "), StoryConfig::dragonEliteKilledText(playerName), "OK"};
    switch (throne) {
    case ThroneType::c: return {titled("Good work "), StoryConfig::demonKilledText(playerName), "Ready for more!"};
    case ThroneType::d: return {titled("You did it "), StoryConfig::snowQueenKilledText(playerName), "OK"};
    case ThroneType::e: return {titled("Incredible "), StoryConfig::sandLordKilledText(playerName), "OK"};
    case ThroneType::i: return {titled("Great work "), StoryConfig::argusKilledText(playerName), "OK"};
    default: return {titled("Amazing work "), StoryConfig::castleRevisitedText(playerName), "OK"};
    }
}

void VazuzaravInfoViewController::loadView()
{
    auto root = std::make_shared<LayoutReportingView>(kit::mainScreenBounds());
    // The callback and the layout request must be in place before the view is moved into setView,
    // since root is empty afterwards.
    root->onLayout = [this] { viewDidLayoutSubviews(); };
    root->setNeedsLayout();   // as every new view is laid out once it is shown
    setView(std::move(root));
}

void VazuzaravInfoViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    const auto bounds = view().bounds();
    // Added in reading order: the story, then the button.
    mainTextView = view().addNew<StoryTextView>(kit::Rect::make(vazuzaravMargin, vazuzaravMargin, bounds.width() - 2 * vazuzaravMargin,
                                                                bounds.height() - 3 * vazuzaravMargin - vazuzaravButtonHeight));
    // On a page 480 high the text covers 20 to 390 and the button 410 to 460, which leaves a
    // margin of 20 around both.
    progressButton = view().addNew<CustomButton>(
        kit::Rect::make(vazuzaravMargin, bounds.height() - vazuzaravMargin - vazuzaravButtonHeight, bounds.width() - 2 * vazuzaravMargin, vazuzaravButtonHeight));
    progressButton->onTap = [this] { progressButtonPressed(); };

    const auto& player = Player::shared();
    const auto square = player.location->currentMapEnviron();
    // Without a square the land counts as none, which matches neither hidden land, so the kingdom
    // decides.
    const auto story = pageStory(square ? square->mapEnvironType : MapEnvironType::none, currentThrone,
                                 player.customisation->playerName);
    setTitle(story.title);
    mainTextView->setStory(story.text);
    progressButton->configure(true, std::string("smallGood"), story.buttonTitle, false);
    mainTextView->textColor = ColorConfig::black();
}

void VazuzaravInfoViewController::viewDidAppear(bool)
{
    mainTextView->flashScrollIndicators();
}

void VazuzaravInfoViewController::viewDidLayoutSubviews()
{
    // A layout pass before viewDidLoad has no text view yet and must not use up the single reset.
    // Passes after the reset are ignored, so a later layout does not throw the reader back to the
    // top.
    if (isPageSetup || !mainTextView) return;
    mainTextView->setContentOffset(kit::Point{0, 0}, false);
    isPageSetup = true;
}

void VazuzaravInfoViewController::progressButtonPressed()
{
    // Without a navigation stack the button does nothing.
    if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
}

}
