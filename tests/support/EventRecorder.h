#pragma once
// Every event of one class raised while the recorder lives, in the order they were raised.
#include <cstddef>
#include <vector>

#include "game/foundation/events/EventSubscriptions.h"

namespace test {

template <class E>
class EventRecorder {
public:
    EventRecorder() { subscriptions_.Subscribe<E>(this, &EventRecorder::On); }
    size_t Count() const { return records_.size(); }
    const E& operator[](size_t i) const { return records_.at(i); }
    const E& Last() const { return records_.back(); }
    void Clear() { records_.clear(); }

private:
    void On(const E& e) { records_.push_back(e); }
    std::vector<E> records_;
    EventSubscriptions subscriptions_;
};

}  // namespace test
