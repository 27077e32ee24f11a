#pragma once
#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"

namespace test {

/// Runs `read` in what a fresh start of the program would find: the running state's preferences are
/// saved, then `read` runs in a new engine context on the same data directory (its saved sets and
/// store are opened afresh from the file). The running application is untouched and current again
/// afterwards. Returns what `read` returns.
template <class F>
auto Restarted(F read) {
    engine::PreferenceStore::Shared().Save();
    const std::filesystem::path data = engine::Platform::DataDirectory();
    engine::EngineContext restarted;
    engine::Platform::SetDataDirectory(data);
    return read();
}

}  // namespace test
