/*
 * Jobs from other threads wait in a deque under the mutex until the pump's Update drains them on
 * its own thread. Ensure must run on that thread, because the pump it looks up is kept per thread.
 */
#include "platform/store/MainQueue.h"

#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"

namespace store {

void MainQueue::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) jobs_.push_back(std::move(job));
}

void MainQueue::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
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
        // Taking the whole deque keeps the lock short: a job can call Post or Close without
        // deadlocking on the mutex, and what it posts waits for the next Drain.
        run.swap(jobs_);
    }
    for (auto& job : run) {
        try {
            job();
        } catch (const std::exception& e) {
            tv::Log::Error(std::string("unhandled exception: ") + e.what());
        } catch (...) {
            tv::Log::Error("unhandled exception");
        }
    }
}

namespace {
tv::Weak<MainQueuePump>& Current() {
    thread_local tv::Weak<MainQueuePump> p;
    return p;
}
}  // namespace

void MainQueuePump::Ensure(const std::shared_ptr<MainQueue>& queue) {
    // A living pump only gets the new queue, so repeated calls never add a second one.
    if (MainQueuePump* p = Current().get(); p && !p->isDestroyed()) {
        p->queue = queue;
        return;
    }
    tv::SceneObject* holder = tv::SceneObject::Create("StoreServices");
    tv::Scene::Ins().DontDestroyOnLoad(holder);
    MainQueuePump* p = holder->AddComponent<MainQueuePump>();
    p->queue = queue;
    Current() = p;
}

void MainQueuePump::Update() {
    if (queue) queue->Drain();
}

}  // namespace store
