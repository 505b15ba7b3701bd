#include <gtest/gtest.h>

#include <vector>

#include "platform/ActionList.h"

namespace {

using tv::ActionList;

TEST(ActionListTest, InvokeCallsTheListenersAsTheyWereWhenItBegan) {
    ActionList<int> list;
    std::vector<int> got;
    ActionList<int>::Handle first = 0, third = 0;
    first = list.Add([&](int v) {
        got.push_back(v);
        list.Remove(first);                           // no skip: the next listener still runs
        list.Add([&](int w) { got.push_back(-w); });  // runs from the next call on
    });
    list.Add([&](int v) {
        got.push_back(v * 10);
        list.Remove(third);  // removed during the call: still called this time
    });
    third = list.Add([&](int v) { got.push_back(v * 100); });
    list.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 100}));
    EXPECT_FALSE(list.Remove(third));
    got.clear();
    list.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{20, -2}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ActionListTest, InvokeLiveFollowsTheListAsItChanges) {
    ActionList<int> list;
    std::vector<int> got;
    ActionList<int>::Handle first = 0, third = 0;
    first = list.Add([&](int v) {
        got.push_back(v);
        list.Remove(first);                           // no skip: the next listener still runs
        list.Add([&](int w) { got.push_back(-w); });  // runs in this call
    });
    list.Add([&](int v) {
        got.push_back(v * 10);
        list.Remove(third);  // removed before its turn: not called
    });
    third = list.Add([&](int v) { got.push_back(v * 100); });
    list.InvokeLive(1);
    EXPECT_EQ(got, (std::vector<int>{1, 10, -1}));
    got.clear();
    list.InvokeLive(2);
    EXPECT_EQ(got, (std::vector<int>{20, -2}));
    // A listener that clears the list ends the call; the running one finishes safely.
    list.Add([&](int v) {
        got.push_back(v * 1000);
        list.Clear();
    });
    list.Add([&](int v) { got.push_back(v * 7); });
    got.clear();
    list.InvokeLive(3);
    EXPECT_EQ(got, (std::vector<int>{30, -3, 3000}));
    EXPECT_TRUE(list.empty());
}

TEST(ActionListTest, CopiesStartEmptyAndAssignmentKeepsOwnListeners) {
    std::vector<int> got;
    ActionList<int> list;
    list.Add([&](int v) { got.push_back(v); });
    ActionList<int> copy = list;
    EXPECT_TRUE(copy.empty());
    ActionList<int> assigned;
    assigned.Add([&](int v) { got.push_back(v + 1000); });
    assigned = list;
    copy.Add([&](int v) { got.push_back(-v); });
    list.Invoke(1);
    copy.Invoke(2);
    assigned.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{1, -2, 1003}));
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
