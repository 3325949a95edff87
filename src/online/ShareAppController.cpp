#include "online/ShareAppController.hpp"

#include "hub/PagePresenter.hpp"
#include "kit/ShareSheet.hpp"
#include "core/UserDefaultsFacade.hpp"

namespace tarnix {

void ShareAppController::shareApp(const std::string& text)
{
    kit::ShareItems items;
    items.text = text;
    items.link = PagePresenter::storePageAddress;
    items.imageName = logoImageName;
    // Recording needs nothing of this controller, so a page that has gone meanwhile
    // still has its share counted.
    kit::ShareSheet::shared().present(items, [page = delegate](bool completed) {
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
