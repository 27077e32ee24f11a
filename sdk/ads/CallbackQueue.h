#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace adsdk {

/// Calls to the host, held back to a later frame: what is posted during frame n runs at the first
/// delivery of frame n + 1 or later, in the order posted. A call that posts again (a reload from a
/// load-failed handler) waits for the next frame too, so delivery never loops within a frame.
class CallbackQueue {
public:
    void Post(int64_t frame, std::function<void()> call) { pending_.push_back({frame, std::move(call)}); }

    /// Runs every call posted before `frame`.
    void Deliver(int64_t frame) {
        std::vector<Entry> due;
        std::erase_if(pending_, [&](Entry& e) {
            if (e.frame >= frame) return false;
            due.push_back(std::move(e));
            return true;
        });
        for (Entry& e : due) e.call();
    }

    size_t Size() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    struct Entry {
        int64_t frame;
        std::function<void()> call;
    };
    std::vector<Entry> pending_;
};

}  // namespace adsdk
