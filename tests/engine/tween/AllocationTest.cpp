/*
 * Checks that tweens, sequences and paths do not touch the heap once they are running. Everything
 * is created and stepped a few frames first, so that the cost of starting stays outside the
 * measured frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "tests/support/CountingAllocator.h"  // counts every allocation of this program
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class TweenAllocationTest : public test::WorldTest {};

TEST_F(TweenAllocationTest, RunningTweensAndSequencesAllocateNothingPerFrame) {
    InstallTweens(App());
    // The lambdas below keep references to these elements, so the vector must not grow after this
    // point.
    std::vector<float> values(50);
    for (int i = 0; i < 100; ++i) {
        Transform& t = GetScene().CreateObject("Moving").GetTransform();
        Tween::Position(t, {10, 0, 0}, 5.0f).SetEase(Ease::OutBack);
    }
    for (float& v : values) {
        Sequence::Create()
            .Append(Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f))
            .Insert(0.5f, Tween::FloatFromTo(0, 1, 2.0f, [&v](float x) { v += x; }))
            .AppendInterval(1.0f)
            .InsertCallback(1.0f, [] {});
    }
    Transform& walker = GetScene().CreateObject("Walker").GetTransform();
    Tween::Path(walker, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 5.0f);
    Step(3);  // every tween has started and measured its path
    int64_t before = test::AllocationCount();
    Step(60);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // 100 moves, 50 sequences and one path make 151. A sequence counts once, whatever it contains,
    // and nothing may have ended during the measurement.
    EXPECT_EQ(TweenManager::Of(App()).ActiveCount(), 100u + values.size() + 1u);
}

}  // namespace
