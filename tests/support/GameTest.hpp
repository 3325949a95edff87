#pragma once
// The fixture every test of shared state uses: a fresh data directory of its own, every
// shared instance reset, a fixed random seed, and fatal stops that throw.
#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dataDir;
};

// Makes a fresh data directory, resets every shared instance, seeds the random source
// and makes fatal stops throw. GameTest calls it; other fixtures may too.
std::filesystem::path prepareFreshState();
void cleanUpState(const std::filesystem::path& dataDir);

}
