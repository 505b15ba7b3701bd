/*
 * Runs queued jobs on one thread, with a mutex guarding the queue and the stop and busy flags.
 * Post wakes Run, which takes the front job, and WaitIdle sleeps until the queue is empty and no
 * job is running.
 */
#include "platform/Worker.h"

namespace tv {

Worker::Worker(std::function<void(const std::exception&)> onError)
    : onError_(std::move(onError)), thread_([this] { Run(); }) {}

Worker::~Worker() {
    Stop();
}

void Worker::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Joined without the mutex, since Run must lock it again to finish. A job must not call this
    // on its own worker: a thread cannot join itself.
    if (thread_.joinable()) thread_.join();
}

void Worker::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Worker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void Worker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so the job can itself call Post.
        lock.unlock();
        if (onError_) {
            try {
                job();
            } catch (const std::exception& e) {
                onError_(e);
            }
        } else {
            job();
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace tv
