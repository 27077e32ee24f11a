#pragma once
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

/// Book-keeping of one running coroutine frame (a started routine or a child it awaits).
struct RoutineState {
    uint64_t id = 0;
    const void* owner = nullptr;
    Routine::Handle handle;
    RoutineState* parent = nullptr;  // waiting for this one to end
    RoutineScheduler* scheduler = nullptr;
    bool cancelled = false;
    bool finished = false;
};

/// Drives timed routines. Waiting routines cost nothing per frame: time waits sit in heaps ordered by
/// wake-up time, frame waits in a list. A routine ends silently when stopped; its frame is destroyed
/// only once no routine code is on the stack.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait. `owner` groups routines for StopAll.
    RoutineHandle Start(Routine routine, const void* owner);
    /// Ends one routine (and the child it awaits). Harmless when it already ended.
    void Stop(RoutineHandle handle);
    /// Ends every routine of an owner.
    void StopAll(const void* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return states_.size(); }

    /// Resumes every routine whose wait is over (scaled waits against Time's scaled clock, real-time
    /// waits against its real clock), and every routine waiting for this frame.
    void Tick();

    // Used by the awaitables.
    void WaitScaled(RoutineState* state, float seconds);
    void WaitRealtime(RoutineState* state, float seconds);
    void WaitFrame(RoutineState* state);
    void StartChild(RoutineState* parent, Routine::Handle child);
    std::coroutine_handle<> Finish(RoutineState* state);

private:
    struct Wake {
        double time;
        uint64_t seq;
        uint64_t id;
        int64_t frame;  // frame the wait began in; a wait never ends in that same frame
        bool operator>(const Wake& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };
    using WakeHeap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

    RoutineState* NewState(Routine::Handle h, const void* owner, RoutineState* parent);
    void Resume(uint64_t id);
    void Cancel(RoutineState* state);
    void Reap();
    void DrainDue(WakeHeap& heap, double now);

    std::unordered_map<uint64_t, RoutineState*> states_;
    WakeHeap scaled_;
    WakeHeap realtime_;
    std::vector<uint64_t> nextFrame_;
    std::vector<uint64_t> frameBatch_;  // the frame waits being resumed this tick
    std::vector<uint64_t> batch_;
    std::vector<RoutineState*> dead_;
    uint64_t nextId_ = 1;
    uint64_t seq_ = 0;
    int depth_ = 0;
};

}  // namespace engine
