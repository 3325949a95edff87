#pragma once
// Critical results of fights, gathering and fishing: a small chance for everyone, and a
// better one for a charged ring of the activity's kind, which pays one charge for each
// critical it grants.
#include <cstdint>

namespace tarnix {

// What asks for a critical; each has its ring: fights the Melee Enchant, gathering the
// Hand Enchant, fishing the Rod Enchant.
enum class CriticalActivity { fight, gathering, fishing };

class CriticalCalculator {
public:
    CriticalCalculator() = delete;

    // One in 102 for nothing; otherwise the best charged ring of the activity's kind adds
    // a chance of 1 in (102 - power), its charge spent only when it grants the critical.
    static bool isCriticalHit(CriticalActivity activity);
};

}
