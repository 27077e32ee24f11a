#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/HttpPoster.h"
#include "sdk/analytics/UploadCursor.h"

namespace sdk::analytics {

/// Sends the event files of one directory to an endpoint, batch by batch, from a thread of its own, so
/// no frame ever waits for the network. The files are the queue: what was not delivered before the game
/// ended is sent after the next start. A failed request is retried with the same events after a delay
/// that doubles up to a limit; a batch the receiver refuses outright (a 4xx other than 408 and 429) is
/// passed over, since sending it again cannot help (it stays in the files).
class EventUploader {
public:
    struct Settings {
        std::string endpoint;
        size_t batchSize = 50;
        float retryDelay = 1.0f;  // seconds
        float maxRetryDelay = 60.0f;
        float requestTimeout = 10.0f;
    };

    EventUploader(std::filesystem::path directory, Settings settings,
                  std::unique_ptr<HttpPoster> poster = std::make_unique<CurlHttpPoster>());
    /// Stops the thread; a request under way is cancelled.
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    /// New events were written.
    void Notify();
    /// Messages for the game's log, gathered since the last call (the thread does not write the log).
    std::vector<std::string> TakeMessages();
    /// Batches the receiver accepted so far.
    int AcceptedBatches() const { return accepted_.load(); }

    /// The request body of a batch: {"events":[line, ...]}.
    static std::string Body(const std::vector<std::string>& lines);

private:
    void Run();
    /// Waits up to `seconds` or until stopped (or notified, when `untilNotified`); false once stopped.
    bool Wait(float seconds, bool untilNotified);
    void Say(std::string message);

    std::filesystem::path directory_;
    Settings settings_;
    std::unique_ptr<HttpPoster> poster_;
    UploadCursor cursor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool notified_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<std::string> messages_;
    std::thread thread_;
};

}  // namespace sdk::analytics
