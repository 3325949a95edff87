#pragma once
// The catalogues of the personalisation detail page: banner colours and helmet pictures, in
// three sections: the default, the entries unlocked by sharing the game or beating a boss,
// and one always open. The unlock state is read from the settings each time it is asked.
#include "kit/Color.hpp"
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnix {

enum class CharacterCustomisation { Banner, Helmet };

// One entry: the row's label, its picture (helmets) or colour (banners), and for a helmet
// the helmetIndex that choosing it stores.
struct CustomisationCellDetails {
    std::optional<std::string> cellTitle;
    std::optional<std::string> cellImageName;
    std::optional<kit::Color> cellColor;
    std::int64_t itemIndex = 0;
};

class CustomisationDetails {
public:
    // The catalogue of the kind, filled in.
    explicit CustomisationDetails(CharacterCustomisation kind);

    void setUpBannerDetails();
    void setUpHelmetDetails();

    // Sections 0 and 2 are always open; the rows of section 1 each wait on their setting.
    static bool isUnlocked(int section, int row);
    // What a locked row of section 1 shows in place of its title, and the locked alert's
    // message; none for rows that are never locked.
    static std::optional<std::string> lockedLabel(int section, int row);
    static std::optional<std::string> lockedAlertMessage(int section, int row);
    // The row unlocked by sharing the game, which offers the share rather than an alert.
    static constexpr int unlockablesSection = 1;
    static constexpr int sharedAppRow = 0;

    std::optional<CharacterCustomisation> characterCustomisation;
    std::optional<std::string> title;
    std::vector<std::vector<CustomisationCellDetails>> cellDetails;   // one list a section
};

}

template <>
struct kit::EnumTraits<tarnix::CharacterCustomisation> {
    using C = tarnix::CharacterCustomisation;
    static constexpr std::array<std::pair<C, std::string_view>, 2> table{{
        {C::Banner, "Banner"},
        {C::Helmet, "Helmet"},
    }};
};
