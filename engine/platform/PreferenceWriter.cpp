#include "engine/platform/PreferenceWriter.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten.h>

namespace engine {

// The browser build has no threads. Each snapshot is written at once to the in-memory file system, then
// the page copies that file system to IndexedDB (Module.splatPersist, which runs one copy at a time and
// another after it when more was written meanwhile), so a reload after a save finds the save.

PreferenceWriter::PreferenceWriter(PreferenceFile file) : file_(std::move(file)) {}

PreferenceWriter::~PreferenceWriter() = default;

void PreferenceWriter::Submit(PreferenceEntries snapshot) {
    std::string problem;
    bool ok = file_.Write(snapshot, problem);
    ++outcome_.writes;
    outcome_.problem = ok ? std::nullopt : std::optional<std::string>(std::move(problem));
    if (ok)
        EM_ASM({
            if (Module.splatPersist) Module.splatPersist();
        });
}

void PreferenceWriter::Wait() {}

PreferenceWriter::Outcome PreferenceWriter::LastOutcome() const {
    return outcome_;
}

}  // namespace engine

#else

namespace engine {

PreferenceWriter::PreferenceWriter(PreferenceFile file) : file_(std::move(file)) {
    thread_ = std::thread([this] { Run(); });
}

PreferenceWriter::~PreferenceWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PreferenceWriter::Submit(PreferenceEntries snapshot) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(snapshot);
    }
    wake_.notify_one();
}

void PreferenceWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

PreferenceWriter::Outcome PreferenceWriter::LastOutcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

void PreferenceWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping still writes what is waiting: exit never loses the last change.
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;
        PreferenceEntries snapshot = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        std::string problem;
        bool ok = file_.Write(snapshot, problem);
        lock.lock();
        writing_ = false;
        ++outcome_.writes;
        outcome_.problem = ok ? std::nullopt : std::optional<std::string>(std::move(problem));
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace engine

#endif
