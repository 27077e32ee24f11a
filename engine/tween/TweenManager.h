#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class Application;

/// Identifies a tween or sequence for its handle; stale ids resolve to nothing.
struct TweenId {
    uint32_t manager = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

/// Runs every tween and sequence of one application, at the frame's tween stage. A tween reads its
/// start value at its first step and counts its time from the frame it was made in, so one made
/// during this frame's updates takes its first step (of no time) in this frame's tween stage. Stepping
/// a running tween allocates nothing.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The tween manager of an application, installed at its tween stage on first use.
    static TweenManager& Of(Application& app);
    /// The tween manager of the running application (nullptr when no application runs).
    static TweenManager* Current();

    /// One step of every tween: each moves by the time its clock (scaled or unscaled) advanced since
    /// its last step. Steps started from inside a tween callback are ignored.
    void Update();
    /// Tweens and sequences not yet done.
    size_t ActiveCount() const;
    /// Kills everything, without callbacks.
    void KillAll();

    // Used by the handles.
    TweenId Add(std::unique_ptr<TweenNode> node);
    TweenNode* Resolve(const TweenId& id) const;
    /// Takes a node that has not stepped yet out of the run list (to put it into a sequence).
    std::unique_ptr<TweenNode> Detach(const TweenId& id);
    void ReleaseSlot(TweenNode& node);
    static TweenManager* FromSerial(uint32_t serial);

private:
    struct Slot {
        TweenNode* node = nullptr;
        uint32_t generation = 1;
    };

    std::vector<std::unique_ptr<TweenNode>> run_;  // in creation order; null once detached
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    Application* app_ = nullptr;
    uint32_t serial_;
    bool updating_ = false;
};

/// Runs tweens in this application (the same as the first TweenManager::Of).
void InstallTweens(Application& app);

}  // namespace engine
