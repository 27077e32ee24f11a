/*
 * Writes delivered events to a file as JSON lines. Open subscribes to EventProcessed, and each
 * notification carries the inner event, whose fields a visitor gathers into a JSON object that
 * Line wraps with frame number and name. A write error is remembered in failed_ and reported by
 * Close, so call Close to learn the outcome; the destructor closes too but drops the result.
 */
#include "app/EventTrace.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/foundation/events/EventFieldVisitor.h"

namespace app {

namespace {

/// Collects a record's fields into a JSON object.
class JsonFields : public EventFieldVisitor {
public:
    // The ordered type keeps fields as visited instead of sorting them by name.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    void Int(std::string_view name, long long value) override { Set(name, value); }
    void Bool(std::string_view name, bool value) override { Set(name, value); }
    void Float(std::string_view name, double value) override { Set(name, value); }
    void String(std::string_view name, const std::string& value) override { Set(name, value); }
    void Enum(std::string_view name, std::string_view member) override { Set(name, std::string(member)); }
    // The braces make a JSON array, so a vector reads as [x,y,z] without component names.
    void Vector(std::string_view name, const engine::Vector3& v) override { Set(name, {v.x, v.y, v.z}); }
    void Color(std::string_view name, const engine::Color& c) override { Set(name, {c.r, c.g, c.b, c.a}); }
    void Null(std::string_view name) override { Set(name, nullptr); }
    // A null pointer is written as JSON null, which keeps it apart from an empty name.
    void ObjectName(std::string_view name, const std::string* objectName) override {
        if (objectName)
            Set(name, *objectName);
        else
            Set(name, nullptr);
    }

private:
    void Set(std::string_view name, nlohmann::ordered_json value) {
        // A name visited twice keeps its first position but takes the later value.
        fields[std::string(name)] = std::move(value);
    }
};

}  // namespace

EventTrace::~EventTrace() {
    Close();
}

bool EventTrace::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the event trace to " + path + ": " + std::strerror(errno);
        return false;
    }
    // Subscribed only once the file is open, so a failed Open records nothing.
    subscriptions_.Subscribe<EventProcessed>(this, &EventTrace::OnEventProcessed);
    return true;
}

std::string EventTrace::Line(long long frame, const AbstractEvent& record) {
    JsonFields fields;
    record.VisitFields(fields);
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["event"] = std::string(record.EventName());
    line["fields"] = std::move(fields.fields);
    // Names come from content and may hold any bytes; replace what is not UTF-8 instead of throwing.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventTrace::OnEventProcessed(const EventProcessed& e) {
    if (!file_ || !e.InnerEvent) return;
    std::string line = Line(engine::Time::FrameCount(), *e.InnerEvent);
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0) failed_ = true;
}

bool EventTrace::Close() {
    // Unsubscribing comes first so that no event arrives for a file being closed.
    subscriptions_.RemoveAll();
    if (!file_) return !failed_;
    // Buffered lines may reach the disk only here, so a full disk can show up first as a failing
    // fclose.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace app
