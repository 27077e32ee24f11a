/*
 * Logs frame durations from a step that Open adds to the application's end-of-frame stage, each
 * measured from the previous end on a steady clock.
 */
#include "app/FrameLog.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/Application.h"

namespace app {

FrameLog::~FrameLog() {
    Close();
}

bool FrameLog::Open(const std::string& path, engine::Application& app, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the frame log to " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    // A zero time point means MarkProgramStart was not called.
    last_ = programStart_ == Clock::time_point{} ? Clock::now() : programStart_;
    // The step captures this and is not removed by Close, so the object must outlive the
    // application's last frame; after Close the step returns at once.
    app.AddSystem(engine::FrameStage::EndOfFrame, [this] { OnFrameEnd(); });
    return true;
}

void FrameLog::OnFrameEnd() {
    if (!file_) return;
    Clock::time_point now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    if (std::fprintf(file_, "%lld %.3f\n", frame_++, ms) < 0) failed_ = true;
}

bool FrameLog::Close() {
    if (!file_) return !failed_;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace app
