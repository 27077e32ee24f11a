// The analytics stand-in on the main thread: one LogEvent (id, JSON line, one append) with and without a
// running uploader, and reading 10 000 kept events back as the report tool does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/platform/Platform.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"

namespace {

using namespace sdk::analytics;
namespace fs = std::filesystem;

// A data directory of its own, set in an engine context of its own that ends before the folder goes.
struct DataDirectory {
    DataDirectory() {
        std::string pattern = (fs::temp_directory_path() / "splat-bench-analytics-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::Platform::SetDataDirectory(path);
    }
    ~DataDirectory() {
        context.reset();
        fs::remove_all(path);
    }
    std::optional<engine::EngineContext> context{std::in_place};
    fs::path path;
};

const EventParameters kLevelFinished{{"LevelIndex", "12"},
                                     {"LevelResult", "Completed"},
                                     {"TotalScore", "340"},
                                     {"Currency", "1250"},
                                     {"UnlockProgress", "0.25"}};

void LogEvents(benchmark::State& state, const std::string& endpoint) {
    DataDirectory dir;
    AnalyticsSdkValues values;
    values.endpoint = endpoint;
    values.retryDelay = 60;  // the uploader stays alive and waiting during the run
    LocalAnalyticsSdk sdk;
    sdk.UseSettings(values);
    sdk.StartSession({}, "key");
    for (auto _ : state) sdk.LogEvent("LevelFinished", kLevelFinished);
    state.SetItemsProcessed(state.iterations());
}

void BM_LogEventKeptOnDevice(benchmark::State& state) {
    LogEvents(state, "");
}
BENCHMARK(BM_LogEventKeptOnDevice);

// Port 9 (discard) on the loopback: nothing listens, so the uploader's first request fails and it waits.
void BM_LogEventWithUploader(benchmark::State& state) {
    LogEvents(state, "http://127.0.0.1:9/events");
}
BENCHMARK(BM_LogEventWithUploader);

void BM_ReadAllEvents(benchmark::State& state) {
    DataDirectory dir;
    {
        LocalAnalyticsSdk sdk;
        sdk.UseSettings({});
        sdk.StartSession({}, "key");
        for (int i = 0; i < 10000; ++i) sdk.LogEvent("LevelFinished", kLevelFinished);
    }
    for (auto _ : state) benchmark::DoNotOptimize(EventLog::ReadAll(LocalAnalyticsSdk::EventDirectory()));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadAllEvents)->Unit(benchmark::kMillisecond);

}  // namespace
