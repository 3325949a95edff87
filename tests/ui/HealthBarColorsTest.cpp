/*
 * Pins the colour bands of a health bar: red below 0.25, orange from 0.25 up to and including 0.5,
 * green above that, with NaN, which fails every ordered comparison, landing in green.
 */
#include "ui/HealthBarColors.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

TEST(HealthBarColors, colourByHowFullTheBarIs)
{
    for (auto [fraction, color] : std::vector<std::pair<float, kit::Color>>{
             {0.0f, kit::Color::red()},
             {0.2499f, kit::Color::red()},
             {0.25f, kit::Color::orange()},
             {0.5f, kit::Color::orange()},
             {0.5001f, kit::Color::green()},
             {1.0f, kit::Color::green()},
             {std::numeric_limits<float>::quiet_NaN(), kit::Color::green()},
         }) {
        SCOPED_TRACE(fraction);
        EXPECT_EQ(tarnix::HealthBarColors::color(fraction), color);
    }
}
