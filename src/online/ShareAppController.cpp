#include "online/ShareAppController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/ShareSheet.hpp"

#include <utility>

namespace tarnix {

ShareAppController::ShareAppController()
    : ShareAppController([](const kit::ShareItems& items, std::function<void(bool)> done) {
          kit::ShareSheet::shared().present(items, std::move(done));
      })
{
}

ShareAppController::ShareAppController(SharePresenter presentShareSheet)
    : presentShareSheet(std::move(presentShareSheet))
{
}

void ShareAppController::shareApp(const std::string& text)
{
    if (!presentShareSheet) return;
    kit::ShareItems items;
    items.text = text;
    items.link = storePageAddress;
    items.imageName = logoImageName;
    // Recording needs nothing of this controller, so a page that has gone meanwhile
    // still has its share counted.
    presentShareSheet(items, [page = delegate](bool completed) {
        if (!completed) return;
        recordAppShared();
        if (auto shown = page.lock()) shown->appShared();
    });
}

void ShareAppController::recordAppShared()
{
    UserDefaultsFacade::setBool(sharedAppKey, true);
}

}
