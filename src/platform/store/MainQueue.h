#pragma once
// Hands the answers of the store services from their own thread to the main thread: posted jobs
// run, in order, in a frame update of a pump kept across scene changes. A job that throws is
// logged as an unhandled exception and the next one runs.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/core/Component.h"

namespace store {

class MainQueue {
  public:
    // Any thread. Dropped once closed.
    void Post(std::function<void()> job);
    // Drops what is queued and every later job.
    void Close();
    // The main thread: runs every job posted so far.
    void Drain();
    size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    bool closed_ = false;
};

// Drains its queue every frame.
class MainQueuePump : public tv::Component {
    TV_COMPONENT_NOCOPY(MainQueuePump)
  public:
    MainQueuePump() = default;
    // Makes a pump for `queue` on this thread's scene unless one is alive.
    static void Ensure(const std::shared_ptr<MainQueue>& queue);
    std::shared_ptr<MainQueue> queue;

  protected:
    void Update() override;
};

}  // namespace store
