/*
 * Builds a message panel above the page's top edge, slides it in, and on a button press slides it
 * out and tells the delegate. show stores the message and runs the overridable steps; the buttons
 * lead to the three public actions, two of which end in close. isSpiritGuideShown drops when the
 * slide-out starts, while spiritGuideView stays until it ends, so a new message can come up while
 * the old panel is still leaving. Slides and buttons therefore remember which panel they belong
 * to.
 */
#include "ui/SpiritGuideFacade.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/FatalStop.hpp"
#include "kit/Log.hpp"
#include "kit/ViewController.hpp"
#include "kit/WeakRef.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SpiritGuideView.hpp"
#include "ui/VibrationFacade.hpp"

#include <cassert>

namespace tarnix {
namespace {

constexpr double panelHeight = 220;
constexpr double moreInfoExtraHeight = 50;
constexpr const char* spokenSummaryPrefix = "Spirit Guide appears saying: ";

// Wires a button of one panel: it acts only while that panel is the one up, so a panel
// sliding out cannot be pressed a second time.
void wire(CustomButton& button, SpiritGuideFacade& guide, const SpiritGuideView* panel,
          void (SpiritGuideFacade::*action)())
{
    // The panel pointer is only compared, never followed, so it may outlive its panel. The
    // comparison matters once a newer panel is up: isSpiritGuideShown is true again then and would
    // let a press on the old panel through.
    button.onTap = [weak = kit::weakRef(&guide), panel, action] {
        auto self = weak.lock();
        if (self && self->spiritGuideView.get() == panel) ((*self).*action)();
    };
}

}

void SpiritGuideFacadeDelegate::spiritGuideClosed(const SpiritGuideInfo&)
{
    kit::Console::print("optional delegate called");
}

SpiritGuideFacade::SpiritGuideFacade(kit::ViewController* parentViewController)
    : parentViewController(parentViewController)
{
}

SpiritGuideFacade::~SpiritGuideFacade()
{
    // A modal panel left behind with dead buttons would lock the page.
    if (spiritGuideView) spiritGuideView->removeFromSuperview();
}

void SpiritGuideFacade::show(SpiritGuideInfo info)
{
    if (isSpiritGuideShown) return;
    isSpiritGuideShown = true;
    isMoreDetailsShown = false;
    // Reset for each message because buildView adds to it; otherwise messages with more info would
    // grow the panel from 270 to 320 and on.
    backgroundHeight = panelHeight;
    // Held as a shared constant, so that a slide-out still running keeps its own message when this
    // one replaces it.
    spiritGuideInfo = std::make_shared<const SpiritGuideInfo>(std::move(info));

    buildView();
    animateIn();
    VibrationFacade().impactOnce(kit::ImpactStyle::heavy);
    if (spiritGuideView) {
        if (kit::Accessibility::isVoiceOverRunning())
            kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, spiritGuideView->summaryTextView);
        spiritGuideView->accessibilityViewIsModal = true;
        // A screen reader's way out closes the guide, as its close button does.
        spiritGuideView->setAccessibilityLabel("Spirit Guide");
        // Held weakly because the guide owns the panel: a strong hold here would keep both alive
        // in a circle.
        spiritGuideView->onAccessibilityEscape = [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->closeSpiritGuideView();
        };
    }
    setAccessibilityOrder();
}

// Gives the page that panels are added to and measured against; a guide made with a null parent
// stops the program here.
kit::View& SpiritGuideFacade::pageView() const
{
    if (!parentViewController) kit::fatalStop("SpiritGuideFacade", "The guide has no page to appear on");
    return parentViewController->view();
}

void SpiritGuideFacade::buildView()
{
    // Without a shared owner, shared_from_this would throw in actionButtonPressed, and the weak
    // hold taken in close would be empty, so the slide-out would never clear spiritGuideView or
    // reach the delegate.
    assert(!weak_from_this().expired() && "a guide is owned through std::shared_ptr");
    const auto& info = *spiritGuideInfo;
    if (info.moreInfoText) backgroundHeight += moreInfoExtraHeight;

    kit::View& page = pageView();
    const double pageWidth = page.bounds().size.width;
    // Starts just out of sight: a panel with more info is 220 + 50 = 270 high and sits at -270,
    // its lower edge on the page's top.
    spiritGuideView = std::make_shared<SpiritGuideView>(kit::Rect::make(0, -backgroundHeight, pageWidth, backgroundHeight));
    page.addSubview(spiritGuideView);
    auto& panel = *spiritGuideView;

    panel.backgroundImageView->loadImage("parchment_background", kit::ContentMode::scaleToFill);
    panel.layer.shadowOpacity = 0.75;
    panel.layer.shadowOffset = kit::Size{2, 2};
    panel.layer.masksToBounds = false;
    panel.avatarImageView->loadImage("spiritGuideNoHood", kit::ContentMode::scaleAspectFit);

    panel.summaryTextView->isEditable = false;
    std::string spokenSummary;
    if (info.summaryText) {
        styleSummaryTextView();
        setSummaryText(*info.summaryText);
        spokenSummary = *info.summaryText;
    }
    // When a message has both kinds of text, this one wins, on screen and in what is spoken,
    // because it is applied second.
    if (info.summaryAttrString) {
        styleSummaryTextView();
        setSummaryAttributedText(*info.summaryAttrString);
        spokenSummary = info.summaryAttrString->string();
    }
    panel.summaryTextView->setIsAccessibilityElement(true);
    panel.summaryTextView->setAccessibilityValue(spokenSummaryPrefix + spokenSummary);

    setUpCloseButton(info.actionButtonTitle.has_value());
    if (info.actionButtonTitle) {
        setUpActionButton(*info.actionButtonTitle, info.actionButtonImageName);
        panel.actionButtonWidthConstraint = 0.6 * pageWidth;
        panel.actionButton->hidden = false;
    } else {
        // A hidden action button gives up its width and its separator as well, leaving no room
        // reserved beside the close button.
        panel.actionButtonWidthConstraint = 0;
        panel.closeActionButtonsSeparatorConstraint = 0;
        panel.actionButton->hidden = true;
    }
    if (info.moreInfoText) {
        setUpMoreInfoButton();
    } else {
        panel.moreInfoButtonHeightConstraint = 0;
        panel.buttonsVerticalSeparatorConstraint = 0;
        panel.moreInfoButton->hidden = true;
    }

    // The long text is filled in now but stays hidden at zero height until
    // moreDetailsButtonPressed reveals it.
    auto& detail = *panel.detailedTextView;
    detail.isEditable = false;
    detail.setText(info.moreInfoText.value_or(""));
    detail.backgroundColor = kit::Color::clear();
    detail.hidden = true;
    panel.detailedTextViewHeightConstraint = 0;
    detail.setIsAccessibilityElement(true);
}

void SpiritGuideFacade::styleSummaryTextView()
{
    auto& summary = *spiritGuideView->summaryTextView;
    summary.isEditable = false;
    summary.backgroundColor = kit::Color::clear();
    summary.font = FontConfig::boldFont();
}

void SpiritGuideFacade::setSummaryText(const std::string& text)
{
    auto& summary = *spiritGuideView->summaryTextView;
    // The other kind of text is emptied first and the wanted one set last, so that clearing cannot
    // undo it; setSummaryAttributedText keeps the same order.
    summary.setAttributedText(std::nullopt);
    summary.setText(text);
}

void SpiritGuideFacade::setSummaryAttributedText(const kit::AttributedString& text)
{
    auto& summary = *spiritGuideView->summaryTextView;
    summary.setText("");
    summary.setAttributedText(text);
}

void SpiritGuideFacade::setUpCloseButton(bool hasActionButton)
{
    const auto& info = *spiritGuideInfo;
    auto& button = *spiritGuideView->closeButton;
    const std::string title = info.closeButtonNonDefaultTitle.value_or("Close");
    std::optional<std::string> image = info.closeButtonNonDefaultImageName;
    // The stock image goes only with the stock title. A button titled "Fight!" without an image of
    // its own gets none, and its title is also what a screen reader speaks.
    if (!image && !info.closeButtonNonDefaultTitle) image = "smallGood";
    // The first argument is true only when the close button is the panel's sole button; the other
    // two buttons pass true regardless.
    button.configure(!hasActionButton && !info.moreInfoText, image, title, false);
    wire(button, *this, spiritGuideView.get(), &SpiritGuideFacade::closeSpiritGuideView);
    button.setAccessibilityLabel(info.closeButtonNonDefaultTitle.value_or("Close Spirit Guide"));
}

void SpiritGuideFacade::setUpActionButton(const std::string& title, const std::optional<std::string>& imageName)
{
    auto& button = *spiritGuideView->actionButton;
    button.configure(true, imageName, title, false);
    wire(button, *this, spiritGuideView.get(), &SpiritGuideFacade::actionButtonPressed);
}

void SpiritGuideFacade::setUpMoreInfoButton()
{
    auto& button = *spiritGuideView->moreInfoButton;
    wire(button, *this, spiritGuideView.get(), &SpiritGuideFacade::moreDetailsButtonPressed);
    button.configure(true, "directionArrow", "Learn more", false);
    button.hidden = false;
}

void SpiritGuideFacade::animateIn()
{
    auto panel = spiritGuideView;
    const kit::Size size = panel->frame().size;
    // Only the position changes, from above the page to its top; the size stays as built. The
    // completion holds the panel weakly, so it does not keep alive one that has gone meanwhile.
    kit::animate(animationTime, 0, kit::AnimationCurve::linear,
                 [&] { panel->setFrame(kit::Rect{{0, 0}, size}); },
                 [weak = std::weak_ptr<SpiritGuideView>(panel)](bool) {
                     if (auto shown = weak.lock()) shown->summaryTextView->flashScrollIndicators();
                 });
}

void SpiritGuideFacade::actionButtonPressed()
{
    // During the slide-out the panel is still this guide's own, so wire lets a second press
    // through and this flag is what stops it.
    if (!isSpiritGuideShown || !spiritGuideView) return;
    // The delegate may let this guide go; it must see the slide-out through.
    auto keepAlive = shared_from_this();
    // Called while the panel still counts as shown, so a show on this same guide from inside the
    // call is ignored. A follow-up message can be shown from spiritGuideClosed.
    if (delegate) delegate->spiritGuideActionPressed(*spiritGuideInfo);
    close();
}

void SpiritGuideFacade::closeSpiritGuideView()
{
    if (!isSpiritGuideShown || !spiritGuideView) return;
    // A plain close is heard at once: a screen reader reads the page beneath while the panel
    // slides out. A close button named for where it leads ("Fight!") waits for that page.
    if (!spiritGuideInfo->closeButtonNonDefaultTitle) {
        spiritGuideView->accessibilityViewIsModal = false;
        spiritGuideView->accessibilityElementsHidden = true;
    }
    close();
}

void SpiritGuideFacade::close()
{
    // Cleared before the slide begins, so that further presses are ignored and show accepts the
    // next message at once.
    isSpiritGuideShown = false;
    const kit::Rect page = pageView().bounds();
    auto panel = spiritGuideView;
    // An expanded panel covers the page and must travel its full height: on a page 800 high it
    // goes to -800, where a plain one goes to -220 or -270.
    const kit::Rect target = isMoreDetailsShown
                                 ? kit::Rect::make(0, -page.size.height, page.size.width, page.size.height)
                                 : kit::Rect::make(0, -backgroundHeight, page.size.width, panel->frame().size.height);
    // The slide-out ends this panel and reports this message, even when another panel of
    // the same guide has come up meanwhile.
    kit::animate(animationTime, 0, kit::AnimationCurve::linear, [&] { panel->setFrame(target); },
                 [weak = weak_from_this(), panel, info = spiritGuideInfo](bool) {
                     // The panel is held strongly, so it is taken off the page even if the guide
                     // has gone; only the delegate call is then dropped.
                     panel->removeFromSuperview();
                     auto self = weak.lock();
                     if (!self) return;
                     // A newer panel must stay, so the pointer is cleared only if it still names
                     // this one. That happens before the delegate hears of the closing and perhaps
                     // shows the next message.
                     if (self->spiritGuideView == panel) self->spiritGuideView.reset();
                     if (self->delegate) self->delegate->spiritGuideClosed(*info);
                 });
}

void SpiritGuideFacade::moreDetailsButtonPressed()
{
    if (!isSpiritGuideShown || !spiritGuideView || isMoreDetailsShown) return;
    // Set before the reading order is rebuilt, which reads it to include the long text, and later
    // read by close to choose its target. It stays set until the next show.
    isMoreDetailsShown = true;
    setAccessibilityOrder();
    auto& panel = *spiritGuideView;
    panel.detailedTextView->hidden = false;
    panel.moreInfoButton->hidden = true;
    panel.moreInfoButtonHeightConstraint = 0;
    expandToFullScreen();
}

void SpiritGuideFacade::expandToFullScreen()
{
    auto panel = spiritGuideView;
    const kit::Rect page = pageView().bounds();
    kit::animate(animationTime, 0, kit::AnimationCurve::linear,
                 [&] {
                     panel->setFrame(kit::Rect::make(0, 0, page.size.width, page.size.height));
                     // Puts the long text back at its beginning as the panel grows.
                     panel->detailedTextView->setContentOffset(kit::Point{0, 0}, true);
                 },
                 [weak = std::weak_ptr<SpiritGuideView>(panel)](bool) {
                     if (auto shown = weak.lock()) shown->detailedTextView->flashScrollIndicators();
                 });
}

void SpiritGuideFacade::setAccessibilityOrder()
{
    if (!spiritGuideView) return;
    auto& panel = *spiritGuideView;
    // The close button comes last, after the long text when that is open. Hidden buttons stay in
    // the list. show and moreDetailsButtonPressed both call this, since opening the details
    // changes the order.
    std::vector<kit::View*> order{panel.summaryTextView, panel.moreInfoButton, panel.actionButton};
    if (isMoreDetailsShown) order.push_back(panel.detailedTextView);
    order.push_back(panel.closeButton);
    panel.setAccessibilityElements(order);
}

}
