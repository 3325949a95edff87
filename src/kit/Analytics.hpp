#pragma once
// The analytics service, kept on this machine: once configured, each named event with its
// text parameters is appended as one JSON line to analytics.jsonl in the data directory.
// Nothing is sent anywhere, and nothing about the device is written. An event logged while
// the screen is being made is written once it is out (with the run loop's work that can wait).
#include "kit/Date.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kit {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    Date date;
};

// Main thread only.
class Analytics {
public:
    static void configure();
    static bool isConfigured();
    // Ignored until configure() was called, as the service is not running before.
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    // Writes the events still waiting for the screen to be out (at the end of a run).
    static void writeWaitingEvents();
    static std::vector<AnalyticsEvent> events();
    static std::filesystem::path logFile();
    static void reset();
};

}
