/*
 * Checks a growable list and a read-only view of a map through their visible results. The list
 * tests follow one buffer through growth, edits, sorting and trimming, and keep the live count
 * (size) apart from the slots allocated (capacity), since indexing goes by the latter. The sort is
 * checked against std::stable_sort and then by its exact sequence of comparisons. The dictionary
 * test changes the wrapped map directly and expects the view to follow, while changes made through
 * the view must throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BetterList.h"
#include "foundation/ReadOnlyDictionary.h"
#include "platform/Random.h"

namespace {

// Nothing is allocated until the first Add, which makes 32 slots; a full buffer then doubles, at
// the 33rd, 65th and 129th element. 129 is thus the smallest count that reaches 256.
TEST(BetterListTest, GrowsByDoublingFrom32) {
    BetterList<int> list;
    EXPECT_EQ(list.capacity(), 0);
    std::vector<int> caps;
    for (int i = 0; i < 129; ++i) {
        list.Add(i);
        if (caps.empty() || caps.back() != list.capacity()) caps.push_back(list.capacity());
    }
    EXPECT_EQ(caps, (std::vector<int>{32, 64, 128, 256}));
    EXPECT_EQ(list.size, 129);
    EXPECT_EQ(list[128], 128);
    EXPECT_EQ(list[200], 0);  // inside the buffer: allowed
    EXPECT_THROW(list[256], std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.capacity(), 256);
    list.Release();
    EXPECT_EQ(list.capacity(), 0);
}

TEST(BetterListTest, EditingOperations) {
    BetterList<std::string> list;
    EXPECT_EQ(list.Pop(), "");  // the default when empty
    list.Add("a");
    list.Add("c");
    // The list goes a, c to a, b, c here; positions -1 and 9 both lie outside it, so d and e land
    // at the end in call order.
    list.Insert(1, "b");
    list.Insert(-1, "d");  // outside: appended
    list.Insert(9, "e");
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(list.IndexOf("c"), 2);
    EXPECT_EQ(list.IndexOf("z"), -1);
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("b"));
    EXPECT_EQ(list.buffer[4], "");  // the freed slot is cleared
    // Four elements are left, so 7 and -1 are out of range and change nothing. Index 0 then drops
    // a, leaving c, d, e for Pop to shorten.
    list.RemoveAt(7);
    list.RemoveAt(-1);
    list.RemoveAt(0);
    EXPECT_EQ(list.Pop(), "e");
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(list.ToArray().size(), 2u);
    // The first Add made room for 32; by the time ToArray has returned, the buffer is cut to the
    // two live elements.
    EXPECT_EQ(list.capacity(), 2);
    list.Clear();
    list.Trim();
    EXPECT_TRUE(list.ToArray().empty());
}

TEST(BetterListTest, BubbleSortIsStableAndComplete) {
    tv::Rng rng(5);
    for (int n : {0, 1, 2, 7, 40}) {
        BetterList<std::pair<int, int>> list;
        std::vector<std::pair<int, int>> expect;
        for (int i = 0; i < n; ++i) {
            // The second member records insertion order, so a swapped tie shows up in the
            // comparison. Keys from 0 to 5 give at most six values, so seven elements must contain
            // a tie.
            list.Add({rng.Range(0, 5), i});
            // Copied back from the list, because a second draw from rng would give another key.
            expect.push_back(list[i]);
        }
        std::stable_sort(expect.begin(), expect.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        list.Sort([](const auto& a, const auto& b) { return a.first - b.first; });
        std::vector<std::pair<int, int>> got(list.begin(), list.end());
        EXPECT_EQ(got, expect) << n;
    }
}

// Starting one earlier is enough: what lies before the first swap is in order, but the smaller
// value moved there may still belong one place left. The far end is not shortened, so 5 and 6 are
// compared again in pass 2.
TEST(BetterListTest, ASortPassStartsOneBeforeThePreviousPassesFirstSwap) {
    BetterList<int> list;
    for (int v : {1, 2, 3, 6, 4, 5}) list.Add(v);
    std::vector<std::pair<int, int>> calls;
    list.Sort([&](const int& a, const int& b) {
        calls.emplace_back(a, b);
        return a - b;
    });
    // Pass 1 compares all five pairs and first swaps at 3; pass 2 starts at 2 and swaps nothing.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{
                         {1, 2}, {2, 3}, {3, 6}, {6, 4}, {6, 5}, {3, 4}, {4, 5}, {5, 6}}));
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ReadOnlyDictionaryTest, ReadsPassThroughAndChangesThrow) {
    std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
    ReadOnlyDictionary<std::string, int, std::map<std::string, int>> ro(dict);
    EXPECT_TRUE(ro.IsReadOnly());
    EXPECT_EQ(ro.Count(), 2);
    EXPECT_EQ(ro["b"], 2);
    int v = 0;
    EXPECT_TRUE(ro.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(ro.TryGetValue("z", v));
    EXPECT_TRUE(ro.Contains({"a", 1}));
    EXPECT_FALSE(ro.Contains({"a", 2}));
    EXPECT_EQ(ro.Keys(), (std::vector<std::string>{"a", "b"}));
    dict["c"] = 3;  // a view: sees later changes of the wrapped dictionary
    EXPECT_TRUE(ro.ContainsKey("c"));
    std::vector<std::pair<std::string, int>> arr(4);
    // Three entries from offset 1 fill slots 1 to 3, so c ends in arr[3]. Offset 2 would need a
    // fifth slot and throws.
    ro.CopyTo(arr, 1);
    EXPECT_EQ(arr[3].second, 3);
    EXPECT_THROW(ro.CopyTo(arr, 2), std::out_of_range);

    // A change that returns normally is reported by ADD_FAILURE; an exception of another type is
    // not caught here and fails the test.
    auto expectReadOnly = [](auto&& change) {
        try {
            change();
            ADD_FAILURE() << "no error";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    };
    expectReadOnly([&] { ro.Add("d", 4); });
    expectReadOnly([&] { ro.Remove("a"); });
    expectReadOnly([&] { ro.Set("a", 9); });
    expectReadOnly([&] { ro.Clear(); });
    EXPECT_EQ(dict.size(), 3u);
}

}  // namespace
