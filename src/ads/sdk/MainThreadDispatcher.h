#pragma once
// Hands work from any thread to the main thread: queued jobs run, in order, in the dispatcher's
// frame update. Must be made on the main thread (Instance) before any report arrives.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/core/Component.h"

namespace deskad {

// The thread-safe queue behind the dispatcher; holders may enqueue from any thread.
class DispatchQueue {
  public:
    // Dropped once the dispatcher is gone.
    void Enqueue(std::function<void()> job);
    // Runs every queued job on the calling thread; a job that throws is logged.
    void Drain();
    void Close();

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::deque<std::function<void()>> running_;
    bool closed_ = false;
};

class MainThreadDispatcher : public tv::Component {
    TV_COMPONENT_NOCOPY(MainThreadDispatcher)
  public:
    MainThreadDispatcher() = default;
    // The dispatcher of this thread, made (on an object kept across scene changes) when missing.
    static MainThreadDispatcher& Instance();
    static bool Exists();
    const std::shared_ptr<DispatchQueue>& queue() const { return queue_; }
    void Enqueue(std::function<void()> job) { queue_->Enqueue(std::move(job)); }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<DispatchQueue> queue_ = std::make_shared<DispatchQueue>();
};

}  // namespace deskad
