// Sharing the game on the share sheet: what the sheet offers, that only a completed share
// counts, and that the page showing the unlocks hears of it.
#include "online/ShareAppController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace tarnix {
namespace {

// Drives ShareAppController against the in-process share sheet: a test calls shareApp, inspects
// what the sheet presents, then closes it through finishSheet as completed or cancelled. Only
// completion sets the stored flag and calls the delegate. Results may arrive through the main run
// loop, so finishSheet runs its pending work before anything is checked.
class ShareAppControllerTest : public testsupport::GameTest {
protected:
    static void finishSheet(bool shared)
    {
        kit::ShareSheet::shared().finish(shared);
        kit::RunLoop::main().runPending();
    }
};

// Stands in for the page that shows the unlocks and counts its notifications, so a missing or
// doubled call shows up as a wrong number.
class UnlocksPage final : public ShareAppControllerDelegate {
public:
    void appShared() override { ++reloads; }
    int reloads = 0;
};

}

TEST_F(ShareAppControllerTest, theSheetOffersTheTextLinkAndLogoAndOnlyACompletedShareCounts)
{
    auto controller = std::make_shared<ShareAppController>();
    auto page = std::make_shared<UnlocksPage>();
    controller->delegate = page;
    controller->shareApp("I just made level 3");
    const auto& offered = kit::ShareSheet::shared().presented();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->text, "I just made level 3");
    EXPECT_EQ(offered->link, appStoreLink);
    EXPECT_EQ(offered->imageName, "logo");
    EXPECT_EQ(offered->excludedActivityTypes, SocialMediaFacade::excludedActivityTypes());

    finishSheet(false);
    EXPECT_FALSE(UserDefaultsFacade::hasValue(ShareAppController::sharedAppKey));
    EXPECT_EQ(page->reloads, 0);

    // The cancelled sheet is finished, so a second share has to be opened before it can be
    // completed.
    controller->shareApp("I just made level 3");
    finishSheet(true);
    EXPECT_TRUE(UserDefaultsFacade::boolValue(ShareAppController::sharedAppKey, false));
    EXPECT_EQ(page->reloads, 1);
}

TEST_F(ShareAppControllerTest, aShareFromAnyPageCountsAndAControllerWithoutFacadeSharesNothing)
{
    // No delegate is set here: completion must still store the flag when there is no page to
    // notify.
    auto withoutPage = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>());
    withoutPage->shareApp(ShareAppController::gameShareText);
    EXPECT_EQ(kit::ShareSheet::shared().presented()->text, "Vandry Quest (for Linux)");
    finishSheet(true);
    EXPECT_TRUE(UserDefaultsFacade::boolValue(ShareAppController::sharedAppKey, false));

    std::make_shared<ShareAppController>(nullptr)->shareApp("anything");
    // The earlier sheet was already finished, so a presented sheet here could only come from the
    // controller that has no facade.
    EXPECT_FALSE(kit::ShareSheet::shared().isPresented());
}

}
