/*
 * Runs named callbacks after a delay on Time's clock, once or repeatedly. Schedule appends to
 * calls_, cancelling only marks entries, and Tick runs what is due and then erases the marked
 * ones, so a callback may schedule or cancel calls while Tick is working.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void DelayedCalls::Schedule(const void* owner, std::string name, float delay, std::function<void()> call,
                            float repeatRate) {
    calls_.push_back({owner, std::move(name), Time::TimeSinceStart() + std::max(0.0f, delay), repeatRate,
                      seq_++, std::move(call)});
}

void DelayedCalls::Cancel(const void* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(const void* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool DelayedCalls::IsScheduled(const void* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool DelayedCalls::IsScheduled(const void* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

void DelayedCalls::Tick() {
    if (calls_.empty()) return;
    double now = Time::TimeSinceStart() + 1e-9;
    // Due calls in time order, then in the order they were scheduled.
    std::vector<std::pair<double, uint64_t>> order;
    // The due calls are listed before any runs, so a call scheduled during this Tick waits for the
    // next one, even with delay 0.
    for (auto& c : calls_)
        if (!c.cancelled && c.due <= now) order.emplace_back(c.due, c.seq);
    if (!order.empty()) {
        std::sort(order.begin(), order.end());
        for (auto& [time, seq] : order) {
            auto it = std::find_if(calls_.begin(), calls_.end(),
                                   [seq = seq](const Call& c) { return c.seq == seq; });
            if (it == calls_.end() || it->cancelled) continue;
            // Copied because the callback may grow calls_, which would move the stored function
            // while it runs.
            std::function<void()> fn = it->call;
            // The next run counts from the due time, not from now, so lateness does not add up:
            // due at 10.0 with rate 0.5 and run at 10.1, it is next due at 10.5.
            if (it->repeatRate > 0)
                it->due += it->repeatRate;
            else
                it->cancelled = true;
            fn();  // may schedule or cancel calls; `it` is not used after this
        }
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
