#pragma once
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace app {

/// The run's log: lines at or above the chosen level go to stderr and, with --log FILE, to that file
/// (each line flushed, so a crash keeps what came before it). Lines below the level still reach the
/// engine's other sinks (scripts check them).
class RunLog {
public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    /// Starts logging; false with `error` set when the file cannot be opened for writing.
    bool Open(const std::string& level, const std::string& file, std::string& error);
    /// False when a line could not be written to the file (the disk filled up, say).
    bool WriteFailed() const { return writeFailed_; }
    /// "info", "warning" or "error"; anything else is Info.
    static engine::LogLevel ParseLevel(const std::string& level);

private:
    void Write(const engine::LogEntry& entry);

    engine::LogLevel least_ = engine::LogLevel::Info;
    std::FILE* file_ = nullptr;
    int sink_ = -1;
    bool writeFailed_ = false;
};

}  // namespace app
