#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {
class Application;
}

namespace app {

/// --frame-log FILE: one line per frame, "FRAME MILLISECONDS", the wall time from the end of the frame
/// before to the end of this one (work, present and pacing together: what the player sees). The first
/// line counts from the program's start: start-up to the first frame.
class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    /// Opens the file and adds the frame-end step to the application; false with `error` when the file
    /// cannot be opened.
    bool Open(const std::string& path, engine::Application& app, std::string& error);
    /// When the program started (the first line counts from here; default: when Open ran).
    static void MarkProgramStart() { programStart_ = Clock::now(); }
    /// Writes what is buffered and closes the file; false when any line could not be written.
    bool Close();

private:
    void OnFrameEnd();

    using Clock = std::chrono::steady_clock;
    std::FILE* file_ = nullptr;
    std::string path_;
    Clock::time_point last_{};
    static inline Clock::time_point programStart_{};
    long long frame_ = 0;
    bool failed_ = false;
};

}  // namespace app
