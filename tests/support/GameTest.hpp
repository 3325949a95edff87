#pragma once
// The fixture every test of shared state uses: a fresh data directory of its own, every
// shared instance reset, the manual clock at a fixed date, a fixed random seed, and
// fatal stops that throw.
#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

// Where the manual clock starts in every test: 2026-03-02 10:00:00 UTC, a Monday.
inline constexpr double fixedStartSeconds = 1772445600.0;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the manual clock on, running every timer and block that falls due.
    void advance(double seconds);

    std::filesystem::path dataDir;
};

// Makes a fresh data directory, resets every shared instance, starts the manual clock at
// fixedStartSeconds, seeds the random source and makes fatal stops throw. GameTest
// calls it; other fixtures may too.
std::filesystem::path prepareFreshState();
void cleanUpState(const std::filesystem::path& dataDir);

}
