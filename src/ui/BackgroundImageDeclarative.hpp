#pragma once
// A full-size picture (usually the parchment) laid behind a screen's content, for screens
// built as plain view trees. The picture is hidden from the screen reader; the content
// is read as usual.
#include "kit/View.hpp"

#include <memory>
#include <string>

namespace kit { class ImageView; }

namespace tarnix {

class BackgroundImageDeclarative final : public kit::View {
public:
    // Holds the content over the picture, both filling the screen.
    BackgroundImageDeclarative(std::string imageName, double opacity, std::shared_ptr<kit::View> content);

    std::string imageName;
    double opacity = 1;              // of the picture only; 1 is opaque
    kit::ImageView* picture = nullptr;
    kit::View* content = nullptr;

protected:
    // Both keep filling the frame when it changes.
    void layoutSubviews() override;
};

}
