#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "game/foundation/save/GameState.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace test {

/// A headless world whose saved state starts as a fresh install in a data directory of its own.
class GameplayWorld : public WorldTest {
protected:
    void SetUp() override {
        engine::Platform::SetDataDirectory(dataDirectory_.Path());
        WorldTest::SetUp();
    }

private:
    TempDirectory dataDirectory_;
};

}  // namespace test
