/*
 * Drives coroutines through their start, waits, child routines and end. Awaiting a timer or a
 * frame stores the routine's id in a heap or list, and Tick later passes those ids to Resume,
 * which ignores routines that have ended. A child runs nested inside its parent's await, and
 * Finish hands back the parent to continue. Stopping only marks a state and queues it in dead_;
 * Reap destroys the frames once depth_ is zero, since a frame still on the call stack must not be
 * freed.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    RoutineState* state = h.promise().state;
    std::coroutine_handle<> next = state->scheduler->Finish(state);
    // The parent continues on top of the finished child's call, so the child's frame must outlive
    // this resume; Reap waits for that.
    if (next) next.resume();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    state->scheduler->StartChild(state, child);
}

template <WaitClock Clock>
void TimedWait<Clock>::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    if constexpr (Clock == WaitClock::Scaled)
        s->scheduler->WaitScaled(s, seconds_);
    else
        s->scheduler->WaitRealtime(s, seconds_);
}
// The member template is defined in this source file, so both clocks are instantiated here for
// other files to link against.
template class TimedWait<WaitClock::Scaled>;
template class TimedWait<WaitClock::Realtime>;

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->scheduler->WaitFrame(s);
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineState* RoutineScheduler::NewState(Routine::Handle h, const void* owner, RoutineState* parent) {
    auto* s = new RoutineState;
    s->id = nextId_++;
    s->owner = owner;
    s->handle = h;
    s->parent = parent;
    s->scheduler = this;
    h.promise().state = s;
    states_.emplace(s->id, s);
    return s;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) return {};
    RoutineState* s = NewState(routine.Release(), owner, nullptr);
    // Copied first, because a routine that ends without waiting may have its state deleted inside
    // Resume.
    uint64_t id = s->id;
    Resume(id);
    return RoutineHandle{id};
}

void RoutineScheduler::StartChild(RoutineState* parent, Routine::Handle child) {
    RoutineState* s = NewState(child, parent->owner, parent);
    if (parent->cancelled) s->cancelled = true;
    if (s->cancelled) {
        // A child of a stopped parent never starts, but its suspended frame still has to be freed.
        dead_.push_back(s);
        return;
    }
    // The child runs now, nested inside the parent's resumption.
    s->handle.resume();
}

std::coroutine_handle<> RoutineScheduler::Finish(RoutineState* state) {
    state->finished = true;
    RoutineState* parent = state->parent;
    // Cancel queues a normally ended routine for Reap. One stopped earlier is already queued, and
    // a second entry would free it twice.
    if (!state->cancelled) Cancel(state);
    if (parent && !parent->cancelled) return parent->handle;
    return {};
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = states_.find(id);
    if (it == states_.end() || it->second->cancelled) return;
    ++depth_;
    it->second->handle.resume();
    --depth_;
    if (depth_ == 0) Reap();
}

void RoutineScheduler::Cancel(RoutineState* state) {
    if (state->cancelled) return;
    state->cancelled = true;
    dead_.push_back(state);
}

void RoutineScheduler::Reap() {
    // Destroying a frame runs the destructors of its locals, which may stop further routines, so
    // dead_ is swapped out and checked again until it stays empty.
    while (!dead_.empty()) {
        std::vector<RoutineState*> dead;
        dead.swap(dead_);
        for (RoutineState* s : dead) {
            states_.erase(s->id);
            // A finished frame sits at its final suspension; a stopped one at some wait. Both can go.
            if (s->handle) s->handle.destroy();
            delete s;
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = states_.find(handle.id);
    if (it == states_.end()) return;
    // Stop the whole chain: this routine and every child it is waiting for.
    std::vector<RoutineState*> chain;
    for (auto& [id, s] : states_) {
        // Walks up from each state, so a grandchild reaches the target through its parent and is
        // stopped with it.
        for (RoutineState* p = s; p; p = p->parent)
            if (p == it->second) {
                chain.push_back(s);
                break;
            }
    }
    for (RoutineState* s : chain) Cancel(s);
    if (depth_ == 0) Reap();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& [id, s] : states_)
        if (s->owner == owner) Cancel(s);
    if (depth_ == 0) Reap();
}

void RoutineScheduler::StopEverything() {
    for (auto& [id, s] : states_) Cancel(s);
    if (depth_ == 0) Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = states_.find(handle.id);
    return it != states_.end() && !it->second->cancelled;
}

void RoutineScheduler::WaitScaled(RoutineState* state, float seconds) {
    scaled_.push({Time::TimeSinceStart() + std::max(0.0f, seconds), seq_++, state->id, Time::FrameCount()});
}

void RoutineScheduler::WaitRealtime(RoutineState* state, float seconds) {
    realtime_.push(
        {Time::RealtimeSinceStartup() + std::max(0.0f, seconds), seq_++, state->id, Time::FrameCount()});
}

void RoutineScheduler::WaitFrame(RoutineState* state) {
    nextFrame_.push_back(state->id);
}

void RoutineScheduler::DrainDue(WakeHeap& heap, double now) {
    batch_.clear();
    // Waits begun this frame end at the earliest next frame (their due time is never before the older
    // waits that are due, so stopping at the first of them skips none of those).
    int64_t frame = Time::FrameCount();
    // A zero-second wait begun in frame 10 is due at once but stays in the heap until the frame
    // count reaches 11. The 1e-9 absorbs rounding in the times.
    while (!heap.empty() && heap.top().time <= now + 1e-9 && heap.top().frame < frame) {
        batch_.push_back(heap.top().id);
        heap.pop();
    }
    for (size_t i = 0; i < batch_.size(); ++i) Resume(batch_[i]);
}

void RoutineScheduler::Tick() {
    double scaledNow = Time::TimeSinceStart();
    double realNow = Time::RealtimeSinceStartup();
    if (!nextFrame_.empty()) {
        // Two buffers that keep their capacity, so steady frame waits do not allocate.
        frameBatch_.swap(nextFrame_);
        // A routine that waits for a frame again is added to nextFrame_, now the other buffer, so
        // it resumes at the next Tick and not in this loop.
        for (size_t i = 0; i < frameBatch_.size(); ++i) Resume(frameBatch_[i]);
        frameBatch_.clear();
    }
    DrainDue(scaled_, scaledNow);
    DrainDue(realtime_, realNow);
}

}  // namespace engine
