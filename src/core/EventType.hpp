#pragma once
// The kinds of timed event: seven weekend events, twelve annual festivals and "no event",
// each with its names, texts, picture and, for festivals, the day it ends on.
#include <string_view>
#include <vector>

namespace tarnix {

enum class EventType {
    moreEnchantmentDrops,
    doubleEnemyDrops,
    doubleGatherResources,
    doubleAcademiaResources,
    doubleXp,
    doubleFishRates,
    fastTravel,
    burnsNightTripleLoot,
    valentinesTripleGather,
    stPatricksDayTripleXp,
    environmentalDayMoreEnchants,
    cincoDeMayoTripleFishing,
    summerSolsticeTripleLoot,
    canadaDayTripleAcademia,
    vandryBirthdayTripleGather,
    blindDogMonthTripleXp,
    halloweenMoreEnchants,
    thanksGivingTripleFishing,
    christmasGiftsSleigh,
    none,
};

enum class EventFamily { none, weeklyEvent, annualEvent };

// One row of the event table.
struct EventTypeDetails {
    EventType type;
    EventFamily family;
    std::string_view displayName;
    std::string_view infoText;
    std::string_view iconImageName;
    int annualMonth;   // the festival's last day; 0 for kinds that are not festivals
    int annualDay;
};

const EventTypeDetails& eventTypeDetails(EventType type);

// The kinds of a family in declaration order; `none` belongs to no family.
std::vector<EventType> eventTypesOfFamily(EventFamily family);

}
