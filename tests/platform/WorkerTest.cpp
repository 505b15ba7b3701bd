/*
 * Checks a worker that runs posted jobs one after another on a thread of its own. The tests post
 * lambdas that write to local variables and call WaitIdle before reading them, which is what lets
 * plain vectors and bools be shared without a lock. Stop lets the running job finish and drops
 * later ones, and an exception from a job goes to the handler without ending the thread.
 */
#include "platform/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(WorkerTest, JobsRunInOrderOnTheWorkersThreadAndWaitIdleWaitsForThem) {
    tv::Worker w;
    std::vector<int> order;  // written by the worker only; read after WaitIdle
    std::atomic<bool> elsewhere{true};
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 50; ++i)
        w.Post([&, i] {
            if (std::this_thread::get_id() == main) elsewhere = false;
            order.push_back(i);
        });
    w.WaitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(elsewhere);
    EXPECT_NE(w.threadId(), main);
}

TEST(WorkerTest, StopWaitsForTheRunningJobAndDropsEveryLaterOne) {
    tv::Worker w;
    std::promise<void> started, release;
    std::atomic<int> ran{0};
    w.Post([&] {
        started.set_value();
        release.get_future().wait();
        ++ran;
    });
    // The job must be running before Stop is called, or Stop could drop it and ran would stay 0.
    // After this, either order of Stop and the release passes.
    started.get_future().wait();
    std::thread stopper([&] { w.Stop(); });
    release.set_value();
    stopper.join();
    EXPECT_EQ(ran, 1);  // Stop returned only once the running job had ended
    w.Post([&] { ++ran; });
    w.WaitIdle();  // at once: the worker has stopped
    w.Stop();
    EXPECT_EQ(ran, 1);
}

TEST(WorkerTest, AnErrorAJobLetsOutGoesToTheHandlerAndTheWorkerGoesOn) {
    std::vector<std::string> errors;  // written by the worker only
    tv::Worker w([&](const std::exception& e) { errors.push_back(e.what()); });
    bool after = false;
    w.Post([] { throw std::runtime_error("boom"); });
    w.Post([&] { after = true; });
    w.WaitIdle();
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_TRUE(after);
}

}  // namespace
