#include "game/foundation/events/EventQueue.h"

#include <deque>
#include <exception>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace {
struct Action {
    void (*deliver)(const AbstractEvent&) = nullptr;
    std::shared_ptr<const AbstractEvent> record;
    std::function<void()> general;

    void Run() const {
        if (deliver)
            deliver(*record);
        else
            general();
    }
};

struct Pending {
    std::deque<Action> actions;
};
std::deque<Action>& Actions() {
    return engine::EngineContext::Current().Get<Pending>().actions;
}
}  // namespace

void EventQueue::Queue(std::function<void()> action) {
    auto& actions = Actions();
    actions.push_back(Action{nullptr, nullptr, std::move(action)});
    if (actions.size() == 1) ProcessQueue();
}

void EventQueue::QueueDelivery(void (*deliver)(const AbstractEvent&),
                               std::shared_ptr<const AbstractEvent> record) {
    auto& actions = Actions();
    actions.push_back(Action{deliver, std::move(record), {}});
    if (actions.size() == 1) ProcessQueue();
}

size_t EventQueue::Pending() {
    return Actions().size();
}

void EventQueue::ProcessQueue() {
    auto& actions = Actions();
    std::exception_ptr failure;
    while (!actions.empty()) {
        // The running action stays at the head, so that anything it queues waits behind it.
        // (References into a deque stay valid while others are appended.)
        try {
            actions.front().Run();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[EventQueue] A handler failed: ") + e.what());
            if (!failure) failure = std::current_exception();
        } catch (...) {
            engine::Log::Error("[EventQueue] A handler failed");
            if (!failure) failure = std::current_exception();
        }
        actions.pop_front();
    }
    // A failing handler aborts only its own delivery; the rest of the queue is still delivered so
    // that the queue is never left blocked. The first failure then reaches the outermost raiser.
    if (failure) std::rethrow_exception(failure);
}
