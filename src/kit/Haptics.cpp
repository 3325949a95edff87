/*
 * Turns each cue into an event, stamps it with the time, appends it to one process-wide log and
 * hands it to the listener if one is set. The public cue methods fill in the kind and its matching
 * field and leave the rest to recordHaptic. Log and listener live in a state object made on first
 * use, which also registers the reset hook. Nothing is locked, so all callers must share one
 * thread.
 */
#include "kit/Haptics.hpp"

#include "kit/Reset.hpp"

#include <fmt/format.h>

#include <string>

namespace kit {
namespace {

struct HapticsState {
    HapticsState() { ResetHooks::add("kit.Haptics", [] { Haptics::reset(); }); }
    std::vector<HapticEvent> events;
    std::function<void(const HapticEvent&)> listener;
};

HapticsState& hapticsState()
{
    static HapticsState haptics;
    return haptics;
}

void recordHaptic(HapticEvent event)
{
    event.date = Date::now();
    hapticsState().events.push_back(event);
    // The event is already in the log here, so a listener that calls events() finds it. Calling a
    // copy lets the listener replace or clear itself without destroying the function being run.
    if (auto listener = hapticsState().listener) listener(event);
}

const char* styleName(ImpactStyle style)
{
    switch (style) {
    case ImpactStyle::light: return "light";
    case ImpactStyle::medium: return "medium";
    case ImpactStyle::heavy: return "heavy";
    case ImpactStyle::soft: return "soft";
    case ImpactStyle::rigid: return "rigid";
    }
    return "light";
}

const char* feedbackName(NotificationFeedback feedback)
{
    switch (feedback) {
    case NotificationFeedback::success: return "success";
    case NotificationFeedback::warning: return "warning";
    case NotificationFeedback::error: return "error";
    }
    return "success";
}

}

void Haptics::impact(ImpactStyle style)
{
    HapticEvent event;
    event.kind = HapticEvent::Kind::impact;
    event.style = style;
    recordHaptic(event);
}

void Haptics::notify(NotificationFeedback feedback)
{
    HapticEvent event;
    event.kind = HapticEvent::Kind::notification;
    event.feedback = feedback;
    recordHaptic(event);
}

void Haptics::playSystemSound(int soundId)
{
    HapticEvent event;
    event.kind = HapticEvent::Kind::systemSound;
    event.soundId = soundId;
    recordHaptic(event);
}

std::vector<HapticEvent> Haptics::events()
{
    return hapticsState().events;
}

// The listener stays set, unlike after reset.
void Haptics::clearEvents()
{
    hapticsState().events.clear();
}

void Haptics::setListener(std::function<void(const HapticEvent&)> listener)
{
    hapticsState().listener = std::move(listener);
}

std::string Haptics::describe(const HapticEvent& event)
{
    switch (event.kind) {
    case HapticEvent::Kind::impact: return fmt::format("haptic: {} impact", styleName(event.style));
    case HapticEvent::Kind::notification: return fmt::format("haptic: {} feedback", feedbackName(event.feedback));
    case HapticEvent::Kind::systemSound: return fmt::format("haptic: system sound {}", event.soundId);
    }
    return "haptic";
}

void Haptics::reset()
{
    hapticsState().events.clear();
    hapticsState().listener = nullptr;
}

}
