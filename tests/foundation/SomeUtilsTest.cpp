/*
 * Checks the shared helpers: list parsers, copying, ordered-map access, random picks, hashing,
 * enum texts and timed callbacks. Most tests call a helper with literal input and compare the
 * whole result, and bad input is expected to throw. The random tests reseed the global generator
 * first, so their draws repeat from run to run. The timed tests share the game clock through a
 * fixture that resets the thread state around them, and time passes there when the test advances
 * the clock.
 */
#include "foundation/SomeUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/YMath.h"
#include "platform/OrderedMap.h"
#include "rules/ThreadState.h"

enum class Word { 消除 = 0, 相邻 = 1, Plain = 2 };
// An entry gives the value, its name and optionally a display text. Plain leaves the text out,
// which is what lets the test below see DisTxt fall back to the name.
YUTILS_ENUM_TEXTS(Word, {Word::消除, "消除", "让卡牌离开牌库"},
                  {Word::相邻, "相邻", "上下左右的卡牌"}, {Word::Plain, "Plain"})

namespace {

TEST(ListParsersTest, SpliteCfg) {
    // A lone "0" stands for an empty list, yet zero is an ordinary element once there is a bar:
    // "0|1" gives {0, 1}.
    EXPECT_TRUE(SomeUtils::SpliteCfg("0").empty());
    EXPECT_EQ(SomeUtils::SpliteCfg("3|4"), (std::vector<int>{3, 4}));
    EXPECT_EQ(SomeUtils::SpliteCfg(" -5 |+6\t"), (std::vector<int>{-5, 6}));
    EXPECT_EQ(SomeUtils::SpliteCfg("0|1"), (std::vector<int>{0, 1}));
    EXPECT_EQ(SomeUtils::SpliteCfg("-2147483648"), (std::vector<int>{INT32_MIN}));
    // An empty part throws wherever it stands, and so does a space inside a number. 2147483648 is
    // one above INT32_MAX and must throw, not wrap to a negative value.
    for (const char* bad : {"3|", "", "|3", "3||4", "1.5", "2147483648", "- 1", "x", "1 2"})
        EXPECT_THROW(SomeUtils::SpliteCfg(bad), std::runtime_error) << bad;
}

TEST(ListParsersTest, SplitCfgToLst) {
    EXPECT_TRUE(SomeUtils::SplitCfgToLst("").empty());
    // This parser differs from SpliteCfg: one trailing bar is dropped, empty text is an empty
    // list, and "0" is a list holding zero. A second trailing bar still throws.
    EXPECT_EQ(SomeUtils::SplitCfgToLst("2|3|"), (std::vector<int>{2, 3}));
    EXPECT_EQ(SomeUtils::SplitCfgToLst("0"), (std::vector<int>{0}));
    for (const char* bad : {"|", "2||", "|2", "a|"})
        EXPECT_THROW(SomeUtils::SplitCfgToLst(bad), std::runtime_error) << bad;
}

TEST(ListParsersTest, SpliteCfgToDb) {
    EXPECT_EQ(SomeUtils::SpliteCfgToDb("0.1|1"), (std::vector<double>{0.1, 1.0}));
    EXPECT_EQ(SomeUtils::SpliteCfgToDb(" -.5|2.|1e2 "), (std::vector<double>{-0.5, 2.0, 100.0}));
    // "0x10" and "nan" are forms that strtod accepts, so they check that the parser keeps to plain
    // decimal notation.
    for (const char* bad : {"1|", "", "1,5", ".", "1e", "0x10", "nan"})
        EXPECT_THROW(SomeUtils::SpliteCfgToDb(bad), std::runtime_error) << bad;
}

struct RowBase {
    int Id = 0;
    std::vector<int> ids;
};
struct RowObj : RowBase {
    std::string derived = "kept";
};

TEST(CopyTest, FieldCopyIsBaseAssignmentAndKeepsDerivedFields) {
    RowBase row{7, {1, 2}};
    RowObj obj;
    // The target is a derived object, but the source has just the base part. Id and ids are
    // overwritten, and derived keeps its own default.
    SomeUtils::CopyFieldObjToObj(row, obj);
    EXPECT_EQ(obj.Id, 7);
    EXPECT_EQ(obj.ids, row.ids);
    EXPECT_EQ(obj.derived, "kept");
    std::vector<RowBase> list{row};
    auto clone = SomeUtils::Clone(list);
    clone[0].ids.push_back(3);
    EXPECT_EQ(list[0].ids.size(), 2u);  // deep copy
}

struct SelfCloning {
    int v = 0;
    // Adding 100 marks that this method ran. A plain copy of the elements would leave 1 and 2
    // where the test expects 101 and 102.
    SelfCloning Clone() const { return {v + 100}; }
};

TEST(CopyTest, ExFunCloneUsesEachElementsClone) {
    auto out = YUtils::SomeExFun::Clone(std::vector<SelfCloning>{{1}, {2}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].v, 101);
    EXPECT_EQ(out[1].v, 102);
}

TEST(DictionariesTest, KeysValuesAndSaveSlots) {
    tv::OrderedMap<std::string, int> dic;
    SomeUtils::SaveSet(dic, 12, 3);
    SomeUtils::SaveSet(dic, 4, 5);
    // Int keys are stored as their decimal text. Setting 12 again replaces 3 by 6 and keeps its
    // place ahead of 4, so the key list and the value list still line up.
    SomeUtils::SaveSet(dic, 12, 6);
    EXPECT_EQ(SomeUtils::ConvertKeysToList(dic), (std::vector<std::string>{"12", "4"}));
    EXPECT_EQ(SomeUtils::ConvertValuesToList(dic), (std::vector<int>{6, 5}));
    EXPECT_EQ(SomeUtils::SaveGet(dic, 4), 5);
    EXPECT_THROW(SomeUtils::SaveGet(dic, 5), std::runtime_error);
    EXPECT_EQ(SomeUtils::ToInt(Word::Plain), 2);
}

TEST(RandomPicksTest, GetRandomIdWalksCumulativeBounds) {
    // The values are upper bounds, not weights: a draw below 0.3 picks 1, and one from 0.3 up to
    // 1.0 picks 2.
    tv::OrderedMap<int, float> dic{{1, 0.3f}, {2, 1.0f}};
    tv::GlobalRandom().Seed(11);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        // Copying the generator lets the test see the next value without using it up. This holds
        // as long as GetRandomId makes its first draw with Value() and draws once a call.
        tv::Rng peek = tv::GlobalRandom();  // the draw GetRandomId is about to make
        const float r = peek.Value();
        const int id = SomeUtils::GetRandomId(dic);
        EXPECT_EQ(id, r < 0.3f ? 1 : (r < 1.0f ? 2 : 0)) << r;
        ++seen[id];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    // No draw lies below -1, so no entry matches and the result is 0. A real id of 0 could not be
    // told from this.
    EXPECT_EQ(SomeUtils::GetRandomId(tv::OrderedMap<int, float>{{5, -1.0f}}), 0);
}

TEST(RandomPicksTest, RollAndGetRanItem) {
    tv::GlobalRandom().Seed(3);
    bool anyFalseAtHalf = false, anyTrueAtHalf = false;
    for (int i = 0; i < 500; ++i) {
        EXPECT_TRUE(YMath::Roll(1));
        // A chance below zero must fail even if the draw is exactly 0.
        EXPECT_FALSE(YMath::Roll(-0.01));
        (YMath::Roll(0.5) ? anyTrueAtHalf : anyFalseAtHalf) = true;
        const int item = SomeUtils::GetRanItem(std::vector<int>{4, 5, 6});
        EXPECT_TRUE(item >= 4 && item <= 6);
    }
    EXPECT_TRUE(anyTrueAtHalf && anyFalseAtHalf);
    EXPECT_EQ(SomeUtils::GetRanItem(std::vector<std::string>{"only"}), "only");
    EXPECT_THROW(SomeUtils::GetRanItem(std::vector<int>{}), std::runtime_error);
}

TEST(HashingTest, Md5Forms) {
    EXPECT_EQ(SomeUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // This form is the middle 16 of the 32 hex digits, from index 8 to 23, in upper case.
    EXPECT_EQ(SomeUtils::GetMd5Str1("abc"), "3CD24FB0D6963F7D");
}

TEST(DisTxtTest, DisplayTextElseMemberName) {
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(Word::相邻), "上下左右的卡牌");
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(Word::Plain), "Plain");
    // 9 has no entry in the table, so neither a text nor a name exists and the number itself is
    // printed.
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(static_cast<Word>(9)), "9");
    EXPECT_EQ(YUtils::EnumName(Word::消除), "消除");
    EXPECT_EQ(YUtils::EnumParse<Word>("相邻"), Word::相邻);
    EXPECT_THROW(YUtils::EnumParse<Word>("添加"), std::runtime_error);
}

class WaitCallsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetThreadState(); }
    void TearDown() override { ResetThreadState(); }
    // The reference is bound when the fixture is constructed, before SetUp runs, so
    // ResetThreadState has to leave the same clock object in place.
    tv::GameClock& clock = tv::GameClock::Ins();
};

TEST_F(WaitCallsTest, WaitOneFrameIsSixHundredthsOfGameTime) {
    int fired = 0;
    SomeUtils::WaitOneFrame([&] { ++fired; });
    clock.Advance(static_cast<double>(SomeUtils::ONE_FRAME_TIME));
    EXPECT_EQ(fired, 0);
    // Together with the first step this brings the total to 0.06 s. The extra microsecond keeps
    // floating-point rounding from leaving it just short.
    clock.Advance(0.06 - static_cast<double>(SomeUtils::ONE_FRAME_TIME) + 1e-6);
    EXPECT_EQ(fired, 1);
    clock.timeScale(4);
    SomeUtils::WaitOneFrame([&] { ++fired; });
    // At scale 4, 0.0151 s of real time is 0.0604 s of game time, just past the 0.06 s wait.
    clock.Advance(0.0151);
    EXPECT_EQ(fired, 2);
}

TEST_F(WaitCallsTest, IgnoringTheTimeScaleRunsOnRealTime) {
    int real = 0, game = 0;
    // Scale 0 stops game time. The wait that ignores the scale still ends after one real second,
    // while the other makes no progress until the scale is 1 again.
    clock.timeScale(0);
    SomeUtils::WaitTimeCall(
        1, [&] { ++real; }, true);
    SomeUtils::WaitTimeCall(
        1, [&] { ++game; }, false);
    clock.Advance(1.001);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    clock.timeScale(1);
    clock.Advance(1.001);
    EXPECT_EQ(game, 1);
}

TEST_F(WaitCallsTest, ThrowingCallbackIsLoggedAndTheGameGoesOn) {
    tv::LogCapture log;
    int after = 0;
    // Both waits fall due in the same advance, so the exception from the first must be caught for
    // the second to run.
    SomeUtils::WaitTimeCall(0.5f, [] { throw std::runtime_error("bad view"); });
    SomeUtils::WaitTimeCall(0.5f, [&] { ++after; });
    clock.Advance(0.6);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.containsAt(tv::LogLevel::Error, "timed callback failed: bad view"));
}

TEST_F(WaitCallsTest, StoppingTheReturnedWaitCancelsTheCallback) {
    int fired = 0;
    WaitHandle h = SomeUtils::WaitTimeCallRe(0.5f, [&] { ++fired; });
    WaitHandle kept = SomeUtils::WaitTimeCallRe(0.5f, [&] { fired += 10; });
    EXPECT_TRUE(h.IsActive());
    clock.Advance(0.2);
    EXPECT_TRUE(h.Kill());
    // Kill reports whether it ended a running wait, so a second call on the same handle returns
    // false.
    EXPECT_FALSE(h.Kill());
    // The clock now stands at 0.7 s, past both 0.5 s waits. The count is 10 because just the kept
    // callback ran.
    clock.Advance(0.5);
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(kept.Kill());  // already ended
}

}  // namespace

namespace {

struct FragileCell {
    int id = 0;
    bool fragile = false;
    FragileCell() = default;
    FragileCell(int i, bool f) : id(i), fragile(f) {}
    // Copying is what fails here, so a fragile cell can be built and stored but not cloned.
    // VisitFields exposes just the id, which is why the logged cells show no fragile field.
    FragileCell(const FragileCell& o) : id(o.id), fragile(o.fragile) {
        if (fragile) throw std::runtime_error("cannot copy");
    }
    FragileCell& operator=(const FragileCell&) = default;
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
    }
};

TEST(CopyTest, FailedCloneLogsEveryCellThenTheError) {
    std::vector<FragileCell> list;
    // Reserving room for both cells keeps emplace_back from reallocating and copying cells, so the
    // copies made are those of Clone.
    list.reserve(2);
    list.emplace_back(1, false);
    list.emplace_back(2, true);
    tv::LogCapture log;
    EXPECT_THROW(SomeUtils::Clone(list), std::runtime_error);
    // The log lists both cells, including the one that failed, and then the text of the exception,
    // which still reaches the caller.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, R"(cell:{"id":1})");
    EXPECT_EQ(log.lines()[1].text, R"(cell:{"id":2})");
    EXPECT_EQ(log.lines()[2].text, "cannot copy");
    const RowBase* none = nullptr;
    // A null source gives null back, so callers need no check of their own before copying.
    EXPECT_EQ(SomeUtils::DeepCopy(none), nullptr);
    RowBase row{3, {4}};
    EXPECT_EQ(SomeUtils::DeepCopy(&row)->ids, row.ids);
}

}  // namespace
