#pragma once
#include <functional>
#include <memory>

#include "game/foundation/events/AbstractEvent.h"

/// The one first-in-first-out queue of pending deliveries shared by every channel. An action
/// queued while another runs waits until that one and everything queued before it are done, so
/// deliveries never nest.
class EventQueue {
public:
    /// Appends an action; runs the queue when it was empty (no delivery in progress).
    static void Queue(std::function<void()> action);
    /// The same for one record's delivery, without wrapping it in a std::function.
    static void QueueDelivery(void (*deliver)(const AbstractEvent&),
                              std::shared_ptr<const AbstractEvent> record);
    /// Actions waiting or running (0 whenever no delivery is running).
    static size_t Pending();

private:
    static void ProcessQueue();
};
