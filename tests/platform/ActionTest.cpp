#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Action.h"

using tv::Action;

namespace {

// Counts the live copies of itself, so leaks and double drops show.
struct Counted {
    static int alive;
    std::string text;
    int* calls;
    Counted(std::string t, int* c) : text(std::move(t)), calls(c) { ++alive; }
    Counted(const Counted& o) : text(o.text), calls(o.calls) { ++alive; }
    ~Counted() { --alive; }
    void operator()() { ++*calls; }
};
int Counted::alive = 0;

}  // namespace

TEST(ActionTest, EmptyActionsAndEmptyFunctionsStayEmpty) {
    Action a;
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == nullptr);
    EXPECT_THROW(a(), std::bad_function_call);
    std::function<void()> none;
    Action b = none;
    EXPECT_FALSE(b);
    Action c = std::function<void()>{};
    EXPECT_FALSE(c);
    int n = 0;
    Action d = std::function<void()>([&] { ++n; });
    ASSERT_TRUE(d);
    d();
    EXPECT_EQ(n, 1);
    d = nullptr;
    EXPECT_FALSE(d);
}

TEST(ActionTest, SmallAndLargeTargetsCopyMoveAndDropOnce) {
    int calls = 0;
    {
        // A pointer-sized lambda sits in place; a target with a string goes to the heap.
        Action small = [&calls] { ++calls; };
        Action large = Counted("a text long enough to leave the small-string buffer", &calls);
        EXPECT_EQ(Counted::alive, 1);
        Action smallCopy = small, largeCopy = large;
        EXPECT_EQ(Counted::alive, 2);
        Action moved = std::move(large);
        EXPECT_FALSE(large);  // a moved-from action is empty
        EXPECT_EQ(Counted::alive, 2);
        small();
        smallCopy();
        moved();
        largeCopy();
        EXPECT_EQ(calls, 4);
        largeCopy = small;  // drops its heap target
        EXPECT_EQ(Counted::alive, 1);
        Action& same = moved;
        moved = same;  // self-assignment keeps the target
        moved();
        EXPECT_EQ(calls, 5);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(ActionTest, MutableTargetKeepsItsStateBetweenCalls) {
    int last = 0;
    Action a = [n = 0, &last]() mutable { last = ++n; };
    a();
    a();
    Action b = a;  // copies the state as it is now
    b();
    EXPECT_EQ(last, 3);
    a();
    EXPECT_EQ(last, 3);
}
