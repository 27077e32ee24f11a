#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

/// A timed routine: a C++20 coroutine that waits with `co_await` and is driven by the frame loop.
///   Routine Blink() { while (true) { Toggle(); co_await wait; } }
/// Start it with Component::StartRoutine (or RoutineScheduler::Start). Awaiting a Routine inside another
/// starts it at once and resumes the caller when it ends.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a routine runs it as a child of the awaiting routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

/// Identifies a started routine, for StopRoutine. Stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Which clock a timed wait counts on.
enum class WaitClock { Scaled, Realtime };

/// Waits a number of seconds on one clock. Build once and await as often as needed: each await counts
/// from then.
template <WaitClock Clock>
class TimedWait {
public:
    explicit TimedWait(float seconds) : seconds_(seconds) {}
    float Seconds() const { return seconds_; }
    void SetSeconds(float seconds) { seconds_ = seconds; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Waits a number of scaled seconds.
using WaitForSeconds = TimedWait<WaitClock::Scaled>;
/// Waits a number of real seconds, whatever the time scale.
using WaitForSecondsRealtime = TimedWait<WaitClock::Realtime>;

/// Waits until the routine stage of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
