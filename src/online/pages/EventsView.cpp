/*
 * Draws a strip that counts down to an event's start or end and folds to zero height when there is
 * nothing to show. refresh reads the calendar, notes the event's status and type, then either
 * hides the strip or sets up its labels, colours, timer and spoken prefix and runs a first tick.
 * The repeating timer calls tick, which subtracts seconds locally, rereads the calendar at certain
 * points and calls refresh when the status or type differs from the noted one. Because the two
 * call each other, the noted values must be stored before tick runs.
 */
#include "online/pages/EventsView.hpp"

#include "core/EventFacade.hpp"
#include "core/TextUtilities.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/Color.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

#include <cmath>
#include <fmt/format.h>

namespace tarnix {
namespace {

constexpr const char* admissionText = "Admission granted!";

// Pads to at least two digits and does not cut longer numbers: 5 gives "05", 123 gives "123".
std::string twoDigits(std::int64_t value)
{
    return fmt::format("{:02d}", value);
}

}

EventsView::EventsView(kit::Rect frame)
    : kit::View(frame)
{
}

EventsView::~EventsView()
{
    // The timer repeats, so it has to be stopped here rather than left to fire after the view is
    // gone.
    if (countdownTimer) countdownTimer->invalidate();
}

// Names the largest non-zero unit and the one below it, even if that one is zero: 2 days, 0 hours
// and 40 minutes give " Days to go 2. Hours to go 0.", without the minutes. The leading space
// separates the words from spokenPrefix.
std::string EventsView::timeLeftText(std::int64_t days, std::int64_t hours, std::int64_t minutes)
{
    if (days > 0) return " Days to go " + std::to_string(days) + ". Hours to go " + std::to_string(hours) + ".";
    if (hours > 0) return " Hours to go " + std::to_string(hours) + ". Minutes to go " + std::to_string(minutes) + ".";
    if (minutes > 0) return " Minutes to go " + std::to_string(minutes) + ".";
    return " Less than 1 minute.";
}

void EventsView::setHeight(double height)
{
    heightConstraint = height;
    auto rect = frame();
    rect.size.height = height;
    setFrame(rect);
}

void EventsView::startTimer()
{
    // refresh runs many times while the strip is shown; without this check a second timer would
    // make the countdown lose two seconds at a time. hide resets the pointer, so a later refresh
    // can start a new timer.
    if (countdownTimer) return;
    // The callback holds a weak reference, so the timer does not keep the view alive.
    countdownTimer = kit::Timer::scheduledTimer(tickInterval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
}

void EventsView::refresh()
{
    // Makes the tick below reread the calendar and work out days, hours and minutes afresh,
    // instead of carrying on from the previous event's numbers.
    isCheckStatusOfAllCountdownUnits = true;
    const auto event = EventFacade().currentOrNextEvent(kit::Date::now());
    // Noted before tick is called: tick compares the calendar with these two and would call
    // refresh again if they were still the old values.
    lastNotedEventStatus = event.status();
    lastNotedEventType = event.eventType;

    std::string text;
    if (!UserDefaultsFacade::hasValue(craftTabUnlockedKey)) {
        hide();
    } else if (lastNotedEventStatus == EventStatus::future) {
        hide();
    } else {
        // The labels must exist before the colours are set, as the active branch uses
        // eventCountdownLabel without a null check; startScrolling makes it if needed.
        setHeight(stripHeight);
        startScrolling();
        setIsAccessibilityElement(true);
        startTimer();
        const bool active = lastNotedEventStatus == EventStatus::active;
        text = std::string(active ? "Event Active! " : "Coming soon! ") + admissionText + " " + event.eventInfo;
        if (active) {
            const auto colour = event.eventFamily == EventFamily::annualEvent ? kit::Color::orange() : kit::Color::purple();
            backgroundColor = colour;
            // The marquee passes behind the countdown label, so that label carries the strip's
            // colour as its own background.
            eventCountdownLabel->backgroundColor = colour;
        } else {
            applyDayNightColours();
        }
    }
    if (eventScrollingLabel) {
        eventScrollingLabel->setAttributedText(AttributedStringFacade::iconText(
            event.iconImageName(), text, kit::Color::white(), FontConfig::boldFont(), false));
    }
    // A hidden strip ends here. The empty prefix stops updateSpokenLabel from giving it a label
    // again, and tick is not run.
    if (lastNotedEventStatus == EventStatus::future || !isAccessibilityElement()) {
        spokenPrefix.clear();
        return;
    }
    // An event's own text may end its sentence already ("... double resources!").
    spokenPrefix = withFullStop(text) +
                   (lastNotedEventStatus == EventStatus::active ? " Event finishes in:" : " Event begins in:");
    tick();
    updateSpokenLabel();
}

// Undoes what refresh set up. The label pointers are cleared as well as the views removed, because
// startScrolling makes a new label just where the pointer is null. The noted status and type are
// left alone.
void EventsView::hide()
{
    for (auto** label : {&eventCountdownLabel, &eventScrollingLabel}) {
        if (*label) (*label)->removeFromSuperview();
        *label = nullptr;
    }
    if (countdownTimer) countdownTimer->invalidate();
    countdownTimer.reset();
    setHeight(0);
    setIsAccessibilityElement(false);
    setAccessibilityLabel(std::nullopt);
}

void EventsView::startScrolling()
{
    if (!eventCountdownLabel) {
        eventCountdownLabel = addNew<CustomLabel>(kit::Rect::make(0, 0, countdownLabelWidth, stripHeight));
        eventCountdownLabel->font = FontConfig::boldFont();
        eventCountdownLabel->adjustsFontSizeToFitWidth = true;
        eventCountdownLabel->textColor = kit::Color::white();
    }
    if (!eventScrollingLabel) {
        eventScrollingLabel = addNew<CustomLabel>(kit::Rect::make(0, 0, scrollingLabelWidth, stripHeight));
        sendSubviewToBack(eventScrollingLabel);
    }
    // With a 900 point label on a screen 390 wide, halfWidth is 450 and the centre starts at 840,
    // so the text's left edge sits at 390, the right edge of the screen. The run ends with the
    // centre at -450.
    const double halfWidth = eventScrollingLabel->frame().size.width / 2;
    eventScrollingLabel->setCenter({halfWidth + kit::mainScreenBounds().size.width, stripHeight / 2});
    // Drops a run still in progress, so that a second refresh starts the marquee over.
    eventScrollingLabel->layer.removeAllAnimations();
    // Just beyond the left edge; the marquee starts again every 20 seconds.
    kit::dispatchMainAsync([weak = kit::weakRef(eventScrollingLabel), halfWidth] {
        kit::animate(scrollTime, 0, kit::AnimationCurve::linear, [weak, halfWidth] {
            if (auto label = weak.lock()) label->setCenter({-halfWidth, label->center().y});
        });
    });
}

void EventsView::tick()
{
    // Between calendar reads the seconds come from the subtraction at the end of this method. A
    // read happens when a minute has run out, when a count has reached its end, or when refresh
    // asks for one, which also corrects drift from late timer calls.
    if (secsUntilEventStart == 0 || secsLeftInCurrentMinute == 0 || isCheckStatusOfAllCountdownUnits ||
        secsUntilEventEnd < 0) {
        const auto now = kit::Date::now();
        const auto event = EventFacade().currentOrNextEvent(now);
        secsUntilEventStart = event.secondsUntilStart();
        // An event without an end date counts as having 0 seconds left.
        secsUntilEventEnd = event.endDate ? event.endDate->timeIntervalSince(now) : 0;
        const auto status = event.status();
        if (status != lastNotedEventStatus || event.eventType != lastNotedEventType) {
            lastNotedEventStatus = status;
            lastNotedEventType = event.eventType;
            // The refresh runs a fresh tick of its own (or hides the strip), so this one ends.
            refresh();
            // A change while the page is on screen is news: the event began, or another came.
            if (isAccessibilityElement() && window()) {
                kit::Accessibility::post(kit::AccessibilityNotification::announcement, accessibilityLabel());
            }
            return;
        }
    }
    // Nothing to count down to: refresh hides the strip and stops the timer.
    if (lastNotedEventStatus == EventStatus::future) {
        refresh();
        return;
    }
    // Never below zero: the last second before a change of event would read "-1".
    const double left = std::max(0.0, lastNotedEventStatus == EventStatus::active ? secsUntilEventEnd : secsUntilEventStart);
    const auto wholeSeconds = static_cast<std::int64_t>(std::floor(left));
    secsLeftInCurrentMinute = wholeSeconds % 60;
    // The larger units change when the seconds roll over from 0 to 59, so they are worked out then
    // or on request. With left at 93784.6 the seconds are 4, the days 1, the hours 2 (7384.6 /
    // 3600) and the minutes 3 (184.6 / 60), shown as 01D 02H 03M 04S.
    if (isCheckStatusOfAllCountdownUnits || secsLeftInCurrentMinute == 59) {
        isCheckStatusOfAllCountdownUnits = false;
        daysToGo = std::floor(left / 86400);
        hoursToGo = std::floor((left - daysToGo * 86400) / 3600);
        minsToGo = std::floor((left - daysToGo * 86400 - hoursToGo * 3600) / 60);
        daysToGoString = twoDigits(static_cast<std::int64_t>(daysToGo));
        hoursToGoString = twoDigits(static_cast<std::int64_t>(hoursToGo));
        minsToGoString = twoDigits(static_cast<std::int64_t>(minsToGo));
        updateSpokenLabel();
    }
    // A unit is dimmed while it and every larger unit are zero. At 0 days, 5 hours and 0 minutes
    // just the days are dimmed; the minutes stay bright because hours remain.
    const double daysAlpha = daysToGo <= 0 ? 0.5 : 1;
    const double hoursAlpha = daysToGo <= 0 && hoursToGo <= 0 ? 0.5 : 1;
    const double minsAlpha = daysToGo <= 0 && hoursToGo <= 0 && minsToGo <= 0 ? 0.5 : 1;
    const auto white = kit::Color::white();
    auto countdown = kit::AttributedString("  ");
    countdown += AttributedStringFacade::colouredText(daysToGoString + "D ", white.withAlpha(daysAlpha), false);
    countdown += AttributedStringFacade::colouredText(hoursToGoString + "H ", white.withAlpha(hoursAlpha), false);
    countdown += AttributedStringFacade::colouredText(minsToGoString + "M ", white.withAlpha(minsAlpha), false);
    countdown += AttributedStringFacade::colouredText(twoDigits(secsLeftInCurrentMinute) + "S", std::nullopt, false);
    if (eventCountdownLabel) eventCountdownLabel->setAttributedText(countdown);
    // Subtracted after drawing, so the value shown is the one before this second is taken off.
    secsUntilEventStart -= 1;
    secsUntilEventEnd -= 1;
}

void EventsView::updateSpokenLabel()
{
    if (spokenPrefix.empty()) return;
    // Changed only when the words change, a minute at most, so a screen reader that reads the
    // page again is not told a new second each time.
    setAccessibilityLabel(spokenPrefix + timeLeftText(static_cast<std::int64_t>(daysToGo),
                                                      static_cast<std::int64_t>(hoursToGo),
                                                      static_cast<std::int64_t>(minsToGo)));
}

void EventsView::applyDayNightColours()
{
    // An active event keeps the orange or purple that refresh gave it; the theme colour is for one
    // that is coming soon.
    if (lastNotedEventStatus != EventStatus::soon) return;
    backgroundColor = themeColor();
    if (eventCountdownLabel) eventCountdownLabel->backgroundColor = themeColor();
}

}
