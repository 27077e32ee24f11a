/*
 * Sends each line to stderr, unless echo is off, and then to the registered sinks in the order
 * they were added. The static methods share one process-wide LogState. LogCapture builds on the
 * same calls: it registers a sink on construction, gathers entries for its queries and unregisters
 * when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Counts up from 1 without reusing ids, so LogCapture's initial -1 matches no sink.
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    // Made on first use, so static initializers elsewhere can log too.
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The length is passed along because a string_view need not end in a null character.
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    if (s.sinks.empty()) return;
    LogEntry entry{level, std::string(message)};
    // A sink may add or remove sinks; walk a copy.
    auto sinks = s.sinks;
    // A sink removed during this walk still gets the line, and one added waits for the next.
    for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // An unknown id removes nothing.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& p) { return p.first == id; }),
                sinks.end());
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place and remove the sink
    // before its entries are gone.
    sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.message.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.level == level; });
}

}  // namespace engine
