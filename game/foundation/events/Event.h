#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/EngineContext.h"
#include "game/foundation/events/AbstractEvent.h"
#include "game/foundation/events/AnalyticsParameterWriter.h"
#include "game/foundation/events/EventFieldWriter.h"
#include "game/foundation/events/EventHandler.h"
#include "game/foundation/events/EventQueue.h"

namespace detail {
/// The unqualified class name of a record type (records live in the global namespace).
std::string DemangledName(const std::type_info& type);
}  // namespace detail

/// Base of every record class X (declared `class X : public Event<X>`). Each record class is its
/// own channel: its own handler list, in subscription order, whose first handler is always the
/// channel's SetLast, and its own Last record. Channels live in the current application's engine
/// context, so a new application starts with no handlers and no Last record.
template <class T>
class Event : public AbstractEvent {
public:
    using Handler = EventHandler<T>;

    /// Appends a handler, also when an equal one is already there (it is then called twice).
    static void AddListener(Handler handler);
    template <class C, class M>
    static void AddListener(C* target, M method) {
        AddListener(Handler(target, method));
    }
    /// Removes the last occurrence of an equal handler; nothing when there is none.
    static void RemoveListener(const Handler& handler);
    template <class C, class M>
    static void RemoveListener(C* target, M method) {
        RemoveListener(Handler(target, method));
    }

    /// Raises `record` on this channel: delivered now when no delivery is running, else queued
    /// behind everything already queued; followed by its EventProcessed.
    static void Invoke(std::shared_ptr<const T> record);
    /// Raises this record itself (the usual form: `LevelStarted(0, 5, 0.2f).Invoke()`).
    void Invoke() const;

    /// The most recently delivered record of this class; null until the first delivery.
    static std::shared_ptr<const T> Last() { return Channel().last; }
    /// Stores `record` as Last (the channel's first handler in every delivery).
    static void SetLast(const T& record);
    /// Handlers in the list, SetLast included.
    static size_t ListenerCount() { return Channel().listeners->size(); }

    std::string_view EventName() const override {
        static const std::string name = detail::DemangledName(typeid(T));
        return name;
    }
    bool IsAnalyticsEvent() const override {
        if constexpr (requires { T::AnalyticsEvent; })
            return T::AnalyticsEvent;
        else
            return false;
    }
    void VisitAnalyticsParameters(AnalyticsParameterVisitor& visitor) const override {
        if constexpr (requires(const T& t, AnalyticsParameterWriter& w) { t.AnalyticsParameters(w); }) {
            AnalyticsParameterWriter writer{visitor};
            static_cast<const T&>(*this).AnalyticsParameters(writer);
        }
    }
    /// A record lists its fields in Fields(w); one without lists its analytics parameters, if any.
    void VisitFields(EventFieldVisitor& visitor) const override {
        [[maybe_unused]] EventFieldWriter writer{visitor};
        [[maybe_unused]] const T& self = static_cast<const T&>(*this);
        if constexpr (requires(const T& t, EventFieldWriter& w) { t.Fields(w); })
            self.Fields(writer);
        else if constexpr (requires(const T& t, EventFieldWriter& w) { t.AnalyticsParameters(w); })
            self.AnalyticsParameters(writer);
    }

protected:
    Event() = default;
    Event(const Event&) = default;

private:
    using List = std::vector<Handler>;
    struct State {
        // Copy on write: a delivery keeps the list it started with while handlers change the channel.
        std::shared_ptr<const List> listeners = std::make_shared<const List>(List{Handler(&Event::SetLast)});
        std::shared_ptr<const T> last;
    };
    static State& Channel() { return engine::EngineContext::Current().Get<State>(); }
    static void Deliver(const AbstractEvent& record);
};

/// Raised by the bus after every delivered record of any other class, carrying that record.
class EventProcessed : public Event<EventProcessed> {
public:
    explicit EventProcessed(std::shared_ptr<const AbstractEvent> innerEvent)
        : InnerEvent(std::move(innerEvent)) {}
    const std::shared_ptr<const AbstractEvent> InnerEvent;
};

template <class T>
void Event<T>::AddListener(Handler handler) {
    State& s = Channel();
    auto list = std::make_shared<List>(*s.listeners);
    list->push_back(std::move(handler));
    s.listeners = std::move(list);
}

template <class T>
void Event<T>::RemoveListener(const Handler& handler) {
    State& s = Channel();
    const List& current = *s.listeners;
    for (size_t i = current.size(); i-- > 0;) {
        if (!(current[i] == handler)) continue;
        auto list = std::make_shared<List>(current);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        s.listeners = std::move(list);
        return;
    }
}

template <class T>
void Event<T>::Deliver(const AbstractEvent& record) {
    // The list in force when the delivery starts serves the whole delivery.
    std::shared_ptr<const List> listeners = Channel().listeners;
    const T& e = static_cast<const T&>(record);
    for (const Handler& handler : *listeners) handler(e);
}

template <class T>
void Event<T>::Invoke(std::shared_ptr<const T> record) {
    SPLAT_ASSERT(record != nullptr, "a record passed to the bus must not be null");
    const AbstractEvent& raw = *record;
    const bool isProcessed = typeid(raw) == typeid(EventProcessed);
    EventQueue::QueueDelivery(&Event::Deliver, record);
    if (!isProcessed)
        Event<EventProcessed>::Invoke(std::make_shared<const EventProcessed>(std::move(record)));
}

template <class T>
void Event<T>::Invoke() const {
    const T& self = static_cast<const T&>(*this);
    // A record already in shared ownership is raised as it is; a stack record moves into one.
    if (auto owned = self.weak_from_this().lock())
        Invoke(std::static_pointer_cast<const T>(owned));
    else
        Invoke(std::make_shared<const T>(self));
}

template <class T>
void Event<T>::SetLast(const T& record) {
    auto owned = record.weak_from_this().lock();
    Channel().last = owned ? std::static_pointer_cast<const T>(owned) : std::make_shared<const T>(record);
}
