#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "bench/gameplay/DuelSession.h"
#include "bench/gameplay/FrameStageClock.h"
#include "bench/gameplay/PhysicsLoadRecorder.h"
#include "bench/gameplay/PlainDuelPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// One duel, twice: the whole game frame (script taps excluded), and the physics of the very same
// frames on a plain Bullet world. Each run boots, plays kWarmUpFrames, then times kMeasuredFrames one
// by one; the reported time is the median frame of the run (use repetitions for several runs).
namespace {

constexpr uint32_t kSeed = 12345;
constexpr int kWarmUpFrames = 600;    // 10 s: both sides have thrown, splats are on the screen
constexpr int kMeasuredFrames = 900;  // 15 s at 60 frames per second

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

template <class F>
double Seconds(F&& f) {
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Recording {
    bench::PhysicsLoad load;
    int playerThrows = 0, enemyThrows = 0, screenSplats = 0, levelsFinished = 0;
};

/// The duel's physics load, recorded once from an unmeasured run of the same seeded duel.
const Recording& RecordedDuel() {
    static const Recording recording = [] {
        Recording r;
        bench::DuelSession duel(kSeed);
        bench::PhysicsLoadRecorder recorder;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            duel.RunFrame();
            recorder.AfterFrame(duel.App().GetScene(), duel.App().FixedStepsLastFrame());
        }
        r.load = recorder.Load();
        r.playerThrows = duel.PlayerThrows();
        r.enemyThrows = duel.EnemyThrows();
        r.screenSplats = duel.ScreenSplats();
        r.levelsFinished = duel.LevelsFinished();
        return r;
    }();
    return recording;
}

void BM_DuelFrameGame(benchmark::State& state) {
    for (auto _ : state) {
        bench::DuelSession duel(kSeed);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) duel.RunFrame();
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            duel.BeforeFrame();
            frames.push_back(Seconds([&] { duel.App().RunFrame(); }));
        }
        state.SetIterationTime(Median(frames));
        state.counters["playerThrows"] = duel.PlayerThrows();
        state.counters["enemyThrows"] = duel.EnemyThrows();
        state.counters["screenSplats"] = duel.ScreenSplats();
        state.counters["enemyHits"] = duel.EnemyHits();
        state.counters["levelsFinished"] = duel.LevelsFinished();
    }
}
BENCHMARK(BM_DuelFrameGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DuelFramePlainBullet(benchmark::State& state) {
    const Recording& recording = RecordedDuel();
    for (auto _ : state) {
        bench::PlainDuelPhysics physics(recording.load);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) physics.RunFrame(frame);
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        for (int frame = kWarmUpFrames; frame < physics.Frames(); ++frame)
            frames.push_back(Seconds([&] { physics.RunFrame(frame); }));
        state.SetIterationTime(Median(frames));
        state.counters["playerThrows"] = recording.playerThrows;
        state.counters["enemyThrows"] = recording.enemyThrows;
        state.counters["bodiesAtEnd"] = physics.Bodies();
        state.counters["touchingPairSteps"] = static_cast<double>(physics.TouchingPairs());
    }
}
BENCHMARK(BM_DuelFramePlainBullet)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Where a game frame's time goes: the median of each part of the frame loop, in microseconds (the
// parts' medians need not add up to the frame's median). Time = the median frame, stamps included.
void BM_DuelFrameStages(benchmark::State& state) {
    for (auto _ : state) {
        bench::DuelSession duel(kSeed);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) duel.RunFrame();
        bench::FrameStageClock clock(duel.App());
        std::vector<double> frames;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            duel.BeforeFrame();
            frames.push_back(Seconds([&] { clock.RunFrame(); }));
        }
        state.SetIterationTime(Median(frames));
        for (int part = 0; part < bench::FrameStageClock::kParts; ++part)
            state.counters[std::string(bench::FrameStageClock::kNames[part]) + "_us"] =
                clock.Median(static_cast<bench::FrameStageClock::Part>(part)) * 1e6;
    }
}
BENCHMARK(BM_DuelFrameStages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both halves frame by frame in lockstep, so a busy machine slows both alike: the game's frame, then
// the plain world's replay of that same frame. Time = the game's median; the counters hold both
// medians (microseconds) and their ratio.
void BM_DuelFrameLockstep(benchmark::State& state) {
    const Recording& recording = RecordedDuel();
    for (auto _ : state) {
        bench::DuelSession duel(kSeed);
        bench::PlainDuelPhysics physics(recording.load,
                                        static_cast<bench::PlainDuelPhysics::Hulls>(state.range(0)));
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            duel.RunFrame();
            physics.RunFrame(frame);
        }
        std::vector<double> game, plain;
        double gameAwake = 0, plainAwake = 0;
        double gameBodies = 0, plainBodies = 0, gamePairs = 0, plainPairs = 0;
        engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
        for (int frame = kWarmUpFrames; frame < physics.Frames(); ++frame) {
            duel.BeforeFrame();
            game.push_back(Seconds([&] { duel.App().RunFrame(); }));
            plain.push_back(Seconds([&] { physics.RunFrame(frame); }));
            gameBodies += static_cast<double>(world->BodyCount());
            gamePairs += static_cast<double>(world->Server().ContactPairs().size());
            plainBodies += physics.Bodies();
            plainPairs += physics.ContactPairs();
            for (auto* rb : duel.App().GetScene().FindObjectsOfType<engine::Rigidbody>())
                if (!rb->IsKinematic() && !rb->IsSleeping()) gameAwake += 1;
            plainAwake += physics.Awake();
        }
        double frames = static_cast<double>(game.size());
        state.counters["gameBodies"] = gameBodies / frames;
        state.counters["plainBodies"] = plainBodies / frames;
        state.counters["gamePairs"] = gamePairs / frames;
        state.counters["plainPairs"] = plainPairs / frames;
        state.counters["gameAwake"] = gameAwake / frames;
        state.counters["plainAwake"] = plainAwake / frames;
        if (duel.PlayerThrows() != recording.playerThrows || duel.EnemyThrows() != recording.enemyThrows) {
            state.SkipWithError("the duel did not play as recorded (content changed during the run?)");
            break;
        }
        double gameMedian = Median(game), plainMedian = Median(plain);
        state.SetIterationTime(gameMedian);
        state.counters["game_us"] = gameMedian * 1e6;
        state.counters["plainBullet_us"] = plainMedian * 1e6;
        state.counters["ratio"] = gameMedian / plainMedian;
        // Frames where pieces are made or break are rare but long; the totals weigh them in.
        state.counters["totalsRatio"] =
            std::accumulate(game.begin(), game.end(), 0.0) / std::accumulate(plain.begin(), plain.end(), 0.0);
        state.counters["playerThrows"] = duel.PlayerThrows();
        state.counters["enemyThrows"] = duel.EnemyThrows();
        state.counters["screenSplats"] = duel.ScreenSplats();
    }
}
// Argument: the plain world's hulls, 0 = the mesh points as they are, 1 = margin-compensated by
// btConvexHullComputer's face shrinking.
BENCHMARK(BM_DuelFrameLockstep)
    ->ArgName("shrunkHulls")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
