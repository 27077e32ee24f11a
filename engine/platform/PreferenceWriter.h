#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/PreferenceFile.h"

namespace engine {

/// Writes snapshots of the preference store to its file on a thread of its own, so the caller never
/// waits for the disk. Snapshots handed in while a write runs coalesce: only the newest one is written
/// next. Destruction waits for the last write. A build without threads (the browser) writes each
/// snapshot at once and asks the page to copy it to lasting storage.
class PreferenceWriter {
public:
    explicit PreferenceWriter(PreferenceFile file);
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    /// Hands a snapshot over and returns at once.
    void Submit(PreferenceEntries snapshot);
    /// Waits until every snapshot handed in so far is written (or failed).
    void Wait();

    /// The outcome of the newest finished write: empty when it succeeded or none has finished.
    struct Outcome {
        uint64_t writes = 0;  // writes finished so far
        std::optional<std::string> problem;
    };
    Outcome LastOutcome() const;

private:
    void Run();

    PreferenceFile file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<PreferenceEntries> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace engine
