#pragma once
// What the home swap offers: building the home, and once it stands, its five rooms. The
// quest room is never offered.
#include "items/ItemGroups.hpp"

namespace tarnix {

class HomeItems final : public ItemGroups {
public:
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;
};

}
