/*
 * Runs decode functions one at a time on a worker thread and gives each caller a shared future for
 * the result. Run takes the future before moving the task into the queue; without threads it runs
 * the task inline, so the future is ready on return.
 */
#include "engine/audio/ClipLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

using Task = std::packaged_task<std::shared_ptr<const AudioPcm>()>;

// Started on the first request; at exit it finishes what was asked and stops.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Push(Task task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            // The new thread blocks on the mutex in Loop until this scope releases it.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // An empty queue after waking means stopping_ is set; tasks still queued at shutdown
            // are run first.
            if (tasks_.empty()) return;
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            // Decoding happens unlocked, so Push does not wait behind a long decode.
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};
}  // namespace

ClipLoader::Result ClipLoader::Run(std::function<std::shared_ptr<const AudioPcm>()> decode) {
    Task task(std::move(decode));
    Result result = task.get_future().share();
    if constexpr (kThreads) {
        static Worker worker;
        worker.Push(std::move(task));
    } else {
        task();
    }
    return result;
}

}  // namespace engine
