#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Object.h"

namespace engine {

class TweenManager;

/// Two times closer than this are one time (float frame deltas add up with rounding).
inline constexpr double kTweenTimeTolerance = 1e-5;

/// Engine-internal base of a tween or a sequence. Game code holds a `Tween` or `Sequence` handle; the
/// manager owns the node and frees it in its next step after the node is done.
class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    /// Moves on by `dt` seconds of the node's clock (run by the manager for nodes it runs itself).
    virtual void Step(float dt) = 0;
    /// Jumps to the end, running whatever callbacks are still due, in time order, then OnComplete.
    virtual void Complete() = 0;
    /// Seconds from start to end.
    virtual float Duration() const = 0;
    /// Seconds played so far.
    virtual float Elapsed() const = 0;
    /// Stops where it stands: no more values, no callbacks, no OnComplete.
    void Kill();
    /// Finished or killed.
    bool Done() const { return finished_ || killed_; }

    /// The object the node animates: once it is destroyed the node stops silently.
    void SetTarget(const Object* target) { Hold(target_, target); }
    /// Ties the node's life to a further object (the owner of its callbacks), the same way.
    void SetLink(const Object* owner) { Hold(link_, owner); }
    bool LinkAlive() const { return (!target_ || target_->alive) && (!link_ || link_->alive); }
    void SetOnComplete(std::function<void()> call) { onComplete_ = std::move(call); }
    bool Unscaled() const { return unscaled_; }
    void SetUnscaled(bool unscaled);
    /// The clock the node reads its step time from: scaled (game) time or unscaled time.
    double Clock() const;

    // Manager book-keeping.
    TweenManager* manager = nullptr;
    uint32_t slot = UINT32_MAX;  // handle slot, UINT32_MAX once released
    size_t runIndex = SIZE_MAX;  // place in the manager's run list, SIZE_MAX when a sequence owns it
    double lastClock = 0;
    bool stepped = false;  // has run a step (it can no longer be put into a sequence)

protected:
    /// Marks the node finished, releases its handle and runs OnComplete.
    void Finish();
    /// Runs OnComplete without any book-keeping (tweens inside a sequence).
    void RunOnComplete() {
        if (onComplete_) onComplete_();
    }

private:
    void ReleaseHandle();
    static void Hold(LifeToken*& slot, const Object* object);

    LifeToken* target_ = nullptr;
    LifeToken* link_ = nullptr;
    std::function<void()> onComplete_;
    bool unscaled_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

}  // namespace engine
