/*
 * Queues callbacks per application and runs them from a system in its Update stage. Post finds or
 * creates the current application's Dispatcher, Add stamps the callback with a due frame, and
 * RunDue later collects and runs what is due, in posting order.
 */
#include "sdk/core/MainThread.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace sdk {

namespace {

// The callbacks waiting in one application, owned by it.
class Dispatcher {
public:
    explicit Dispatcher(engine::Application& app) : app_(&app) {}
    // Leaves the shared list, since Of compares addresses and a later application could be created
    // at the same one.
    ~Dispatcher() {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    static std::vector<Dispatcher*>& All() {
        static std::vector<Dispatcher*> all;
        return all;
    }
    static Dispatcher& Of(engine::Application& app) {
        for (Dispatcher* d : All())
            if (d->app_ == &app) return *d;
        Dispatcher& d = app.Own(std::make_unique<Dispatcher>(app));
        All().push_back(&d);
        app.AddSystem(engine::FrameStage::Update, [&d] { d.RunDue(); });
        return d;
    }
    // A delay below 1 counts as 1. Posted in frame 10, a delay of 3 is due in frame 13 and a delay
    // of 0 in frame 11.
    void Add(int framesLater, std::function<void()> callback) {
        // Counted from the frame it was posted in, whatever stage that was.
        pending_.push_back({engine::Time::FrameCount() + std::max(framesLater, 1), std::move(callback)});
    }

private:
    struct Pending {
        int64_t dueFrame;
        std::function<void()> callback;
    };
    void RunDue() {
        // Callbacks may post again; those wait for a later frame.
        std::vector<std::function<void()>> due;
        for (size_t i = 0; i < pending_.size();) {
            if (pending_[i].dueFrame > engine::Time::FrameCount()) {
                ++i;
                continue;
            }
            due.push_back(std::move(pending_[i].callback));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Runs only after the scan is finished, because a callback that posts again adds to
        // pending_ and could move its storage.
        for (auto& callback : due) callback();
    }
    engine::Application* app_;
    std::vector<Pending> pending_;
};

}  // namespace

void MainThread::Post(int framesLater, std::function<void()> callback) {
    engine::Application* app = engine::Application::Current();
    if (!app) {
        callback();
        return;
    }
    Dispatcher::Of(*app).Add(framesLater, std::move(callback));
}

}  // namespace sdk
