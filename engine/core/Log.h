#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine log: information, warning and error lines. Lines go to stderr and to every sink.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Stops (or restarts) echoing to stderr; sinks still receive every line.
    static void SetEchoToStderr(bool echo);
};

/// Collects every log line while it lives (tests assert on it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Lines of one level.
    std::vector<std::string> Messages(LogLevel level) const;
    /// True when some line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    /// True when any line contains the text.
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_ = -1;
};

}  // namespace engine
