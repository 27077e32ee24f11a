/*
 * Owns the running nodes, steps them once per tween stage and turns handle ids back into nodes.
 * Add puts a node at the end of the run list and gives it a slot; Update steps the list in order
 * and frees nodes that are done. A slot is released as soon as its node finishes, is killed or is
 * detached, while the node itself stays allocated until the sweep, so callbacks may end their own
 * tween.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace engine {

namespace {
// Live managers, so that a handle outliving its manager resolves to nothing.
std::vector<TweenManager*>& Managers() {
    static std::vector<TweenManager*> managers;
    return managers;
}
// Starts at 1 so that a default TweenId, whose manager is 0, matches no manager.
uint32_t g_nextSerial = 1;
}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) {
    Managers().push_back(this);
}

// Members are destroyed in reverse order, so slots_ goes before run_. Clearing the back pointers
// first keeps a node ended during that teardown from releasing a slot that no longer exists.
TweenManager::~TweenManager() {
    auto& all = Managers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    for (auto& node : run_)
        if (node) node->manager = nullptr;
}

TweenManager* TweenManager::FromSerial(uint32_t serial) {
    for (TweenManager* m : Managers())
        if (m->serial_ == serial) return m;
    return nullptr;
}

// The application owns the manager it creates, and app_ marks it so that later calls find it
// instead of adding a second tween system.
TweenManager& TweenManager::Of(Application& app) {
    for (TweenManager* m : Managers())
        if (m->app_ == &app) return *m;
    TweenManager& manager = app.Own(std::make_unique<TweenManager>());
    manager.app_ = &app;
    app.AddSystem(FrameStage::Tweens, [&manager] { manager.Update(); });
    return manager;
}

TweenManager* TweenManager::Current() {
    Application* app = Application::Current();
    return app ? &Of(*app) : nullptr;
}

void InstallTweens(Application& app) {
    TweenManager::Of(app);
}

TweenId TweenManager::Add(std::unique_ptr<TweenNode> node) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    node->manager = this;
    node->slot = slot;
    node->runIndex = run_.size();
    // The first step counts from this reading, not from zero.
    node->lastClock = node->Clock();
    slots_[slot].node = node.get();
    TweenId id{serial_, slot, slots_[slot].generation};
    run_.push_back(std::move(node));
    return id;
}

// A reused slot has a new generation: after slot 4 of generation 1 is released it holds generation
// 2, so an old id {serial, 4, 1} gives null.
TweenNode* TweenManager::Resolve(const TweenId& id) const {
    if (id.manager != serial_ || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.node : nullptr;
}

void TweenManager::ReleaseSlot(TweenNode& node) {
    Slot& s = slots_[node.slot];
    s.node = nullptr;
    ++s.generation;
    freeSlots_.push_back(node.slot);
    node.slot = UINT32_MAX;
}

// Leaves a null entry in run_ so the other nodes' runIndex values stay right; the next sweep drops
// it. Old handles go stale because the slot is released.
std::unique_ptr<TweenNode> TweenManager::Detach(const TweenId& id) {
    TweenNode* node = Resolve(id);
    if (!node || node->stepped || node->Done() || node->runIndex >= run_.size()) return nullptr;
    std::unique_ptr<TweenNode> owned = std::move(run_[node->runIndex]);
    ReleaseSlot(*owned);
    owned->runIndex = SIZE_MAX;
    owned->manager = nullptr;
    return owned;
}

// Steps and compacts in one pass. With A, B, C where B finishes, A stays at 0, B is freed, C moves
// to 1 and the list shrinks to 2. The loop uses indices because callbacks may add nodes and
// reallocate run_.
void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    size_t kept = 0;
    // Nodes made by callbacks during this loop join its end and take their first step in it.
    for (size_t i = 0; i < run_.size(); ++i) {
        if (TweenNode* node = run_[i].get(); node && !node->Done()) {
            double now = node->Clock();
            float dt = static_cast<float>(now - node->lastClock);
            node->lastClock = now;
            node->stepped = true;
            if (!node->LinkAlive())
                node->Kill();
            else
                node->Step(dt);
        }
        TweenNode* node = run_[i].get();
        if (node && !node->Done()) {
            node->runIndex = kept;
            if (kept != i) run_[kept] = std::move(run_[i]);
            ++kept;
        } else {
            run_[i].reset();
        }
    }
    run_.resize(kept);
    updating_ = false;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(run_.begin(), run_.end(), [](const auto& n) { return n && !n->Done(); }));
}

// Only marks nodes and releases their handles; the memory is freed by the next Update.
void TweenManager::KillAll() {
    for (auto& node : run_)
        if (node) node->Kill();
}

}  // namespace engine
