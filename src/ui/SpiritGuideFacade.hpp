#pragma once
#include "ui/SpiritGuideInfo.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class View;
class ViewController;
}

namespace tarnix {

class SpiritGuideView;

// A page that answers its guide's buttons. Both calls hand back the info of the panel the
// player acted on.
class SpiritGuideFacadeDelegate {
public:
    virtual ~SpiritGuideFacadeDelegate() = default;
    virtual void spiritGuideActionPressed(const SpiritGuideInfo& info) = 0;
    // The panel has slid out and gone. Pages that act on closing override it.
    virtual void spiritGuideClosed(const SpiritGuideInfo& info);
};

// The Spirit Guide: the game's voice for hints, confirmations, warnings and rewards. It
// slides a parchment panel down over the top of its page with the message, a close button,
// an optional action button and an optional "Learn more" that grows the panel over the
// whole page. The panel takes the screen reader's focus and is modal while it is up.
//
// A page keeps one guide per kind of message, owned through std::shared_ptr (the panel's
// buttons and slides hold it weakly), made with the page as parent.
class SpiritGuideFacade : public std::enable_shared_from_this<SpiritGuideFacade> {
public:
    explicit SpiritGuideFacade(kit::ViewController* parentViewController);
    virtual ~SpiritGuideFacade();                   // takes down a panel still on screen
    SpiritGuideFacade(const SpiritGuideFacade&) = delete;
    SpiritGuideFacade& operator=(const SpiritGuideFacade&) = delete;

    // Shows the panel for this message. While a panel is up nothing changes, so that its
    // buttons keep acting on the message they show.
    void show(SpiritGuideInfo info);

    // What the panel's buttons do; pages never call them.
    void actionButtonPressed();
    void closeSpiritGuideView();
    void moreDetailsButtonPressed();

    SpiritGuideFacadeDelegate* delegate = nullptr;      // not owned; usually the parent page
    std::shared_ptr<SpiritGuideView> spiritGuideView;   // the panel while it is on screen
    double animationTime = 0.25;                        // seconds of every slide
    kit::ViewController* parentViewController = nullptr;   // owns this guide
    std::shared_ptr<const SpiritGuideInfo> spiritGuideInfo;   // the message being shown
    bool isSpiritGuideShown = false;                    // from show until the slide-out starts
    double backgroundHeight = 0;
    bool isMoreDetailsShown = false;

protected:
    // The steps of showing, in order; a guide with a different look overrides them.
    virtual void buildView();
    virtual void setUpCloseButton(bool hasActionButton);
    virtual void setUpActionButton(const std::string& title, const std::optional<std::string>& imageName);
    virtual void styleSummaryTextView();
    virtual void setSummaryText(const std::string& text);
    virtual void setSummaryAttributedText(const kit::AttributedString& text);
    virtual void setUpMoreInfoButton();
    virtual void animateIn();
    virtual void close();
    virtual void expandToFullScreen();
    virtual void setAccessibilityOrder();

private:
    kit::View& pageView() const;
};

}
