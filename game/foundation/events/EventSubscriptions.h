#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/foundation/events/Event.h"

/// Remembers the subscriptions a component made so that none outlives it. The component still
/// subscribes and unsubscribes at its own moments through Subscribe and Unsubscribe (same rules as
/// the bus: duplicates allowed, removal of the last equal handler); whatever is still subscribed
/// when the holder is destroyed (or RemoveAll runs) is removed then, one removal per subscription.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { RemoveAll(); }

    template <class T, class C, class M>
    void Subscribe(C* target, M method) {
        auto entry = std::make_unique<Entry<T>>(typename Event<T>::Handler(target, method));
        Event<T>::AddListener(entry->handler);
        entries_.push_back(std::move(entry));
    }

    template <class T, class C, class M>
    void Unsubscribe(C* target, M method) {
        typename Event<T>::Handler handler(target, method);
        Event<T>::RemoveListener(handler);
        for (size_t i = entries_.size(); i-- > 0;) {
            auto* entry = dynamic_cast<Entry<T>*>(entries_[i].get());
            if (entry && entry->handler == handler) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    /// Removes every remaining subscription, newest first.
    void RemoveAll() {
        while (!entries_.empty()) {
            std::unique_ptr<EntryBase> entry = std::move(entries_.back());
            entries_.pop_back();
            entry->Remove();
        }
    }
    size_t Count() const { return entries_.size(); }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
        virtual void Remove() = 0;
    };
    template <class T>
    struct Entry final : EntryBase {
        explicit Entry(typename Event<T>::Handler h) : handler(std::move(h)) {}
        void Remove() override { Event<T>::RemoveListener(handler); }
        typename Event<T>::Handler handler;
    };
    std::vector<std::unique_ptr<EntryBase>> entries_;
};
