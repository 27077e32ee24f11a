/*
 * Plays the parsed commands against the application, running as many in one frame as need no
 * waiting. Step first settles the current condition or wait, then finishes what that wait was for
 * (a pointer release, a screenshot check), then executes commands until one has to wait, fails or
 * quits. The commands share one wait state, made of a frame count, a time and a condition, and the
 * script goes on when none of them is left. Log lines and event counts are gathered meanwhile, for
 * the expectations to look up. Finish turns the state at the end into the exit code.
 */
#include "engine/script/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/script/UIProbe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScriptRunner::ScriptRunner(InputScript script) : script_(std::move(script)) {
    // The sink captures this, so it must be removed before the runner is gone; the destructor does
    // that.
    logSink_ = Log::AddSink([this](const LogEntry& e) { logLines_.push_back(e.message); });
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveSink(logSink_);
}

void ScriptRunner::Attach(Application& app) {
    // The step holds the runner and the application by address, so both must live as long as the
    // stage can run it.
    app.AddSystem(FrameStage::Input, [this, &app] { Step(app); });
}

void ScriptRunner::NoteEvent(std::string_view name) {
    ++eventCounts_[std::string(name)];
}

std::string ScriptRunner::CheckRaisedEvents() const {
    for (const ScriptCommand& c : script_.Commands()) {
        // Only the names are checked and nothing is raised, so this can run before the script
        // starts, once the raisable events are set.
        if (c.op != ScriptOp::Raise || raisable_.count(c.text)) continue;
        std::string known;
        for (const auto& [name, raise] : raisable_) known += (known.empty() ? "" : ", ") + name;
        return script_.Where(c) + ": raise: no event named " + c.text +
               " (known: " + (known.empty() ? "none" : known) + ")";
    }
    return {};
}

void ScriptRunner::Step(Application& app) {
    if (failed_) return;
    if (condition_.command && !ConditionMet(app)) return;
    if (Waiting()) {
        // Both counters run down together and the wait ends when both are used up. After "frames
        // 3" the next steps leave 2, 1 and 0, and the third one carries on with the script.
        --waitFrames_;
        waitSeconds_ -= Time::UnscaledDeltaTime();
        if (Waiting()) return;
    }
    // A hold drives the frame count below zero while its seconds run, and the time can overshoot.
    // Clearing both keeps leftovers out of the next wait.
    waitFrames_ = 0;
    waitSeconds_ = 0;
    if (!FinishPending(app)) return;
    while (next_ < script_.Commands().size()) {
        const ScriptCommand& c = script_.Commands()[next_++];
        // Execute can return true after a failure, since failing sets no wait, so failed_ is
        // tested as well.
        if (!Execute(app, c) || failed_) return;
    }
    // The test for an earlier request keeps this 0 from following the exit code already given by a
    // quit command.
    if (quitWhenDone_ && !app.QuitRequested()) app.Quit(0);
}

bool ScriptRunner::FinishPending(Application& app) {
    if (releaseAfterWait_) {
        Input::QueuePointerUp(*releaseAfterWait_);
        releaseAfterWait_.reset();
    }
    if (const ScriptCommand* shot = screenshotPending_) {
        screenshotPending_ = nullptr;
        std::error_code ec;
        // The old file was removed when the capture was requested, so a file with content here
        // comes from after that request.
        auto size = std::filesystem::file_size(screenshotFile_, ec);
        if (ec || size == 0) {
            Fail(app, *shot, "the frame could not be written to " + screenshotFile_);
            return false;
        }
    }
    return true;
}

// Only the press is queued now; FinishPending queues the release at the same position once the
// wait is over.
void ScriptRunner::BeginTap(Vector2 position, int frames, double seconds) {
    Input::QueuePointerDown(position);
    releaseAfterWait_ = position;
    waitFrames_ = frames;
    waitSeconds_ = seconds;
}

bool ScriptRunner::Execute(Application& app, const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Wait:
            waitSeconds_ = c.seconds;
            break;
        case ScriptOp::Frames:
            waitFrames_ = c.count;
            break;
        case ScriptOp::Tap:
            BeginTap(c.position, 1, 0);
            break;
        case ScriptOp::Press:
            // Sets no wait, so the next command runs in the same frame. A script that wants the
            // pointer held down needs a wait or frames command before the release.
            Input::QueuePointerDown(c.position);
            break;
        case ScriptOp::Release:
            Input::QueuePointerUp(c.position);
            break;
        case ScriptOp::Hold:
            // The one frame is a minimum: even a hold of 0 seconds releases a frame after the
            // press.
            BeginTap(c.position, 1, c.seconds);
            break;
        case ScriptOp::TapUI: {
            std::string reason;
            if (auto centre = UICentre(app, c.text, reason))
                BeginTap(*centre, 1, 0);
            else
                Fail(app, c, reason);
            break;
        }
        case ScriptOp::Screenshot: {
            RenderModule* render = RenderModule::Current();
            if (!render || !draws_) {
                Fail(app, c,
                     render ? "this run draws nothing (headless): run with a window"
                            : "nothing renders in this run");
                break;
            }
            screenshotFile_ = script_.Resolve(c.text);
            std::error_code ec;
            std::filesystem::remove(screenshotFile_, ec);  // an old file must not pass for this frame
            render->CaptureNextFrame(screenshotFile_);
            // Points into the script's own command list, which the runner does not change, so the
            // pointer is still valid next frame.
            screenshotPending_ = &c;
            waitFrames_ = 1;
            break;
        }
        case ScriptOp::WaitEvent:
        case ScriptOp::WaitFor:
            // Records how often the event has been seen so far, so that only later ones end the
            // wait. The condition is tested at once, and if it already holds the script continues
            // in this frame.
            condition_ = {&c, EventCount(c.text), c.seconds};
            return ConditionMet(app) && !Waiting();
        case ScriptOp::DumpUI: {
            std::string reason;
            if (!DumpUI(app, script_.Resolve(c.text), reason)) Fail(app, c, reason);
            break;
        }
        case ScriptOp::ExpectText: {
            std::string reason;
            auto element = UIProbe::Inspect(app.GetScene(), c.text, reason);
            if (!element)
                Fail(app, c, reason);
            else if (!element->text)
                Fail(app, c, c.text + " shows no text");
            else if (*element->text != c.expected)
                Fail(app, c, c.text + " shows \"" + *element->text + "\", expected \"" + c.expected + "\"");
            break;
        }
        case ScriptOp::ExpectLog:
            if (!LogContains(c.text)) Fail(app, c, "no log line so far contains \"" + c.text + "\"");
            break;
        case ScriptOp::ExpectEvent: {
            auto it = eventCounts_.find(c.text);
            int seen = it == eventCounts_.end() ? 0 : it->second;
            if (seen < c.count)
                Fail(app, c, Format("{0} seen {1} so far, expected at least {2}", c.text, seen, c.count));
            break;
        }
        case ScriptOp::Raise: {
            auto it = raisable_.find(c.text);
            if (it == raisable_.end())
                Fail(app, c, "no event named " + c.text);
            else
                it->second();
            break;
        }
        case ScriptOp::Quit:
            // Skips the remaining commands, so Finish does not report expectations placed after
            // the quit.
            next_ = script_.Commands().size();
            app.Quit(c.count);
            return false;
    }
    return !Waiting();
}

std::optional<Vector2> ScriptRunner::UICentre(Application& app, const std::string& name,
                                              std::string& reason) const {
    SceneObject* object = app.GetScene().Find(name);
    if (!object) {
        reason = "no active object named " + name;
        return std::nullopt;
    }
    auto* rect = dynamic_cast<RectTransform*>(&object->GetTransform());
    if (!rect || !object->GetComponentInParent<Canvas>()) {
        reason = name + " is not a UI object on a canvas";
        return std::nullopt;
    }
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The mean of the corners is the centre even for a rotated rectangle. Corners (0,0), (0,20),
    // (100,20) and (100,0) sum to (200,40), which gives (50,10).
    Vector3 sum = corners[0] + corners[1] + corners[2] + corners[3];
    return Vector2(sum.x / 4, sum.y / 4);
}

int ScriptRunner::EventCount(const std::string& name) const {
    auto it = eventCounts_.find(name);
    return it == eventCounts_.end() ? 0 : it->second;
}

bool ScriptRunner::ConditionMet(Application& app) {
    // Refers to the command in the script, not to condition_, so it stays usable after condition_
    // is reset below.
    const ScriptCommand& c = *condition_.command;
    bool met = false;
    if (c.op == ScriptOp::WaitEvent) {
        met = EventCount(c.text) > condition_.eventsBefore;
    } else {
        std::string reason;
        auto element = UIProbe::Inspect(app.GetScene(), c.text, reason);
        met = element && element->Visible() && element->interactable;
    }
    if (met) {
        condition_ = {};
        return true;
    }
    // Tested after the condition itself, so a timeout of 0 still gets one check. With 1 second and
    // frames of 0.25 the checks see 1, 0.75, 0.5, 0.25 and 0, and the fifth fails.
    if (condition_.secondsLeft <= 0) {
        condition_ = {};
        Fail(app, c,
             Format(c.op == ScriptOp::WaitEvent ? "no {0} within {1} s"
                                                : "{0} was not visible and interactable within {1} s",
                    c.text, c.seconds));
        return false;
    }
    condition_.secondsLeft -= Time::UnscaledDeltaTime();
    return false;
}

bool ScriptRunner::DumpUI(Application& app, const std::string& file, std::string& reason) const {
    std::ofstream out(file, std::ios::trunc);
    for (const UIElementState& e : UIProbe::ActiveElements(app.GetScene())) {
        nlohmann::ordered_json line;
        line["path"] = e.path;
        line["rect"] = {e.pixels.x, e.pixels.y, e.pixels.width, e.pixels.height};
        line["alpha"] = e.alpha;
        line["interactable"] = e.interactable;
        line["text"] = e.text ? nlohmann::ordered_json(*e.text) : nlohmann::ordered_json(nullptr);
        // An indent of -1 keeps each element on one line, and the replace handler substitutes
        // invalid UTF-8 where the default would throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    // Closing flushes the buffer, so the one test afterwards covers a failed open, write or flush.
    out.close();
    if (out) return true;
    reason = "the UI could not be written to " + file;
    return false;
}

bool ScriptRunner::LogContains(std::string_view text) const {
    for (const std::string& line : logLines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void ScriptRunner::Fail(Application& app, const ScriptCommand& c, const std::string& reason) {
    failed_ = true;
    Log::Error("[Script] " + script_.Where(c) + ": " + InputScript::Keyword(c.op) + ": " + reason);
    app.Quit(FailedExitCode);
}

int ScriptRunner::Finish(int exitCode) {
    if (failed_) return FailedExitCode;
    if (condition_.command) {
        Log::Error("[Script] " + script_.Where(*condition_.command) +
                   ": the run ended while this still waited");
        return FailedExitCode;
    }
    // Unreached expectations and event or element waits fail the run, because what they test was
    // never confirmed. Other unreached commands only lead to the warning below.
    for (size_t i = next_; i < script_.Commands().size(); ++i) {
        const ScriptCommand& c = script_.Commands()[i];
        if (c.op != ScriptOp::ExpectLog && c.op != ScriptOp::ExpectEvent && c.op != ScriptOp::ExpectText &&
            c.op != ScriptOp::WaitEvent && c.op != ScriptOp::WaitFor)
            continue;
        Log::Error("[Script] " + script_.Where(c) + ": the run ended before this expectation was checked");
        return FailedExitCode;
    }
    if (next_ < script_.Commands().size())
        Log::Warning("[Script] The run ended before " + script_.Where(script_.Commands()[next_]) +
                     " was reached");
    return exitCode;
}

}  // namespace engine
