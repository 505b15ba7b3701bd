#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/StepMgr.h"
#include "foundation/YSingleton.h"
#include "platform/Log.h"

namespace {

struct Counter : YSingleton<Counter> {
    int n = 0;
};

TEST(YSingletonTest, SameInstanceUntilDisposed) {
    Counter& a = Counter::Ins();
    a.n = 5;
    EXPECT_EQ(&Counter::Ins(), &a);
    EXPECT_EQ(Counter::Ins().n, 5);
    Counter::Dispose();
    EXPECT_FALSE(Counter::HasIns());
    EXPECT_EQ(Counter::Ins().n, 0);  // a new one
    Counter::Dispose();
}

class EventManagerTest : public ::testing::Test {
  protected:
    void TearDown() override { EventManager::RemoveAllListener(); }
};

TEST_F(EventManagerTest, SendWithoutHandlersDoesNothing) {
    EventManager::SendMessage("nobody");
    EventManager::SendMessage(7);
    EXPECT_EQ(EventManager::Instance().ListenerCount("nobody"), 0u);
}

TEST_F(EventManagerTest, IntKeyReachesDecimalStringKey) {
    std::vector<const EventMsg*> got;
    EventManager::AddListener("42", [&](EventMsg* m) { got.push_back(m); });
    EventMsg msg;
    EventManager::SendMessage(42);
    EventManager::SendMessage(42, &msg);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], nullptr);
    EXPECT_EQ(got[1], &msg);
}

TEST_F(EventManagerTest, SameHandlerTwiceIsCalledTwiceAndRemovedOnce) {
    int calls = 0;
    auto h = EventManager::AddListener("k", [&](EventMsg*) { ++calls; });
    EventManager::AddListener("k", h);
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 2);
    EventManager::RemoveListener("k", h);
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 3);
    EventManager::RemoveListener("k", h);
    EXPECT_EQ(EventManager::Instance().ListenerCount("k"), 0u);
    EventManager::RemoveListener("k", h);  // nothing left: no effect
}

TEST_F(EventManagerTest, DispatchByPosition) {
    std::vector<std::string> order;
    EventManager::Handler a, b, c, late;
    a = [&](EventMsg*) {
        order.push_back("a");
        EventManager::RemoveListener("k", a);  // b moves into a's place and is skipped
    };
    b = [&](EventMsg*) { order.push_back("b"); };
    c = [&](EventMsg*) {
        order.push_back("c");
        if (order.size() < 4) EventManager::AddListener("k", late);
    };
    late = [&](EventMsg*) { order.push_back("late"); };
    EventManager::AddListener("k", a);
    EventManager::AddListener("k", b);
    EventManager::AddListener("k", c);
    EventManager::SendMessage("k");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "late"}));
    order.clear();
    EventManager::SendMessage("k");
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "late", "late"}));
}

TEST_F(EventManagerTest, LastHandlerRemovingItselfEndsTheDispatchSafely) {
    int calls = 0;
    EventManager::Handler self;
    self = [&](EventMsg*) {
        ++calls;
        EventManager::RemoveListener("k", self);  // the key goes away mid-dispatch
        EventManager::RemoveAllListener();
    };
    EventManager::AddListener("k", self);
    EventManager::SendMessage("k");
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 1);
}

TEST(EventMsgTest, SetDataKeepsTheFirstValue) {
    tv::LogCapture log;
    EventMsg msg;
    EXPECT_EQ(msg.SetData("a", 1)->SetData("b", std::string("x")), &msg);
    EXPECT_EQ(msg.SetData("a", 2), nullptr);
    EXPECT_TRUE(log.containsAt(tv::LogLevel::Error, "重复添加消息Key！！"));
    EXPECT_EQ(std::any_cast<int>(msg.GetData("a")), 1);
    EXPECT_EQ(*msg.Get<std::string>("b"), "x");
    EXPECT_FALSE(msg.GetData("none").has_value());
    EXPECT_EQ(msg.Get<int>("b"), nullptr);
}

struct CountingSteps : StepMgr<CountingSteps, SpecialStepType> {
    int starts = 0;
    SpecialStepType lastSpecial = SpecialStepType::PlayBtnClk;
    void StepStart() override { ++starts; }
    void OnSpecialStepEnd(SpecialStepType t) override { lastSpecial = t; }
};

TEST(StepMgrTest, StepEndAdvancesAndRestarts) {
    CountingSteps& s = CountingSteps::Ins();
    s.Init();
    for (int i = 0; i < 3; ++i) s.StepEnd();
    EXPECT_EQ(s.CurrId, 3);
    EXPECT_EQ(s.starts, 4);
    s.OnSpecialStepEnd(SpecialStepType::MoveEnd);
    EXPECT_EQ(s.lastSpecial, SpecialStepType::MoveEnd);
    CountingSteps::Dispose();
    EXPECT_EQ(CountingSteps::Ins().CurrId, 0);
    CountingSteps::Dispose();

    DemoStepMgr::Ins().Init();
    DemoStepMgr::Ins().StepEnd();
    EXPECT_EQ(DemoStepMgr::Ins().CurrId, 1);
    DemoStepMgr::Dispose();
    EXPECT_EQ(static_cast<int>(DemoPart::第3阶段), 2);
}

}  // namespace
