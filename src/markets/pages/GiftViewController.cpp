/*
 * Opens the gift page and runs the whole gift as soon as its view loads. PagePresenter::showGift
 * turns away a second page, then pushes one whose golden flag is set before loading. Loading
 * builds the picture and label, prepares the animator, makes one list of rewards and passes that
 * same list first to the text and then to the collecting step, so what the player reads is what
 * they get.
 */
#include "markets/pages/GiftViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "items/Item.hpp"
#include "items/LootGenerator.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "markets/FreeGift.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/VibrationFacade.hpp"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

constexpr double giftMargin = 16;
constexpr double imageHeight = 160;

}

void PagePresenter::showGift(bool isGoldenGift)
{
    // The gift is granted when its page loads, so a second page while one is open would
    // grant it twice.
    if (auto stack = navigationController.lock()) {
        // The whole stack is searched and not just its top, so a gift page covered by other pages
        // also blocks a new one. When the stack is gone the search is skipped and the push below
        // is still asked for.
        const auto& pages = stack->viewControllers();
        if (std::any_of(pages.begin(), pages.end(),
                        [](const auto& page) { return dynamic_cast<GiftViewController*>(page.get()) != nullptr; }))
            return;
    }
    push([isGoldenGift] {
        auto scene = kit::Storyboard(GiftViewController::storyboardName).instantiate(GiftViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        auto page = std::dynamic_pointer_cast<GiftViewController>(scene);
        if (page) {
            // Has to be set before viewDidLoad runs, because the rewards, texts, picture and sound
            // chosen there all depend on it.
            page->isGoldenGift = isGoldenGift;
        }
        return scene;
    });
}

GiftViewController::GiftViewController() = default;
GiftViewController::~GiftViewController() = default;

void GiftViewController::viewDidLoad()
{
    const double width = view().bounds().width();
    const double height = view().bounds().height();
    mainImageView = view().addNew<CustomImageView>(kit::Rect::make(giftMargin, giftMargin, width - 2 * giftMargin, imageHeight));
    // The label starts one margin below the picture: 16 + 160 + 16 = 192. It fills the rest of the
    // page less a bottom margin, so a height of 600 gives 392. A height of 300 would leave 92, so
    // the floor of 160 applies and the label runs past the bottom edge.
    const double labelTop = 2 * giftMargin + imageHeight;
    mainLabel = view().addNew<CustomLabel>(
        kit::Rect::make(giftMargin, labelTop, width - 2 * giftMargin, std::max(imageHeight, height - labelTop - giftMargin)));
    mainLabel->numberOfLines = 0;

    itemAnimator = std::make_unique<ItemAnimator>();
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());
    AudioMusicFacade::shared().playSong("sonavel_upbeat");
    // Made once and kept, since collectGift needs the views and the animator created above as well
    // as the list already shown.
    const auto rewards = makeRewards();
    showGiftText(rewards);
    collectGift(rewards);
}

std::vector<std::shared_ptr<Item>> GiftViewController::makeRewards() const
{
    LootGenerator loot(*Player::shared().inventory);
    return FreeGift::makeRewards(isGoldenGift, Player::shared().stats->level(), loot);
}

void GiftViewController::showGiftText(const std::vector<std::shared_ptr<Item>>& rewards)
{
    const auto& name = Player::shared().customisation->playerName;
    setTitle(isGoldenGift ? "Annual Event Gift!" : "A Gift for " + name);
    mainImageView->loadImage(isGoldenGift ? "goldenGift" : "gift", kit::ContentMode::scaleAspectFit);
    BackgroundImage::addBackgroundImage(*this);

    kit::AttributedString text(isGoldenGift
                                   ? "Thank You " + name + " for taking part in Annual Events! You have been gifted:\n\n"
                                   : "Thank You " + name + " for continuing to play " + "Vandry Quest" +
                                         " regularly. You have been gifted:\n\n");
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const auto& reward = rewards[index];
        text.append(AttributedStringFacade::iconText(reward->imageName(),
                                                     reward->displayName() + " " + std::to_string(reward->count()),
                                                     std::nullopt, std::nullopt, false));
        // Three rewards end in a comma, a comma and a full stop. An empty list adds no punctuation
        // at all.
        text.append(kit::AttributedString(index + 1 < rewards.size() ? ",\n" : "."));
    }
    text.append(kit::AttributedString("\n\nMore gifts every day!"));
    mainLabel->setAttributedText(text);
    mainLabel->setAccessibilityLabel(kit::spokenText(text.string()));
}

void GiftViewController::collectGift(const std::vector<std::shared_ptr<Item>>& rewards)
{
    const auto from = mainImageView->frame().center();
    // The items fly from the picture's centre to a point 40 below the bottom edge, three tenths of
    // the way across: x is 120 on a page 400 wide.
    itemAnimator->animateItems(rewards, from, kit::Point{view().bounds().width() / 10 * 3, view().bounds().height() + 40});
    VibrationFacade vibration;
    if (isGoldenGift) {
        AudioSoundEffectsFacade::shared().playSound("sonavel_extremelyGood", false);
        vibration.vibrate(3);
    } else {
        AudioSoundEffectsFacade::shared().playSound("sonavel_gems", false);
        vibration.vibrate(2);
    }
    FreeGift::collect(rewards);
}

}
