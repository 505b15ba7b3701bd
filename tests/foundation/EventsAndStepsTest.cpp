/*
 * Exercises three pieces that hold state between calls: a singleton base, a message bus with
 * string keys, and a step counter built as a singleton. The bus tests register handlers, send
 * messages and compare the recorded calls, including handlers that change the list while it is
 * being dispatched. Handles returned on registration are what later removals go by. The singleton
 * and step tests dispose their instances when done, so that the next user starts from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/StepMgr.h"
#include "foundation/YSingleton.h"
#include "platform/Log.h"
#include "rules/ThreadState.h"

namespace {

// The initial 0 is what tells a new instance from the one that was set to 5.
struct Counter : YSingleton<Counter> {
    int n = 0;
};

TEST(YSingletonTest, SameInstanceUntilDisposed) {
    Counter& a = Counter::Ins();
    a.n = 5;
    EXPECT_EQ(&Counter::Ins(), &a);
    EXPECT_EQ(Counter::Ins().n, 5);
    Counter::Dispose();
    // From here on the test goes through Ins() again and leaves the reference a alone, as it
    // belongs to the disposed instance.
    EXPECT_FALSE(Counter::HasIns());
    EXPECT_EQ(Counter::Ins().n, 0);  // a new one
    Counter::Dispose();
}

// Handlers in these tests capture locals by reference and the bus is reached through static calls,
// so state is reset on both sides of a test to keep one test's handlers out of the next.
class EventManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetThreadState(); }
    void TearDown() override { ResetThreadState(); }
};

TEST_F(EventManagerTest, SendWithoutHandlersDoesNothing) {
    EventManager::SendMessage("nobody");
    EventManager::SendMessage(7);
    EXPECT_EQ(EventManager::Instance().ListenerCount("nobody"), 0u);
}

// The number 42 is turned into the key "42". The message pointer is handed on unchanged, and a
// send without a message gives the handler nullptr, so handlers must allow for that.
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

// A handle stands for one registration, not for the function: the same handler added twice gets
// two handles. Two calls come from the first send and one from the second, making 3.
TEST_F(EventManagerTest, SameHandlerTwiceIsCalledTwiceAndRemovedOneAtATime) {
    int calls = 0;
    const EventManager::Handler count = [&](EventMsg*) { ++calls; };
    const auto first = EventManager::AddListener("k", count);
    const auto second = EventManager::AddListener("k", count);
    EXPECT_NE(first, second);
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(EventManager::RemoveListener("k", first));
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(EventManager::RemoveListener("k", first));  // already gone: no effect
    // A handle counts only together with its key. This attempt leaves the registration in place,
    // as the removal under "k" then shows.
    EXPECT_FALSE(EventManager::RemoveListener("other", second));
    EXPECT_TRUE(EventManager::RemoveListener("k", second));
    EXPECT_EQ(EventManager::Instance().ListenerCount("k"), 0u);
}

// The dispatch follows the list as it changes, and nobody is skipped.
TEST_F(EventManagerTest, DispatchFollowsTheListAsItChanges) {
    std::vector<std::string> order;
    // Declared ahead of the handlers, which capture them by reference: the values are known only
    // once AddListener has returned.
    EventManager::Handle a = 0, c = 0;
    int lateAdds = 0;
    const EventManager::Handler late = [&](EventMsg*) { order.push_back("late"); };
    a = EventManager::AddListener("k", [&](EventMsg*) {
        order.push_back("a");
        EventManager::RemoveListener("k", a);  // b, next in line, still runs
    });
    EventManager::AddListener("k", [&](EventMsg*) {
        order.push_back("b");
        EventManager::RemoveListener("k", c);  // c's turn has not come: it is not called
    });
    c = EventManager::AddListener("k", [&](EventMsg*) { order.push_back("c"); });
    EventManager::AddListener("k", [&](EventMsg*) {
        order.push_back("d");
        // The counter lets just the first dispatch add the late handler; otherwise the second
        // would register it again and the order would end in two of them.
        if (lateAdds++ == 0) EventManager::AddListener("k", late);  // called in this dispatch
    });
    EventManager::SendMessage("k");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "d", "late"}));
    order.clear();
    // Now a and c are gone, b's removal of c has no effect, and late runs once from its place at
    // the end.
    EventManager::SendMessage("k");
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "late"}));
}

// The first handler removes itself and then empties the bus while its own call is still running.
// The second handler must not be reached in that dispatch, nor in the next send, which finds
// nobody.
TEST_F(EventManagerTest, ClearingTheBusMidDispatchEndsItAndHandlesAreNotReused) {
    int calls = 0, later = 0;
    EventManager::Handle self = 0;
    self = EventManager::AddListener("k", [&](EventMsg*) {
        ++calls;
        EventManager::RemoveListener("k", self);
        EventManager::RemoveAllListener();
    });
    EventManager::AddListener("k", [&](EventMsg*) { ++later; });
    EventManager::SendMessage("k");
    EventManager::SendMessage("k");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 0);
    // A stale handle from before the clear does not remove a handler added after it.
    const auto fresh = EventManager::AddListener("k", [&](EventMsg*) { ++later; });
    // The bus was empty when this handler was added, yet the handle differs from the old one, so
    // clearing does not start the numbering again.
    EXPECT_NE(fresh, self);
    EXPECT_FALSE(EventManager::RemoveListener("k", self));
    EventManager::SendMessage("k");
    EXPECT_EQ(later, 1);
}

// SetData returns the message itself so that calls can be chained, but nullptr for a key already
// present; a chain must not continue past a possible duplicate. A missing key gives an empty
// std::any from GetData, and Get with the wrong type gives a null pointer.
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
    // Starts at a value other than the MoveEnd sent by the test, so the change can be seen.
    SpecialStepType lastSpecial = SpecialStepType::PlayBtnClk;
    void StepStart() override { ++starts; }
    void OnSpecialStepEnd(SpecialStepType t) override { lastSpecial = t; }
};

// Init starts step 0, and each StepEnd moves CurrId on by one and starts the next step: three ends
// give CurrId 3 and 1 + 3 = 4 starts.
TEST(StepMgrTest, StepEndAdvancesAndRestarts) {
    CountingSteps& s = CountingSteps::Ins();
    s.Init();
    for (int i = 0; i < 3; ++i) s.StepEnd();
    EXPECT_EQ(s.CurrId, 3);
    EXPECT_EQ(s.starts, 4);
    s.OnSpecialStepEnd(SpecialStepType::MoveEnd);
    EXPECT_EQ(s.lastSpecial, SpecialStepType::MoveEnd);
    CountingSteps::Dispose();
    // Progress lives in the instance, so disposing it takes the next Ins() back to step 0.
    EXPECT_EQ(CountingSteps::Ins().CurrId, 0);
    CountingSteps::Dispose();

    DemoStepMgr::Ins().Init();
    DemoStepMgr::Ins().StepEnd();
    EXPECT_EQ(DemoStepMgr::Ins().CurrId, 1);
    DemoStepMgr::Dispose();
    // The value is one below the number in the enumerator's name.
    EXPECT_EQ(static_cast<int>(DemoPart::第3阶段), 2);
}

}  // namespace
