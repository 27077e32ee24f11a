#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/script/InputScript.h"

namespace engine {

class Application;

/// Plays an input script into a running application, one step per frame at the end of the Input stage
/// (after the window's events), so a pointer event it queues takes effect at the next frame's start.
/// Waits count unscaled frame time, so a paused game does not stall the script. A failed expectation
/// or a command that cannot be carried out logs "FILE:LINE: reason" and quits with FailedExitCode.
/// It records every log line from construction on, for `expect-log`.
class ScriptRunner {
public:
    /// Exit code of a run the script failed.
    static constexpr int FailedExitCode = 3;

    explicit ScriptRunner(InputScript script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Adds the runner's step to the application's Input stage (after the systems already there).
    void Attach(Application& app);
    /// Ends the run with exit code 0 once the last command has run (headless runs have nobody to close them).
    void SetQuitWhenDone(bool quit) { quitWhenDone_ = quit; }

    /// Whether frames are really drawn (false headless: a screenshot would be an empty picture).
    void SetDraws(bool draws) { draws_ = draws; }
    /// Counts one event by name for `expect-event`; the program reports its events here.
    void NoteEvent(std::string_view name);
    /// Events `raise NAME` may raise, by name; the program that knows them fills this in.
    void SetRaisableEvents(std::map<std::string, std::function<void()>> events) {
        raisable_ = std::move(events);
    }
    /// "FILE:LINE: reason" for the first `raise` of an event nobody registered; empty when all are known.
    std::string CheckRaisedEvents() const;

    /// One frame's step (public for tests that drive frames themselves).
    void Step(Application& app);
    bool Done() const { return next_ >= script_.Commands().size() && !Waiting(); }
    bool Failed() const { return failed_; }
    /// The exit code of a run that ended with `exitCode`: FailedExitCode when the script failed or the run
    /// ended before an expectation it still held was checked (that is logged).
    int Finish(int exitCode);

private:
    /// Runs one command; false when the script must wait for later frames.
    bool Execute(Application& app, const ScriptCommand& c);
    void Fail(Application& app, const ScriptCommand& c, const std::string& reason);
    bool Waiting() const { return waitFrames_ > 0 || waitSeconds_ > kTimeEpsilon || condition_.command; }
    /// Checks the condition of a wait-event or wait-for; false while it still waits.
    bool ConditionMet(Application& app);
    bool DumpUI(Application& app, const std::string& file, std::string& reason) const;
    int EventCount(const std::string& name) const;
    void BeginTap(Vector2 position, int frames, double seconds);
    bool FinishPending(Application& app);
    std::optional<Vector2> UICentre(Application& app, const std::string& name, std::string& reason) const;
    bool LogContains(std::string_view text) const;

    static constexpr double kTimeEpsilon = 1e-6;

    InputScript script_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    double waitSeconds_ = 0;
    /// Where the pointer goes up when the current wait ends (taps and holds).
    std::optional<Vector2> releaseAfterWait_;
    /// A screenshot asked for last frame, checked on this one.
    const ScriptCommand* screenshotPending_ = nullptr;
    std::string screenshotFile_;
    /// The wait-event or wait-for under way: the events of that name when it began, the time left.
    struct Condition {
        const ScriptCommand* command = nullptr;
        int eventsBefore = 0;
        double secondsLeft = 0;
    } condition_;
    std::vector<std::string> logLines_;
    std::unordered_map<std::string, int> eventCounts_;
    std::map<std::string, std::function<void()>> raisable_;
    int logSink_ = -1;
    bool quitWhenDone_ = false;
    bool draws_ = true;
    bool failed_ = false;
};

}  // namespace engine
