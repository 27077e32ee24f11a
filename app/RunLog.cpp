/*
 * Filters the engine's log by level and writes it to stderr and an optional file. Open replaces
 * the engine's own stderr echo with a sink that calls Write; the destructor undoes this.
 */
#include "app/RunLog.h"

#include <cerrno>
#include <cstring>

namespace app {

namespace {
const char* Prefix(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return "warning: ";
        case engine::LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

RunLog::~RunLog() {
    // The sink is set only after a successful Open. It goes before the file closes, so Write never
    // meets a closed file.
    if (sink_ >= 0) {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEchoToStderr(true);
    }
    if (file_) std::fclose(file_);
}

engine::LogLevel RunLog::ParseLevel(const std::string& level) {
    if (level == "warning") return engine::LogLevel::Warning;
    if (level == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

bool RunLog::Open(const std::string& level, const std::string& file, std::string& error) {
    least_ = ParseLevel(level);
    if (!file.empty()) {
        file_ = std::fopen(file.c_str(), "w");
        if (!file_) {
            error = "cannot write the log to " + file + ": " + std::strerror(errno);
            return false;
        }
    }
    // Write prints to stderr itself, so leaving the echo on would show lines twice. A failed Open
    // returns earlier and keeps the echo.
    engine::Log::SetEchoToStderr(false);
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { Write(e); });
    return true;
}

void RunLog::Write(const engine::LogEntry& entry) {
    if (entry.level < least_) return;
    const char* prefix = Prefix(entry.level);
    std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
    // After the first failure the file gets nothing more, while stderr goes on.
    if (!file_ || writeFailed_) return;
    if (std::fprintf(file_, "%s%s\n", prefix, entry.message.c_str()) < 0 || std::fflush(file_) != 0)
        writeFailed_ = true;
}

}  // namespace app
