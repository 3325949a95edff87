#pragma once
// The player's personal choices: name, helmet picture, class, enhancement and banner colour.
// Class and enhancement are saved as positions in their case lists.
#include "kit/Color.hpp"
#include "kit/KeyedArchiver.hpp"
#include "state/PlayerClass.hpp"
#include "ui/ThemeColor.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class PlayerCustomisation final : public kit::Coding {
public:
    PlayerCustomisation() = default;

    // The class and enhancement at the saved positions; a position outside the case list
    // reads as a knight with no enhancement decided.
    PlayerClass playerClass() const { return playerClassAt(classIndex); }
    PlayerEnhancement playerEnhancement() const { return playerEnhancementAt(enhancementIndex); }

    static std::shared_ptr<PlayerCustomisation> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerCustomisation"; }
    void encode(kit::KeyedArchiver& coder) const override;

    static kit::Color defaultBannerColor() { return tarnix::defaultBannerColor(); }
    static constexpr const char* defaultPlayerName = "Vazuzaravr";
    // A saved name longer than this is cut: the name field has no limit, but a name of
    // megabytes comes only from a damaged or hostile save.
    static constexpr std::size_t maximumSavedNameBytes = 64 * 1024;

    std::string playerName = defaultPlayerName;
    std::int64_t helmetIndex = 0;          // the helmet picture chosen on the personalisation page
    std::int64_t classIndex = 0;           // position among the PlayerClass cases
    std::int64_t enhancementIndex = 0;     // position among the PlayerEnhancement cases
    kit::Color bannerColor = defaultBannerColor();

    static constexpr const char* playerCustomisationNameKey = "playerCustomisationNameKey";
    static constexpr const char* playerCustomisationHelmetIndexKey = "playerCustomisationHelmetIndexKey";
    static constexpr const char* playerCustomisationClassIndexKey = "playerCustomisationClassIndexKey";
    static constexpr const char* playerCustomisationEnhancementIndexKey = "playerCustomisationEnhancementIndexKey";
    static constexpr const char* playerCustomisationBannerColorKey = "playerCustomisationBannerColorKey";
};

}
