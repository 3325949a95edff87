#pragma once
#include "kit/AttributedString.hpp"
#include "ui/SpiritMessageType.hpp"

#include <optional>
#include <string>

namespace tarnix {

// One message of the Spirit Guide: what the panel says and which buttons it offers. A page
// fills in only what it needs and hands it to its guide.
class SpiritGuideInfo {
public:
    std::optional<std::string> summaryText;
    std::optional<kit::AttributedString> summaryAttrString;   // wins over summaryText
    std::optional<std::string> actionButtonTitle;              // none: no action button
    std::optional<std::string> actionButtonImageName;
    std::optional<std::string> moreInfoText;                   // none: no "Learn more"
    std::optional<std::string> closeButtonNonDefaultTitle;     // also what a screen reader hears
    std::optional<std::string> closeButtonNonDefaultImageName;
    std::optional<SpiritMessageType> narrationType = SpiritMessageType::generic;
};

}
