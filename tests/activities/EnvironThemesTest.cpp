/*
 * Checks the table from tile kind to picture name: land kinds have a picture, while ground kinds
 * give an empty optional, so a caller has to handle tiles without one.
 */
#include "activities/EnvironThemes.hpp"

#include "kit/EnumTable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnix {

using G = GatherHuntEnvironType;

TEST(EnvironThemesTest, eachKindShowsItsLandsPictureAndGroundShowsNone)
{
    const std::vector<std::pair<G, std::optional<std::string>>> pictures{
        {G::rocks, "rocks"},
        {G::streams, "streams"},
        {G::shallows, "shallows"},
        {G::obsidianRocks, "obsidianRocks"},
        {G::upperRocks, "upperRocks"},
        {G::shrub, "shrubbery"},
        {G::trees, "forest"},
        {G::bridges, "bridge"},
        {G::snowyShrub, "snowShrubbery"},
        {G::snowyTrees, "snowForest"},
        {G::desertShrub, "desertShrubbery"},
        {G::cacti, "desertForest"},
        {G::burntShrub, "lavaShrubbery"},
        {G::burntTrees, "lavaForest"},
        {G::neverShrub, "videvazuzShrubbery"},
        {G::glowingTrees, "videvazuzForest"},
        {G::grass, std::nullopt},
        {G::snow, std::nullopt},
        {G::sand, std::nullopt},
        {G::gravel, std::nullopt},
        {G::neverField, std::nullopt},
    };
    // The loop below visits just the rows written above, so without this size check a kind added
    // to the enum but not to the table would go unnoticed.
    EXPECT_EQ(pictures.size(), kit::allCases<G>().size());
    for (const auto& [kind, picture] : pictures) {
        SCOPED_TRACE(kit::rawValue(kind));
        EXPECT_EQ(EnvironThemes::themeImageName(kind), picture);
    }
}

}
