#pragma once
#include <cstdio>
#include <string>

#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventSubscriptions.h"

namespace app {

/// --trace-events FILE: every delivered record as one JSON line, in delivery order:
/// {"frame":12,"event":"LevelStarted","fields":{"LevelIndex":0,...}}. Floats are written in full, so two
/// runs that played the same agree line for line.
class EventTrace {
public:
    EventTrace() = default;
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    /// Opens the file and starts recording; false with `error` when it cannot be opened.
    bool Open(const std::string& path, std::string& error);
    /// Stops and closes; false when any line could not be written.
    bool Close();
    /// The JSON line of one record (without its newline).
    static std::string Line(long long frame, const AbstractEvent& record);

private:
    void OnEventProcessed(const EventProcessed& e);

    std::FILE* file_ = nullptr;
    EventSubscriptions subscriptions_;
    bool failed_ = false;
};

}  // namespace app
