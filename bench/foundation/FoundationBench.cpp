#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace {
class Hit : public Event<Hit> {
public:
    explicit Hit(int amount) : Amount(amount) {}
    const int Amount;
};

struct Listener {
    int64_t total = 0;
    void OnHit(const Hit& e) { total += e.Amount; }
};

// Raising one record with three listeners, its EventProcessed delivery included.
void BM_RaiseWithThreeListeners(benchmark::State& state) {
    Listener a, b, c;
    Hit::AddListener(&a, &Listener::OnHit);
    Hit::AddListener(&b, &Listener::OnHit);
    Hit::AddListener(&c, &Listener::OnHit);
    int i = 0;
    for (auto _ : state) Hit(++i).Invoke();
    benchmark::DoNotOptimize(a.total + b.total + c.total);
    Hit::RemoveListener(&a, &Listener::OnHit);
    Hit::RemoveListener(&b, &Listener::OnHit);
    Hit::RemoveListener(&c, &Listener::OnHit);
}
BENCHMARK(BM_RaiseWithThreeListeners);

// The same work as three direct std::function calls, for scale.
void BM_ThreeDirectFunctionCalls(benchmark::State& state) {
    Listener a, b, c;
    std::vector<std::function<void(const Hit&)>> calls = {[&a](const Hit& e) { a.OnHit(e); },
                                                          [&b](const Hit& e) { b.OnHit(e); },
                                                          [&c](const Hit& e) { c.OnHit(e); }};
    benchmark::DoNotOptimize(calls.data());
    int i = 0;
    for (auto _ : state) {
        Hit record(++i);
        for (auto& call : calls) call(record);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(a.total + b.total + c.total);
}
BENCHMARK(BM_ThreeDirectFunctionCalls);

// A data directory of its own with a game-state set of three savables and a settings set of two.
class SaveBenchData {
public:
    SaveBenchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "splat-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::Platform::SetDataDirectory(dir_);
        currency = GameState::Default().Get<CurrencySavable>();
        GameState::Default().Get<LevelIndexSavable>();
        GameState::Default().Get<CollectionSavable>()->Unlock("Hat");
        GameSettings::Default().Get<MusicSettingSavable>();
        GameSettings::Default().Get<AudioSettingSavable>();
        engine::PreferenceStore::Shared().Save();
    }
    ~SaveBenchData() {
        currency.reset();
        context_.reset();  // the sets and the store go with it, before their folder
        std::filesystem::remove_all(dir_);
    }
    std::shared_ptr<CurrencySavable> currency;

private:
    std::optional<engine::EngineContext> context_{std::in_place};  // what the constructor sets lives in it
    std::filesystem::path dir_;
};

// One savable change as the main thread pays for it: SavableChanged, both documents rebuilt and
// stored, and the store's snapshot handed to the writer thread (the write itself runs there).
void BM_SavableChange(benchmark::State& state) {
    SaveBenchData data;
    int i = 0;
    for (auto _ : state) data.currency->SetValue(++i);
    engine::PreferenceStore::Shared().Save();
}
BENCHMARK(BM_SavableChange)->Unit(benchmark::kMicrosecond);

// The same change waited for until it is durable (temporary file, fsync, rename, directory fsync):
// what pausing or exiting right after a change costs.
void BM_SavableChangeWaitedFor(benchmark::State& state) {
    SaveBenchData data;
    int i = 0;
    for (auto _ : state) {
        data.currency->SetValue(++i);
        engine::PreferenceStore::Shared().Save();
    }
}
BENCHMARK(BM_SavableChangeWaitedFor)->Unit(benchmark::kMicrosecond);
}  // namespace
