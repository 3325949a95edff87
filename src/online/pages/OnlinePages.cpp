#include "online/pages/OnlinePages.hpp"

#include "kit/Storyboards.hpp"
#include "online/pages/ShareAppViewController.hpp"

namespace tarnix {

void registerOnlinePages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(ShareAppViewController::storyboardName, ShareAppViewController::storyboardIdentifier,
                              [] { return std::make_shared<ShareAppViewController>(); });
}

}
