#pragma once
// Offers a text, with a link and a picture when given, on the share sheet, and tells its
// delegate when the player completed a share. A cancelled sheet tells nobody.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

class SocialMediaFacadeDelegate {
public:
    virtual ~SocialMediaFacadeDelegate() = default;
    virtual void sharedApp() {}
};

class SocialMediaFacade {
public:
    explicit SocialMediaFacade(kit::ViewController* parentViewController = nullptr);

    void share(const std::string& text, const std::optional<std::string>& link,
               const std::optional<std::string>& imageName) const;

    // The ways of sharing the sheet leaves out: printing, saving, copying and sending the
    // text privately, which are no way of telling friends about the game.
    static const std::vector<std::string>& excludedActivityTypes();

    std::weak_ptr<SocialMediaFacadeDelegate> delegate;      // told of a completed share; not owned
    kit::ViewController* parentViewController = nullptr;    // the sharing page, which owns us
};

}
