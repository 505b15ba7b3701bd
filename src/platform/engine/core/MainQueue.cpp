/*
 * Carries jobs from any thread to the one that drains them. Post appends under the mutex, and
 * Drain takes the whole batch and runs it unlocked. MainQueuePump holds weak references to its
 * queues and drains the live ones in its Update, so serving a queue does not prolong its life.
 */
#include "platform/engine/core/MainQueue.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"

namespace tv {

void MainQueue::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) jobs_.push_back(std::move(job));
}

void MainQueue::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    // A batch that Drain has already taken out still runs to its end.
    jobs_.clear();
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void MainQueue::Drain() {
    std::deque<std::function<void()>> run;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap frees the lock before any job runs, so jobs may post; what they post waits for
        // the next Drain.
        run.swap(jobs_);
    }
    for (auto& job : run) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(name_ + ": unhandled exception: " + e.what());
        } catch (...) {
            Log::Error(name_ + ": unhandled exception");
        }
    }
}

namespace {
Weak<MainQueuePump>& Current() {
    thread_local Weak<MainQueuePump> p;
    return p;
}
}  // namespace

void MainQueuePump::Serve(const std::shared_ptr<MainQueue>& queue) {
    MainQueuePump* p = Current().get();
    // The pump is made again if its object has been destroyed.
    if (!p || p->isDestroyed()) {
        SceneObject* holder = SceneObject::Create("MainQueuePump");
        Scene::Ins().DontDestroyOnLoad(holder);
        p = holder->AddComponent<MainQueuePump>();
        Current() = p;
    }
    auto& qs = p->queues_;
    qs.erase(std::remove_if(qs.begin(), qs.end(), [](const auto& w) { return w.expired(); }),
             qs.end());
    // Serving the same queue twice leaves one entry.
    for (const auto& w : qs)
        if (w.lock() == queue) return;
    qs.push_back(queue);
}

void MainQueuePump::Update() {
    // By index: a job may serve another queue.
    for (size_t i = 0; i < queues_.size(); ++i)
        if (auto q = queues_[i].lock()) q->Drain();
}

}  // namespace tv
