#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/foundation/save/GameState.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace test {

/// A headless world whose saved state starts as a fresh install in a data directory of its own.
class GameplayWorld : public WorldTest {
protected:
    void SetUp() override {
        engine::Platform::SetDataDirectory(dataDirectory_.Path());
        ForgetSavedState();
        WorldTest::SetUp();
    }
    void TearDown() override {
        WorldTest::TearDown();
        ForgetSavedState();
        engine::Platform::Reset();
    }

private:
    static void ForgetSavedState() {
        GameState::Reset();
        GameSettings::Reset();
        engine::PreferenceStore::CloseShared();
    }
    TempDirectory dataDirectory_;
};

}  // namespace test
