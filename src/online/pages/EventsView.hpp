#pragma once
// The event banner at the top of the action page: the current or next timed event with a
// ticking countdown and a marquee of its text. While the event runs or is coming soon the
// strip is one element for a screen reader, the event's text and the time left in words;
// otherwise it folds away to nothing and says nothing.
#include "core/Event.hpp"
#include "kit/View.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit { class Timer; }

namespace tarnix {

class CustomLabel;

class EventsView : public kit::View {
public:
    static constexpr double stripHeight = 30;
    static constexpr double countdownLabelWidth = 150;
    static constexpr double scrollingLabelWidth = 900;
    static constexpr double scrollTime = 20;
    static constexpr double tickInterval = 1;

    explicit EventsView(kit::Rect frame = {});
    ~EventsView() override;   // invalidates countdownTimer

    // Reads the calendar again and shows, or hides, the strip.
    virtual void refresh();
    virtual void hide();
    virtual void startScrolling();
    // One second of the countdown.
    virtual void tick();
    virtual void applyDayNightColours();

    // The spoken time left: " Days to go 1. Hours to go 5." down to " Less than 1 minute.".
    static std::string timeLeftText(std::int64_t days, std::int64_t hours, std::int64_t minutes);

    double heightConstraint = 0;                  // the strip's height: 30 shown, 0 folded away
    CustomLabel* eventCountdownLabel = nullptr;   // made on first show; owned by this view
    CustomLabel* eventScrollingLabel = nullptr;
    std::shared_ptr<kit::Timer> countdownTimer;
    std::string daysToGoString;                   // "%02d" of the units below
    std::string hoursToGoString;
    std::string minsToGoString;
    double daysToGo = 0;
    double hoursToGo = 0;
    double minsToGo = 0;
    double secsUntilEventStart = 0;
    double secsUntilEventEnd = 0;
    std::int64_t secsLeftInCurrentMinute = 0;
    EventStatus lastNotedEventStatus = EventStatus::future;
    EventType lastNotedEventType = EventType::christmasGiftsSleigh;
    bool isCheckStatusOfAllCountdownUnits = false;   // the next tick works out days, hours and minutes again

private:
    void setHeight(double height);
    void startTimer();
    // The spoken label: the event's text and prefix, then the time left in words.
    void updateSpokenLabel();

    std::string spokenPrefix;   // the event's text and ". Event finishes in: " or ". Event begins in: "
};

}
