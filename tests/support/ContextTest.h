#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/EngineContext.h"

namespace test {

/// A test of engine state that needs no application: it runs in an engine context of its own, made
/// with the fixture and ended in TearDown (or when the fixture goes), so nothing it sets reaches
/// another test. Fixtures that override TearDown call this one last.
class ContextTest : public ::testing::Test {
protected:
    void TearDown() override { context_.reset(); }
    /// Ends the context and starts a fresh one, as a restart of the program would (files written by
    /// the first, such as the preferences, are complete before the second starts).
    void Restart() {
        context_.reset();
        context_.emplace();
    }

private:
    std::optional<engine::EngineContext> context_{std::in_place};
};

}  // namespace test
