// Jobs posted from other threads run on the main thread, in order, in the pump's frame update.
#include "platform/engine/core/MainQueue.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "support/EngineFixture.h"

using namespace tv;
using ::testing::ElementsAre;

using MainQueueTest = EngineTest;

TEST_F(MainQueueTest, JobsPostedOnAnotherThreadRunInOrderOnTheMainThreadInTheNextFrame) {
    auto q = std::make_shared<MainQueue>("test");
    MainQueuePump::Serve(q);
    const auto main = std::this_thread::get_id();
    std::vector<int> ran;
    bool onMain = true;
    std::thread t([&] {
        for (int i = 0; i < 3; ++i)
            q->Post([&, i] {
                ran.push_back(i);
                onMain = onMain && std::this_thread::get_id() == main;
            });
    });
    t.join();
    EXPECT_TRUE(ran.empty());  // nothing runs off a frame
    EXPECT_EQ(q->pending(), 3u);
    scene().Tick(1.0 / 60);
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_TRUE(onMain);
}

TEST_F(MainQueueTest, AThrowingJobIsLoggedAndTheNextRunsAClosedQueueDropsItsJobs) {
    LogCapture captured;
    auto q = std::make_shared<MainQueue>("LoginSdk");
    int ran = 0;
    q->Post([] { throw std::runtime_error("boom"); });
    q->Post([&] { ++ran; });
    q->Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(captured.contains("LoginSdk: unhandled exception: boom"));
    q->Post([&] { ++ran; });
    q->Close();
    q->Post([&] { ++ran; });
    q->Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(q->pending(), 0u);
}

// One pump a thread serves every queue given to it (the store's and the ads' alike), each once,
// and lets go of a queue its owners dropped; a scene reset that takes the pump makes a new one.
TEST_F(MainQueueTest, OnePumpServesEveryQueueOnceAndOutlivesNoneOfThem) {
    auto a = std::make_shared<MainQueue>("a");
    auto b = std::make_shared<MainQueue>("b");
    MainQueuePump::Serve(a);
    MainQueuePump::Serve(b);
    MainQueuePump::Serve(a);
    std::vector<char> ran;
    a->Post([&] { ran.push_back('a'); });
    b->Post([&] { ran.push_back('b'); });
    scene().Tick(1.0 / 60);
    EXPECT_THAT(ran, ElementsAre('a', 'b'));
    std::weak_ptr<MainQueue> gone = a;
    a.reset();
    EXPECT_TRUE(gone.expired());  // the pump keeps no queue alive
    scene().Tick(1.0 / 60);

    ResetEngine();
    b->Post([&] { ran.push_back('B'); });
    MainQueuePump::Serve(b);
    scene().Tick(1.0 / 60);
    EXPECT_THAT(ran, ElementsAre('a', 'b', 'B'));
}
