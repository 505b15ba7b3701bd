#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ActionList.h"

namespace {

// The engine's list is the game's one, except that copies start empty and stay independent.
TEST(EngineActionList, CopiesStartEmptyAndInvokeByPosition) {
    tv::ActionList<int> list;
    std::vector<int> got;
    tv::ActionList<int>::Handle first = 0;
    first = list.Add([&](int v) {
        got.push_back(v);
        list.Remove(first);  // the next one is skipped this time, as in the game's list
    });
    list.Add([&](int v) { got.push_back(v * 10); });
    list.Add([&](int v) { got.push_back(v * 100); });

    tv::ActionList<int> copy = list;
    EXPECT_TRUE(copy.empty());
    copy.Add([&](int v) { got.push_back(-v); });
    EXPECT_EQ(list.size(), 3u);

    tv::ActionList<int> assigned;
    assigned.Add([&](int v) { got.push_back(v + 1000); });
    assigned = list;
    EXPECT_EQ(assigned.size(), 1u);  // keeps its own listener

    list.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{1, 100}));
    got.clear();
    copy.Invoke(2);
    assigned.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{-2, 1003}));
}

}  // namespace
