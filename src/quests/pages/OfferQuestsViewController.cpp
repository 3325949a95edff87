/*
 * Offers the player one quest and makes it active once they confirm. Each showing first settles
 * which quest is on offer, then draws it. Daily offers are generated afresh, while regular ones
 * are looked up by type in the player's remembered offers and stored there when new. Accepting
 * passes through a confirmation question whose answer comes back to this page as a delegate call;
 * accepting and closing both return to the root of the navigation stack.
 */
#include "quests/pages/OfferQuestsViewController.hpp"

#include "core/CooldownKeys.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/QuestGenerator.hpp"
#include "state/Player.hpp"
#include "state/TimeFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <utility>

namespace tarnix {
namespace {

constexpr double offerMargin = 20;
constexpr double imageSize = 60;
constexpr double offerButtonHeight = 50;

}

// The category is set while the page is being created, before viewWillAppear uses it to choose the
// offer.
void PagePresenter::showQuests(QuestCategory category)
{
    push([category] {
        auto scene = kit::Storyboard(OfferQuestsViewController::storyboardName)
                         .instantiate(OfferQuestsViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        if (auto page = std::dynamic_pointer_cast<OfferQuestsViewController>(scene)) page->category = category;
        return scene;
    });
}

// Starting with a real quest keeps displayedQuest from being null, which matters because makeOffer
// can return without choosing one and viewWillAppear dereferences it straight afterwards.
OfferQuestsViewController::OfferQuestsViewController()
    : displayedQuest(std::make_shared<KillQuest>(QuestCategory::regular))
{
}

OfferQuestsViewController::~OfferQuestsViewController() = default;

void OfferQuestsViewController::viewDidLoad()
{
    const auto bounds = view().bounds();
    const double width = bounds.width() - 2 * offerMargin;
    // Added in reading order: the heading, the quest, then the two buttons.
    headingImageView = view().addNew<CustomImageView>(kit::Rect::make(offerMargin, offerMargin, imageSize, imageSize));
    // The label fills the space between the pictures. On a page 320 wide, width is 280, so the
    // label runs from 80 to 240, where the right picture begins.
    headingLabel = view().addNew<CustomLabel>(
        kit::Rect::make(offerMargin + imageSize, offerMargin, width - 2 * imageSize, imageSize));
    headingLabel->numberOfLines = 0;
    headingLabel->textAlignment = kit::TextAlignment::center;
    headingRightImageView = view().addNew<CustomImageView>(
        kit::Rect::make(bounds.width() - offerMargin - imageSize, offerMargin, imageSize, imageSize));
    const double detailsTop = 2 * offerMargin + imageSize;
    // On a page 480 high the details start at 100 and are 480 - 100 - 100 - 60 = 220 high, ending
    // at 320. The buttons then start at 340 and 410, leaving gaps of 20. The maximum keeps the
    // text at least 60 high on a very low page.
    detailsTextView = view().addNew<CustomTextView>(kit::Rect::make(
        offerMargin, detailsTop, width, std::max(imageSize, bounds.height() - detailsTop - 2 * offerButtonHeight - 3 * offerMargin)));
    detailsTextView->isEditable = false;
    acceptButton = view().addNew<CustomButton>(
        kit::Rect::make(offerMargin, bounds.height() - 2 * (offerButtonHeight + offerMargin), width, offerButtonHeight));
    closeQuestButton = view().addNew<CustomButton>(
        kit::Rect::make(offerMargin, bounds.height() - offerButtonHeight - offerMargin, width, offerButtonHeight));
    acceptButton->onTap = [this] { acceptQuestButtonPressed(); };
    closeQuestButton->onTap = [this] { closeQuestButtonPressed(); };

    // Once: the parchment would pile up if each showing added its own.
    BackgroundImage::addBackgroundImage(*this);
    spiritGuideConfirmQuest = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideConfirmQuest->animationTime = 0.25;
}

void OfferQuestsViewController::viewWillAppear(bool /*animated*/)
{
    // The order matters: makeOffer may replace displayedQuest, and showQuest draws whatever it
    // finds there.
    makeOffer();
    showQuest(*displayedQuest);
}

void OfferQuestsViewController::makeOffer()
{
    auto& quests = *Player::shared().quests;
    if (category == QuestCategory::daily) {
        // A daily quest is not put among the remembered offers, so coming back to the page cannot
        // bring the same one up again.
        displayedQuest = QuestGenerator::makeQuest(QuestGenerator::randomQuestType(), QuestCategory::daily);
        // Showing the offer starts the next wait, taken or not.
        TimeFacade::stampCooldown(questLastAcceptedDateTimeKey, questLastAcceptedSecsPlayedKey);
        return;
    }

    const auto& location = *Player::shared().location;
    const auto square = location.currentMapEnviron();
    // Stands when the player's square is unknown or is not a castle.
    auto type = QuestType::kill;
    if (square && square->mapEnvironType == MapEnvironType::castle) {
        const auto castleType = QuestGenerator::castleQuestType(location.currentThrone());
        // The first realm's castles make no offer; the page keeps the quest it was made with.
        if (!castleType) return;
        type = *castleType;
    }
    // The match is by type alone, so two castles whose kingdoms give the same type share one
    // remembered quest. Null entries are skipped before their type is read.
    const auto remembered = std::find_if(quests.lastOfferedQuests.begin(), quests.lastOfferedQuests.end(),
                                         [type](const auto& quest) { return quest && quest->type == type; });
    if (remembered != quests.lastOfferedQuests.end()) {
        displayedQuest = *remembered;
        return;
    }
    displayedQuest = QuestGenerator::makeQuest(type, QuestCategory::regular);
    quests.removeOfferedQuests(type);
    // The list and the page share one quest object, so the next visit finds this very quest
    // instead of generating another.
    quests.lastOfferedQuests.push_back(displayedQuest);
}

std::string OfferQuestsViewController::levelImageName(std::int64_t level)
{
    // Level 2 gives "questLevel2"; levels 0 and 4 fall through to the other name.
    if (level >= 1 && level <= 3) return "questLevel" + std::to_string(level);
    return "KJD Error 165 - Quest level unknown";
}

void OfferQuestsViewController::showQuest(const Quest& quest)
{
    setTitle("Quest");
    headingLabel->font = FontConfig::largeBoldFont();
    headingLabel->setAttributedText(quest.headerText());
    const auto levelImage = levelImageName(quest.level);
    headingImageView->loadImage(levelImage, kit::ContentMode::scaleAspectFit);
    headingRightImageView->loadImage(levelImage, kit::ContentMode::scaleAspectFit);

    // The description comes first, then a blank line, then the progress. The spoken value below is
    // taken from the joined text, so it must be set after both appends.
    auto details = quest.descriptionText();
    details.append(kit::AttributedString("\n\n"));
    details.append(quest.progressText());
    detailsTextView->textAlignment = kit::TextAlignment::center;
    detailsTextView->setAttributedText(details);
    detailsTextView->setIsAccessibilityElement(true);
    detailsTextView->setAccessibilityValue(kit::spokenText(details.string()));

    acceptButton->configure(true, levelImage, "Accept Quest", false);
    closeQuestButton->configure(false, std::string("smallClose"), "Close", false);
}

void OfferQuestsViewController::askToAccept()
{
    SpiritGuideInfo info;
    info.summaryText =
        "Are you sure you want to accept the Quest: '" + kit::spokenText(displayedQuest->headerText().string()) + "'?";
    info.actionButtonTitle = "Accept Quest?";
    info.actionButtonImageName = "questLevel1";
    info.closeButtonNonDefaultImageName = "smallClose";
    // The delegate is set before the question is shown, so the answer reaches
    // spiritGuideActionPressed. Until then the quest is not active.
    spiritGuideConfirmQuest->delegate = this;
    spiritGuideConfirmQuest->show(std::move(info));
}

void OfferQuestsViewController::acceptQuestButtonPressed()
{
    askToAccept();
}

void OfferQuestsViewController::closeQuestButtonPressed()
{
    // Declining removes nothing from the remembered offers, so a castle makes the same offer next
    // time.
    if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
}

void OfferQuestsViewController::spiritGuideActionPressed(const SpiritGuideInfo& /*info*/)
{
    // The quest is handed over before the pop, which may release this page and its hold on the
    // quest.
    Player::shared().quests->addActiveQuest(displayedQuest);
    if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
}

}
