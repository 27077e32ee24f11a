#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "game/foundation/save/GameState.h"
#include "tests/support/WorldTest.h"

namespace test {

/// A headless world whose saved state starts as a fresh install in a data directory of its own.
class GameplayWorld : public WorldTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "splat-gameplay-XXXXXX").string();
        dataDirectory_ = mkdtemp(pattern.data());
        engine::Platform::SetDataDirectory(dataDirectory_);
        WorldTest::SetUp();
    }
    void TearDown() override {
        WorldTest::TearDown();
        std::filesystem::remove_all(dataDirectory_);
    }

private:
    std::filesystem::path dataDirectory_;
};

}  // namespace test
