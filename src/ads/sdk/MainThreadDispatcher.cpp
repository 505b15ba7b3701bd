/*
 * Moves jobs from any thread into the dispatcher's frame update. Enqueue adds under a lock, Update
 * drains the queue, and OnDestroy closes it, after which holders of the shared queue can still
 * call Enqueue but the job is dropped.
 */
#include "ads/sdk/MainThreadDispatcher.h"

#include <exception>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"

namespace deskad {

void DispatchQueue::Enqueue(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) jobs_.push_back(std::move(job));
}

void DispatchQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Jobs run outside the lock, so a job may enqueue another without deadlock; that one waits
        // for the next Drain.
        running_.swap(jobs_);
    }
    while (!running_.empty()) {
        std::function<void()> job = std::move(running_.front());
        running_.pop_front();
        try {
            job();
        } catch (const std::exception& e) {
            tv::Log::Error(std::string("MainThreadDispatcher: ") + e.what());
        }
    }
}

void DispatchQueue::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    jobs_.clear();
}

namespace {
// Weak, so a destroyed dispatcher isn't kept alive or returned; Instance then makes a new one with
// a fresh, open queue.
tv::Weak<MainThreadDispatcher>& Current() {
    thread_local tv::Weak<MainThreadDispatcher> d;
    return d;
}
}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = Current().get(); d && !d->isDestroyed()) return *d;
    tv::SceneObject* holder = tv::SceneObject::Create("MainThreadDispatcher");
    tv::Scene::Ins().DontDestroyOnLoad(holder);
    MainThreadDispatcher* d = holder->AddComponent<MainThreadDispatcher>();
    Current() = d;
    return *d;
}

bool MainThreadDispatcher::Exists() {
    MainThreadDispatcher* d = Current().get();
    return d && !d->isDestroyed();
}

void MainThreadDispatcher::Update() {
    queue_->Drain();
}

void MainThreadDispatcher::OnDestroy() {
    queue_->Close();
}

}  // namespace deskad
