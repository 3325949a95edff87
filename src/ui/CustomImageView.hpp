#pragma once
#include "kit/Image.hpp"
#include "kit/ImageView.hpp"

#include <memory>
#include <optional>

namespace kit { class Timer; }

namespace tarnix {

// Every picture of the game: loaded by resource name (or that name with ".jpg"), kept so
// that it can be tinted, able to flash to draw the eye, with the game's soft shadow.
class CustomImageView : public kit::ImageView {
public:
    explicit CustomImageView(kit::Rect frame = {});
    ~CustomImageView() override;   // stops the flashing

    // A missing picture shows nothing and keeps the last loaded one for tinting.
    void loadImage(const std::string& name, kit::ContentMode contentMode);
    // Shows nothing and forgets the loaded picture, as a reused row does before it is filled.
    void clearImage();
    // A picture made in code.
    void showImage(const kit::Image& image, kit::ContentMode contentMode);
    // Shows the last loaded picture in the colour; nothing before any picture was loaded.
    void tintImage(kit::Color color);
    // Alternates every half second between bright and dim (transparent with a full fade,
    // half the bright alpha without). Stopping always leaves the picture bright.
    void setFlashing(bool isOn, bool isFullFade);
    void flashImage(bool isFullFade);   // one step of the flashing

    // The picture on show, with its effects; none when nothing is shown.
    const std::optional<kit::Image>& shownImage() const { return shown; }

    double alphaOnValue = 1;                    // the bright alpha, also the page's normal alpha
    std::shared_ptr<kit::Timer> flashingTimer;  // while flashing
    bool isImageOn = true;                      // in the bright phase, or not flashing
    std::optional<kit::Image> defaultImage;     // the picture last loaded
    std::optional<kit::Image> coloredImage;     // its last tinted version

private:
    void show(std::optional<kit::Image> image);
    std::optional<kit::Image> shown;
};

}
