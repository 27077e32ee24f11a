#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/servers/WindowServer.h"

namespace engine {

/// Where a system runs inside a frame. Order: Input (after the frame loop polled the window and began
/// the input frame), fixed steps (FixedUpdate of components, then
/// FixedStep systems such as physics, repeated per step), Start hooks, Update, routines, tweens, delayed
/// calls, LateUpdate, Render, then end-of-frame destruction.
enum class FrameStage { Input, FixedStep, Update, Tweens, LateUpdate, Render, EndOfFrame };

struct ApplicationSettings {
    bool headless = true;
    int width = 720;
    int height = 1280;
    /// Seconds per frame in headless runs (windowed runs use the real frame time).
    float headlessFrameDelta = 1.0f / 60.0f;
    /// Windowed runs too advance every frame by headlessFrameDelta (a scripted run then plays the same
    /// windowed and headless); real time follows the frame loop as in a headless run.
    bool fixedFrameDelta = false;
    /// Seconds per physics step.
    float fixedDeltaTime = 0.02f;
    /// Physics steps one frame may run at most; time beyond that is dropped so a stall cannot snowball.
    int maxFixedStepsPerFrame = 8;
    /// Longest real frame time counted, in seconds (a debugger pause is not a time jump).
    float maxFrameDelta = 0.1f;
    std::optional<uint32_t> seed;
};

/// The frame loop: owns the scene and runs it, with the systems installed into it, frame by frame.
/// Modules install themselves (physics, rendering, audio) through AddSystem.
/// It is the one owner of process-wide state: its engine context (time, input, screen, platform
/// information, random, servers, caches, the event bus) is made with it and destroyed with it, and is
/// current while it is constructed and while it runs a frame.
class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    /// Runs in a context its caller owns and keeps after the application (a test that replaces its
    /// world keeps the test's state); the application's own clock still starts afresh.
    Application(ApplicationSettings settings, EngineContext& shared);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application of the current engine context (nullptr when none).
    static Application* Current();

    EngineContext& Context() { return context_; }

    Scene& GetScene() { return scene_; }
    const ApplicationSettings& Settings() const { return settings_; }
    bool IsHeadless() const { return settings_.headless; }

    /// Adds a system to a stage; systems of one stage run in the order added. Returns an id.
    int AddSystem(FrameStage stage, std::function<void()> system);
    void RemoveSystem(int id);
    /// Keeps a module object alive as long as the application.
    template <class T>
    T& Own(std::unique_ptr<T> module) {
        T& ref = *module;
        owned_.push_back(std::shared_ptr<void>(std::move(module)));
        return ref;
    }

    /// Runs one frame; `unscaledDelta` < 0 means the configured headless delta or the measured real time.
    void RunFrame(float unscaledDelta = -1);
    void RunFrames(int count);
    /// Runs until Quit (or `maxFrames` frames when >= 0). Returns the exit code.
    int Run(int maxFrames = -1);
    /// Replaces how Run drives the frames, for a host that calls the game back once a frame (the
    /// browser's animation frames); empty restores the loop above.
    using FrameLoop = std::function<int(Application& app, int maxFrames)>;
    static void SetFrameLoop(FrameLoop loop);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    /// Physics steps run in the last frame.
    int FixedStepsLastFrame() const { return fixedStepsLastFrame_; }

    /// The window whose events start each frame (nullptr: none, a headless run). Its input reaches
    /// Input, its size Screen; a quit request ends the application. The caller keeps it alive.
    void AttachWindow(WindowServer* window);
    /// Called with every focus, pause and resume event of the window, in order.
    void SetLifecycleListener(std::function<void(WindowEventType)> listener) {
        lifecycle_ = std::move(listener);
    }

private:
    struct System {
        int id;
        FrameStage stage;
        std::function<void()> run;
    };
    void Start();
    void RunStage(FrameStage stage);
    float MeasureDelta();
    void BeginInputFrame();

    std::unique_ptr<EngineContext> ownContext_;  // first in, last out: everything below lives in it
    EngineContext& context_;
    ApplicationSettings settings_;
    std::vector<std::shared_ptr<void>> owned_;  // modules, destroyed after the scene is cleared
    Scene scene_;
    std::vector<System> systems_;
    WindowServer* window_ = nullptr;
    std::function<void(WindowEventType)> lifecycle_;
    double fixedAccumulator_ = 0;
    double lastFrameClock_ = -1;
    int nextSystemId_ = 1;
    int fixedStepsLastFrame_ = 0;
    int exitCode_ = 0;
    bool quit_ = false;
};

}  // namespace engine
