/*
 * Drives the game frame by frame. Construction makes the engine context current and sets up its
 * clock, optional random seed and active scene; RunFrame then carries one time delta through
 * input, fixed steps, updates, rendering and end-of-frame work, alternating scene hooks with
 * installed systems. Quit only raises a flag that the loops test between frames, so a frame that
 * has begun runs to its end.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SafeAreaInsets.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
struct CurrentApplication {
    Application* app = nullptr;
};

Application::FrameLoop& HostFrameLoop() {
    static Application::FrameLoop loop;
    return loop;
}

double WallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application(ApplicationSettings settings)
    : ownContext_(std::make_unique<EngineContext>()), context_(*ownContext_), settings_(settings) {
    Start();
}

Application::Application(ApplicationSettings settings, EngineContext& shared)
    : context_(shared), settings_(settings) {
    Start();
}

// The time state is reset before its step and scale are set, since the reset would wipe them. In a
// shared context the clock thus starts afresh, while the random state carries over unless a seed
// is given.
void Application::Start() {
    EngineContext::Scope scope(context_);
    context_.Get<CurrentApplication>().app = this;
    context_.Get<detail::TimeState>() = detail::TimeState{};
    Time::SetDeterministic(settings_.headless || settings_.fixedFrameDelta);
    Time::SetFixedDeltaTime(settings_.fixedDeltaTime);
    Time::SetTimeScale(1);
    if (settings_.seed) Random::Seed(*settings_.seed);
    ApplySafeAreaInsetsFromEnvironment();
    Scene::SetActive(&scene_);
}

// Scene and systems go before the modules, because a system may hold a raw pointer into one, as
// the system added by Haptics::Install does. Current() is already null while the modules are
// destroyed.
Application::~Application() {
    EngineContext::Scope scope(context_);
    scene_.Clear();
    systems_.clear();
    if (Scene::Active() == &scene_) Scene::SetActive(nullptr);
    context_.Get<CurrentApplication>().app = nullptr;
    // Modules go in reverse order of installation.
    while (!owned_.empty()) owned_.pop_back();
}

Application* Application::Current() {
    return EngineContext::Current().Get<CurrentApplication>().app;
}

int Application::AddSystem(FrameStage stage, std::function<void()> system) {
    int id = nextSystemId_++;
    systems_.push_back({id, stage, std::move(system)});
    return id;
}

void Application::RemoveSystem(int id) {
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
        systems_.end());
}

void Application::RunStage(FrameStage stage) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].stage == stage) systems_[i].run();
}

float Application::MeasureDelta() {
    // The same condition makes the clock deterministic in Start; the two must stay in step.
    if (settings_.headless || settings_.fixedFrameDelta) return settings_.headlessFrameDelta;
    double now = WallClock();
    // The first measured frame has no earlier reading (-1) and takes headlessFrameDelta. With the
    // default limit, a two-second pause counts as 0.1 s.
    float delta =
        lastFrameClock_ < 0 ? settings_.headlessFrameDelta : static_cast<float>(now - lastFrameClock_);
    lastFrameClock_ = now;
    return std::clamp(delta, 0.0f, settings_.maxFrameDelta);
}

void Application::RunFrame(float unscaledDelta) {
    EngineContext::Scope scope(context_);
    if (unscaledDelta < 0) unscaledDelta = MeasureDelta();
    Time::BeginFrame(unscaledDelta);
    BeginInputFrame();
    RunStage(FrameStage::Input);

    // Whole steps are taken from the saved time and the rest waits: 0.05 s at a step of 0.02 runs
    // two steps and keeps 0.01. The 1e-9 lets a sum that rounding left just short of a step still
    // count.
    fixedAccumulator_ += Time::DeltaTime();
    double step = Time::FixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < settings_.maxFixedStepsPerFrame) {
        scene_.RunFixedUpdate();
        RunStage(FrameStage::FixedStep);
        fixedAccumulator_ -= step;
        ++steps;
    }
    // At the cap at most one step is kept: of 0.5 s saved, eight steps of 0.02 use 0.16, and the
    // remaining 0.34 becomes 0.02.
    if (steps == settings_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    fixedStepsLastFrame_ = steps;

    scene_.RunStarts();
    scene_.RunUpdate();
    RunStage(FrameStage::Update);
    scene_.RunRoutines();
    RunStage(FrameStage::Tweens);
    scene_.RunDelayedCalls();
    scene_.RunLateUpdate();
    RunStage(FrameStage::LateUpdate);
    RunStage(FrameStage::Render);
    scene_.RunEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
}

void Application::AttachWindow(WindowServer* window) {
    window_ = window;
    if (window_) Screen::FollowWindow(*window_);
}

void Application::BeginInputFrame() {
    if (!window_) {
        Input::BeginFrame();
        return;
    }
    std::vector<WindowEvent> events = window_->PollEvents();
    Input::Enqueue(events);
    Input::BeginFrame();
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case WindowEventType::Resized:
                Screen::FollowWindow(*window_);
                break;
            case WindowEventType::FocusGained:
            case WindowEventType::FocusLost:
            case WindowEventType::Paused:
            case WindowEventType::Resumed:
                if (lifecycle_) lifecycle_(e.type);
                break;
            default:
                break;
        }
    }
    if (window_->ShouldQuit()) Quit();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) RunFrame();
}

void Application::SetFrameLoop(FrameLoop loop) {
    HostFrameLoop() = std::move(loop);
}

int Application::Run(int maxFrames) {
    // A host loop takes over completely: honouring maxFrames and the quit flag is then its
    // business, and its result is returned as it is.
    if (HostFrameLoop()) return HostFrameLoop()(*this, maxFrames);
    for (int frame = 0; !quit_ && (maxFrames < 0 || frame < maxFrames); ++frame) RunFrame();
    return exitCode_;
}

void Application::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

}  // namespace engine
