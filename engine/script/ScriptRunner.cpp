#include "engine/script/ScriptRunner.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScriptRunner::ScriptRunner(InputScript script) : script_(std::move(script)) {
    logSink_ = Log::AddSink([this](const LogEntry& e) { logLines_.push_back(e.message); });
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveSink(logSink_);
}

void ScriptRunner::Attach(Application& app) {
    app.AddSystem(FrameStage::Input, [this, &app] { Step(app); });
}

void ScriptRunner::NoteEvent(std::string_view name) {
    ++eventCounts_[std::string(name)];
}

std::string ScriptRunner::CheckRaisedEvents() const {
    for (const ScriptCommand& c : script_.Commands()) {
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
    if (Waiting()) {
        --waitFrames_;
        waitSeconds_ -= Time::UnscaledDeltaTime();
        if (Waiting()) return;
    }
    waitFrames_ = 0;
    waitSeconds_ = 0;
    if (!FinishPending(app)) return;
    while (next_ < script_.Commands().size()) {
        const ScriptCommand& c = script_.Commands()[next_++];
        if (!Execute(app, c) || failed_) return;
    }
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
        auto size = std::filesystem::file_size(shot->text, ec);
        if (ec || size == 0) {
            Fail(app, *shot, "the frame could not be written to " + shot->text);
            return false;
        }
    }
    return true;
}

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
            Input::QueuePointerDown(c.position);
            break;
        case ScriptOp::Release:
            Input::QueuePointerUp(c.position);
            break;
        case ScriptOp::Hold:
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
            if (!render) {
                Fail(app, c, "nothing renders in this run");
                break;
            }
            std::error_code ec;
            std::filesystem::remove(c.text, ec);  // an old file must not pass for this frame
            render->CaptureNextFrame(c.text);
            screenshotPending_ = &c;
            waitFrames_ = 1;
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
    Vector3 sum = corners[0] + corners[1] + corners[2] + corners[3];
    return Vector2(sum.x / 4, sum.y / 4);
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
    for (size_t i = next_; i < script_.Commands().size(); ++i) {
        const ScriptCommand& c = script_.Commands()[i];
        if (c.op != ScriptOp::ExpectLog && c.op != ScriptOp::ExpectEvent) continue;
        Log::Error("[Script] " + script_.Where(c) + ": the run ended before this expectation was checked");
        return FailedExitCode;
    }
    if (next_ < script_.Commands().size())
        Log::Warning("[Script] The run ended before " + script_.Where(script_.Commands()[next_]) +
                     " was reached");
    return exitCode;
}

}  // namespace engine
