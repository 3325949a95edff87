// Sharing the game through the sharing page's presenter: what the sheet offers, and that
// only a completed share counts.
#include "online/ShareAppController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/ShareSheet.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarnix {
namespace {

class ShareAppControllerTest : public testsupport::GameTest {};

}

TEST_F(ShareAppControllerTest, thePresenterShowsTheOfferAndOnlyACompletedShareCounts)
{
    std::vector<kit::ShareItems> shown;
    std::function<void(bool)> finish;
    ShareAppController controller([&](const kit::ShareItems& items, std::function<void(bool)> done) {
        shown.push_back(items);
        finish = std::move(done);
    });
    controller.shareApp("I just made level 3");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "I just made level 3");
    EXPECT_EQ(shown[0].link, ShareAppController::storePageAddress);
    EXPECT_EQ(shown[0].imageName, "logo");

    finish(false);
    EXPECT_FALSE(UserDefaultsFacade::hasValue(ShareAppController::sharedAppKey));
    finish(true);
    EXPECT_TRUE(UserDefaultsFacade::boolValue(ShareAppController::sharedAppKey, false));

    // A page that gave no presenter shares nothing.
    ShareAppController(nullptr).shareApp("I just made level 3");
    EXPECT_FALSE(kit::ShareSheet::shared().isPresented());
}

}
