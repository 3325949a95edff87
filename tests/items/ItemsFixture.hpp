#pragma once
// Fresh game state with every item kind known to the archive.
#include "items/ItemClasses.hpp"
#include "support/GameTest.hpp"

namespace tarnix {

class ItemsFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerItemClasses();
    }
};

}
