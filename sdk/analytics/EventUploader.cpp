/*
 * Sends stored events from a background thread: it reads a batch from the files, posts it and
 * moves a saved position forward. Other threads only notify it, collect its messages or stop it;
 * mutex_ guards the notification flag and the messages, while position and back-off are local to
 * the thread. The position is saved only after the endpoint has answered, so a crash in between
 * repeats a batch instead of losing it.
 */
#include "sdk/analytics/EventUploader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Format.h"

namespace sdk::analytics {

namespace {
// With nothing to send the thread still looks now and then, in case a notification was missed.
constexpr float kIdleCheckSeconds = 5.0f;
}  // namespace

EventUploader::EventUploader(std::filesystem::path directory, Settings settings,
                             std::unique_ptr<HttpPoster> poster)
    : directory_(std::move(directory)),
      settings_(std::move(settings)),
      poster_(std::move(poster)),
      cursor_(directory_) {
    // A batch size of 0 would make every read come back empty. The thread starts after this, since
    // it reads the settings without a lock.
    settings_.batchSize = std::max<size_t>(settings_.batchSize, 1);
    thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that Wait cannot miss it between testing its condition and
        // falling asleep. Post also watches this flag, so the join need not sit out a whole
        // request.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void EventUploader::Notify() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag stays set until an idle Wait clears it, so a notification during a post makes
        // the next idle wait return at once.
        notified_ = true;
    }
    wake_.notify_all();
}

std::vector<std::string> EventUploader::TakeMessages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(messages_, {});
}

void EventUploader::Say(std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(std::move(message));
}

// Returns false once the thread should stop. During a back-off a notification wakes the thread,
// but the condition sends it back to sleep and the flag is kept for later.
bool EventUploader::Wait(float seconds, bool untilNotified) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<float>(seconds),
                   [&] { return stop_.load() || (untilNotified && notified_); });
    if (untilNotified) notified_ = false;
    return !stop_;
}

// The lines are already JSON objects, so they are joined as they stand: a and b give
// {"events":[a,b]}.
std::string EventUploader::Body(const std::vector<std::string>& lines) {
    std::string body = "{\"events\":[";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) body += ',';
        body += lines[i];
    }
    return body + "]}";
}

void EventUploader::Run() {
    LogPosition position = cursor_.Load();
    float delay = settings_.retryDelay;
    bool failing = false;
    while (!stop_) {
        EventLog::Batch batch = EventLog::Read(directory_, position, settings_.batchSize);
        if (batch.lines.empty()) {
            // A batch without events may still have passed unreadable lines or a finished file. If
            // saving fails, the old position stays and the same stretch is read again next time.
            if (batch.next != position && cursor_.Save(batch.next)) position = batch.next;
            if (!Wait(kIdleCheckSeconds, true)) return;
            continue;
        }
        HttpResult result =
            poster_->Post(settings_.endpoint, Body(batch.lines), settings_.requestTimeout, stop_);
        // A post cut off by stopping leaves the position unsaved, so its batch is sent again in
        // the next run.
        if (stop_) return;
        // A refused batch is stepped over like an accepted one; repeating it would hold up all
        // later events.
        if (result.Accepted() || result.Refused()) {
            if (result.Refused())
                Say(engine::Format(
                    "[Analytics] the endpoint refused {0} events (HTTP {1}); they stay on the device only",
                    batch.lines.size(), result.status));
            else
                ++accepted_;
            if (failing) Say("[Analytics] sending events again");
            failing = false;
            delay = settings_.retryDelay;
            if (!cursor_.Save(batch.next))
                Say("[Analytics] the upload position could not be saved; these events may be sent again");
            // Moves on even when saving failed, so a repeat can come only after a restart.
            position = batch.next;
            continue;
        }
        // Only the first failure in a row is reported.
        if (!failing)
            Say("[Analytics] sending events failed (" +
                (result.status ? "HTTP " + std::to_string(result.status) : result.error) + "); retrying");
        failing = true;
        if (!Wait(delay, false)) return;  // new events do not cut a back-off short
        // With a first delay of 1 and a longest of 60 the waits are 1, 2, 4, 8, 16, 32 and then 60
        // seconds.
        delay = std::min(delay * 2.0f, settings_.maxRetryDelay);
    }
}

}  // namespace sdk::analytics
