#pragma once
// One thread of its own running posted jobs one at a time, in the order posted. Stopping (or
// destroying it) drops the jobs not yet begun and waits for the one running.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tv {

class Worker {
  public:
    // `onError` gets, on the worker's thread, a std::exception a job let out; without one such an
    // exception ends the process.
    explicit Worker(std::function<void(const std::exception&)> onError = nullptr);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues `job`; once stopped it is dropped.
    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (or the worker has stopped).
    void WaitIdle();
    // Drops the jobs not yet begun, waits for the one running and ends the thread. Idempotent.
    void Stop();
    std::thread::id threadId() const { return thread_.get_id(); }

  private:
    void Run();

    std::function<void(const std::exception&)> onError_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false, busy_ = false;
    std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace tv
