/*
 * Builds the banner and helmet catalogues and answers lock questions from one table of unlock
 * conditions. The two are tied by position alone: row n of section 1 in either catalogue waits on
 * entry n of the table, so all three lists must keep the same order. The lock questions are static
 * and read the settings, so they need no catalogue.
 */
#include "state/pages/CustomisationDetails.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/UserDefaults.hpp"
#include "online/ShareAppController.hpp"
#include "state/PlayerCustomisation.hpp"

namespace tarnix {
namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1, fully opaque: 66 becomes about 0.26.
kit::Color rgb(double red, double green, double blue)
{
    return kit::Color::rgba(red / 255, green / 255, blue / 255, 1);
}

// The rows of the unlockables section, in order: the supporter's entry, then one for each
// boss; a boss's achievement identifier doubles as its flag once it is won.
struct Unlock {
    const char* flagKey;
    const char* lockedLabel;
    const char* alertMessage;   // none for the supporter's row, which offers the share
};

// The share entry must stay first, because sharedAppRow is 0.
constexpr Unlock unlocks[] = {
    {ShareAppController::sharedAppKey, "Share App to unlock", nullptr},
    {"bossKiller", "Kill Demon to unlock", "Kill Demon to Unlock"},
    {"bossesKiller", "Kill Snow Queen to unlock", "Kill Snow Queen to Unlock"},
    {"triBossKiller", "Kill Sand Lord to unlock", "Kill Sand Lord to Unlock"},
};

// Null means that the row has no condition, which callers take as never locked.
const Unlock* unlockAt(int section, int row)
{
    if (section != CustomisationDetails::unlockablesSection || row < 0 || row >= static_cast<int>(std::size(unlocks))) {
        return nullptr;
    }
    return &unlocks[row];
}

}

CustomisationDetails::CustomisationDetails(CharacterCustomisation kind)
    : characterCustomisation(kind)
    , title("")
{
    switch (kind) {
    case CharacterCustomisation::Banner: setUpBannerDetails(); break;
    case CharacterCustomisation::Helmet: setUpHelmetDetails(); break;
    }
}

void CustomisationDetails::setUpBannerDetails()
{
    title = "Banner";
    // A banner has a colour and no picture, which is what makes the detail page pick its text
    // cell. Its index of 0 is not used.
    const auto banner = [](const char* name, kit::Color color) {
        return CustomisationCellDetails{name, std::nullopt, color, 0};
    };
    cellDetails = {
        {banner("Default Green Banner", PlayerCustomisation::defaultBannerColor())},
        {banner("Supporter's Blue Banner", rgb(66, 103, 178)), banner("Demon Killer Maroon Banner", rgb(148, 17, 0)),
         banner("Snow Queen Killer Purple Banner", rgb(128, 0, 128)),
         banner("Sand Lord Killer Brown Banner", kit::Color::brown())},
        {banner("Golden Banner", rgb(211, 154, 69))},
    };
}

void CustomisationDetails::setUpHelmetDetails()
{
    title = "Helmet";
    // The picture's name is made from the index, so 99 needs a picture called "helmet99". The
    // personalisation page builds the same name from the stored helmetIndex.
    const auto helmet = [](const char* name, std::int64_t index) {
        return CustomisationCellDetails{name, "helmet" + std::to_string(index), std::nullopt, index};
    };
    cellDetails = {
        {helmet("Default Vazuzaravr's Helmet", 0)},
        {helmet("Supporter's Helmet", 1), helmet("Demon Killer Helmet", 2), helmet("Snow Queen Killer Helmet", 3),
         helmet("Sand Lord Killer Helmet", 4)},
        {helmet("Warriors Helmet", 99)},
    };
}

bool CustomisationDetails::isUnlocked(int section, int row)
{
    const auto* unlock = unlockAt(section, row);
    // A row past the end of the table is open too: section 1 row 4 gives true, so a new unlockable
    // needs its entry there to be locked.
    if (!unlock) return true;
    // Sharing stores yes or no; a boss flag counts whatever it holds.
    if (row == sharedAppRow) return kit::UserDefaults::standard().boolForKey(unlock->flagKey);
    return UserDefaultsFacade::hasValue(unlock->flagKey);
}

std::optional<std::string> CustomisationDetails::lockedLabel(int section, int row)
{
    const auto* unlock = unlockAt(section, row);
    if (!unlock) return std::nullopt;
    return unlock->lockedLabel;
}

std::optional<std::string> CustomisationDetails::lockedAlertMessage(int section, int row)
{
    const auto* unlock = unlockAt(section, row);
    // The share row ends here, as it has a locked label but no message.
    if (!unlock || !unlock->alertMessage) return std::nullopt;
    return unlock->alertMessage;
}

}
