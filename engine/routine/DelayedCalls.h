#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Calls scheduled by name on an owner, after a delay in scaled seconds (optionally repeating).
/// Several schedules of the same name all run.
class DelayedCalls {
public:
    void Schedule(const void* owner, std::string name, float delay, std::function<void()> call,
                  float repeatRate = -1);
    /// Cancels every pending call of that name on the owner.
    void Cancel(const void* owner, const std::string& name);
    void CancelAll(const void* owner);
    bool IsScheduled(const void* owner, const std::string& name) const;
    bool IsScheduled(const void* owner) const;
    /// Runs every call that is due, earliest first.
    void Tick();
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        const void* owner;
        std::string name;
        double due;
        float repeatRate;
        uint64_t seq;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    uint64_t seq_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
