#pragma once
// Hands work from other threads to the main thread: posted jobs run, in the order posted, when
// the main thread drains the queue. A MainQueuePump drains the queues it serves in every frame
// update, on an object kept across scene changes. A job that throws is logged and the next runs.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace tv {

class MainQueue {
  public:
    // `name` starts the log line of a job that throws.
    explicit MainQueue(std::string name) : name_(std::move(name)) {}

    // Any thread. Dropped once closed.
    void Post(std::function<void()> job);
    // Drops what is queued and every later job.
    void Close();
    // The main thread: runs every job posted before the call.
    void Drain();
    size_t pending() const;

  private:
    const std::string name_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    bool closed_ = false;
};

class MainQueuePump : public Component {
    TV_COMPONENT_NOCOPY(MainQueuePump)
  public:
    MainQueuePump() = default;
    // This thread's pump (made when missing) drains `queue` every frame from now on, for as long
    // as its owners keep it. Call on the main thread.
    static void Serve(const std::shared_ptr<MainQueue>& queue);

  protected:
    void Update() override;

  private:
    std::vector<std::weak_ptr<MainQueue>> queues_;
};

}  // namespace tv
