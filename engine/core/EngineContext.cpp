#include "engine/core/EngineContext.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Live contexts, oldest first; the newest is current unless a Scope says otherwise.
std::vector<EngineContext*>& Live() {
    static std::vector<EngineContext*>* live = new std::vector<EngineContext*>;  // outlives every context
    return *live;
}
}  // namespace

EngineContext::EngineContext() : slots_(kFixedSlots) {
    Live().push_back(this);
    current_ = this;
}

EngineContext::~EngineContext() {
    // Destructors of the state run with this context current, so what they unsubscribe from or
    // release is this context's. A slot made during the teardown is torn down too.
    EngineContext* outer = current_;
    current_ = this;
    while (!order_.empty()) {
        size_t id = order_.back();
        order_.pop_back();
        Slot slot = slots_[id];
        slots_[id] = Slot{};
        slot.destroy(slot.object);
    }
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (outer == this || outer == nullptr)
        current_ = live.empty() ? nullptr : live.back();
    else
        current_ = outer;
}

void EngineContext::Store(size_t id, void* object, void (*destroy)(void*)) {
    if (id >= slots_.size()) slots_.resize(id + 1);
    slots_[id] = Slot{object, destroy};
    order_.push_back(id);
}

size_t EngineContext::NextSlotId() {
    static std::atomic<size_t> next{kFixedSlots};
    return next++;
}

EngineContext& EngineContext::Process() {
    // Never destroyed: state used after the last application (static destructors) still finds it.
    static EngineContext* process = [] {
        EngineContext* c = new EngineContext;
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), c), live.end());
        current_ = nullptr;
        return c;
    }();
    return *process;
}

}  // namespace engine
