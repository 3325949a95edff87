#pragma once
#include "kit/CollectionViewCell.hpp"

namespace kit { class Button; }

namespace tarnix {

// The identifier pages dequeue the header with.
inline constexpr const char* customCollectionHeaderReuseIdentifier = "customCollectionHeaderReusableView";

// A grid section's header with two buttons; its tag is the section's number.
class CustomCollectionHeaderReusableView : public kit::CollectionReusableView {
public:
    using kit::CollectionReusableView::CollectionReusableView;

    // Outlets: owned by the view's tree.
    kit::Button* primarySectionButton = nullptr;
    kit::Button* secondarySectionButton = nullptr;
};

}
