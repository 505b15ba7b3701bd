/*
 * Drives tweens and sequences by advancing the fixture's clock by hand, so that values and
 * callbacks can be checked at exact instants. Tweens share one timer queue with ordinary timed
 * calls, and several tests pin the order in which things due at the same moment run. Others cover
 * time scale and pause, loops, nesting in sequences, and the ways a tween ends: by completing,
 * being killed, losing its target or having the clock reset. Expected numbers mostly use a linear
 * ease, where progress is simply elapsed time over duration.
 */
#include <gmock/gmock.h>

#include "platform/Log.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Image.h"
#include "support/EngineFixture.h"

using namespace tv;
using ::testing::ElementsAre;

using TweeningTest = EngineTest;

TEST_F(TweeningTest, EaseEndpointsAndDefault) {
    // Walks the enum by value up to InOutBounce, so an ease placed after that one would not be
    // covered. The ends are compared exactly, because a finished tween must land on its target
    // without a rounding error.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1.0f) << e;
    }
    // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, and InQuad is 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
}

// A 1-second local move under each time scale, checked at real-time instants.
struct ScaleCase {
    float scale;
    bool unscaled;
    double at;      // real seconds
    float expectX;  // with a linear ease, from 0 to 100
    bool done;
};

// The case as the test's name: Scale4UnscaledAt500ms.
std::string CaseName(const ScaleCase& c) {
    // The name may hold only characters that GoogleTest allows, so the numbers are cut to integers
    // and the time is given in milliseconds: 0.125 becomes 125. Names must also be unique, so two
    // cases that differ just in a fraction of the scale would clash.
    return "Scale" + std::to_string(static_cast<int>(c.scale)) +
           (c.unscaled ? "Unscaled" : "Scaled") + "At" +
           std::to_string(static_cast<int>(c.at * 1000 + 0.5)) + "ms";
}
// GoogleTest finds this overload by argument type and prints the case name in failure messages in
// place of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << CaseName(c);
}

// The plain engine fixture takes no parameters, so the parameter interface is mixed in here.
class TweenTimeScaleTest : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScaleTest, MovesAndCompletesOnTheRightClock) {
    const ScaleCase c = GetParam();
    clock().timeScale(c.scale);
    SceneObject* o = SceneObject::Create("o");
    bool done = false;
    Tweens::LocalMoveX(o->transform(), 100, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(c.unscaled)
        .OnComplete([&] { done = true; });
    clock().Advance(c.at);
    EXPECT_NEAR(o->transform().localPosition().x, c.expectX, 1e-3);
    EXPECT_EQ(done, c.done);
}

// A scaled tween progresses by real time times scale: 0.125 s at scale 4 is half a second, so x is
// 50. At scale 0 it stays at 0 even after 10 s. An unscaled tween ignores the scale and is at 50
// after half a real second in either case.
INSTANTIATE_TEST_SUITE_P(
    Scales, TweenTimeScaleTest,
    ::testing::Values(ScaleCase{1, false, 0.5, 50, false}, ScaleCase{1, false, 1.0, 100, true},
                      ScaleCase{4, false, 0.125, 50, false}, ScaleCase{4, false, 0.25, 100, true},
                      ScaleCase{0, false, 10, 0, false}, ScaleCase{0, true, 0.5, 50, false},
                      ScaleCase{0, true, 1.0, 100, true}, ScaleCase{4, true, 0.5, 50, false}),
    [](const auto& p) { return CaseName(p.param); });

TEST_F(TweeningTest, CompletionsShareTheTimerQueueInStartOrder) {
    SceneObject* o = SceneObject::Create("o");
    std::vector<std::string> order;
    Tweens::Scale(o->transform(), 2, 0.5f).OnComplete([&] { order.push_back("tween1"); });
    clock().After(0.5, [&] { order.push_back("timer"); });
    Tweens::Delay(0.5f).OnComplete([&] { order.push_back("tween2"); });
    // All three fall due at this one instant, so their order can come only from the order in which
    // they were started.
    clock().Advance(0.5);
    EXPECT_THAT(order, ElementsAre("tween1", "timer", "tween2"));
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
}

// A sequence's later steps keep its place in the queue: its end comes before a timed call started
// after it that falls due at the same instant, though its timer was renewed at the mid callback.
TEST_F(TweeningTest, LaterStepsOfASequenceKeepItsPlaceInTheQueue) {
    std::vector<std::string> order;
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .AppendCallback([&] { order.push_back("mid"); })
        .AppendInterval(0.5f)
        .OnComplete([&] { order.push_back("seq1"); });
    clock().Schedule(1.0, false, [&] { order.push_back("timer"); });
    Tweens::NewSequence().AppendInterval(1.0f).OnComplete([&] { order.push_back("seq2"); });
    // A single step crosses both 0.5 and 1.0; the callbacks in between still run in order of time.
    clock().Advance(1.0);
    EXPECT_THAT(order, ElementsAre("mid", "seq1", "timer", "seq2"));
}

TEST_F(TweeningTest, PausedClockFreezesTweens) {
    SceneObject* o = SceneObject::Create("o");
    // SetUpdate(true) frees the tween from the time scale but not from the pause: the 10 seconds
    // below add nothing, and y goes on from 5.
    Tweens::LocalMoveY(o->transform(), 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    clock().Advance(0.5);
    clock().paused(true);
    clock().Advance(10);
    EXPECT_NEAR(o->transform().localPosition().y, 5, 1e-4);
    clock().paused(false);
    clock().Advance(0.5);
    EXPECT_NEAR(o->transform().localPosition().y, 10, 1e-4);
}

TEST_F(TweeningTest, SequenceAppendJoinInsertIntervalCallbacks) {
    SceneObject* o = SceneObject::Create("o");
    Transform& tf = o->transform();
    auto* img = o->AddComponent<Image>();
    Sequence s = Tweens::NewSequence();
    // The move and the joined fade fill 0 to 1, the interval reaches 1.5, and the second move runs
    // from 1.5 to 2.5. The inserted callback and the inserted scale use absolute times and do not
    // push the later steps back; the scale also ends at 2.5, which leaves the duration at 2.5.
    s.Append(Tweens::LocalMoveX(tf, 100, 1).SetEase(Ease::Linear))
        .Join(Tweens::Fade(*img, 0, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("cb@1.5"); })
        .Append(Tweens::LocalMoveY(tf, 50, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("cb@0.25"); })
        .Insert(2.0f, Tweens::Scale(tf, 3, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    clock().Advance(0.5);
    EXPECT_NEAR(tf.localPosition().x, 50, 1e-3);
    EXPECT_NEAR(img->alpha(), 0.5f, 1e-4);
    EXPECT_THAT(log, ElementsAre("cb@0.25"));
    clock().Advance(1.0);  // t = 1.5
    EXPECT_NEAR(tf.localPosition().x, 100, 1e-4);
    EXPECT_NEAR(tf.localPosition().y, 0, 1e-4);
    EXPECT_THAT(log, ElementsAre("cb@0.25", "cb@1.5"));
    clock().Advance(0.75);  // t = 2.25
    // The second move is 0.75 s in, so y is 0.75 * 50 = 37.5. The scale from 1 to 3 is halfway
    // through its half second, at 2.
    EXPECT_NEAR(tf.localPosition().y, 37.5f, 1e-3);
    EXPECT_NEAR(tf.localScale().x, 2, 1e-3);
    clock().Advance(0.25);
    EXPECT_THAT(log, ElementsAre("cb@0.25", "cb@1.5", "done"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tf.localPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweeningTest, SequenceLoopsRestartFromTheStartValues) {
    // The card shake: up 10, down 10, five loops, then back.
    SceneObject* o = SceneObject::Create("o");
    Transform& tf = o->transform();
    std::vector<float> peaks;
    int ends = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveY(tf, 10, 0.07f)).Append(Tweens::MoveY(tf, -10, 0.07f));
    // Appended last, so it samples y at the end of each loop, where the way down has just
    // finished.
    s.AppendCallback([&] { peaks.push_back(tf.position().y); });
    s.SetLoops(5).OnComplete([&] {
        ++ends;
        tf.position({0, 0, 0});
    });
    // Two moves of 0.07 s make a loop of 0.14 s, and five loops make 0.7 s.
    EXPECT_NEAR(s.Duration(), 0.7f, 1e-5);
    clock().Advance(0.07 * 1.5);  // middle of the way down in loop 1
    EXPECT_LT(tf.position().y, 10);
    EXPECT_GT(tf.position().y, -10);
    clock().Advance(0.14 * 3);
    // The three steps add up to 0.805 s, past the end at 0.7, so a rounding error cannot leave the
    // last loop unfinished.
    clock().Advance(0.14 * 2);
    ASSERT_EQ(peaks.size(), 5u);
    for (float p : peaks) EXPECT_NEAR(p, -10, 1e-3);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(tf.position().y, 0);
}

TEST_F(TweeningTest, YoyoLoopsComeBack) {
    SceneObject* o = SceneObject::Create("o");
    // The second loop runs backwards: at 1.5 s it is halfway home at 5, and at 2 s it is back at
    // 0.
    Tweens::LocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    clock().Advance(1.5);
    EXPECT_NEAR(o->transform().localPosition().x, 5, 1e-3);
    clock().Advance(0.5);
    EXPECT_NEAR(o->transform().localPosition().x, 0, 1e-4);
}

TEST_F(TweeningTest, EndlessLoopsNeverComplete) {
    SceneObject* o = SceneObject::Create("o");
    bool done = false;
    Tween t =
        Tweens::LocalMoveX(o->transform(), 10, 0.2f).SetLoops(-1).OnComplete([&] { done = true; });
    // Passes through some 500 loops of 0.2 s in one step. An endless tween has no total length,
    // which Duration reports as -1.
    clock().Advance(100);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(t.Duration(), -1.0f);
}

TEST_F(TweeningTest, KillByTargetAndByHandle) {
    SceneObject* o = SceneObject::Create("o");
    Transform& tf = o->transform();
    auto* img = o->AddComponent<Image>();
    int done = 0;
    Tweens::LocalMoveX(tf, 10, 1).OnComplete([&] { ++done; });
    Tweens::Scale(tf, 2, 1).OnComplete([&] { ++done; });
    Tween fade = Tweens::Fade(*img, 0, 1).OnComplete([&] { ++done; });
    EXPECT_TRUE(Tweens::IsTweening(&tf));
    // Matches by the target itself, not by the object that owns it: the fade works on the image of
    // the same object and stays active. Killing this way runs no completion, so the counter is
    // still 0 before the next kill.
    EXPECT_EQ(Tweens::Kill(&tf), 2);
    EXPECT_FALSE(Tweens::IsTweening(&tf));
    EXPECT_TRUE(fade.IsActive());
    fade.Kill(true);  // jumps to the end and completes
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(img->alpha(), 0);
    clock().Advance(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tf.localScale().x, 1);  // killed at its start, never moved
}

TEST_F(TweeningTest, DestroyedTargetKillsSilently) {
    SceneObject* o = SceneObject::Create("o");
    bool done = false;
    Tweens::LocalMoveX(o->transform(), 10, 1).OnComplete([&] { done = true; });
    clock().Advance(0.5);
    SceneObject::Destroy(o);
    // Destroy alone would leave the transform in place until the end of the frame; flushing takes
    // the target away while the tween is half done.
    scene().FlushDestroyed();
    clock().Advance(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweeningTest, ThrowingCallbackIsLogged) {
    LogCapture cap;
    bool after = false;
    // The failing completion comes first, and both fall into one Advance, so the second proves
    // that the clock carries on after the exception.
    Tweens::Delay(0.1f).OnComplete([] { throw std::runtime_error("bad"); });
    Tweens::Delay(0.2f).OnComplete([&] { after = true; });
    clock().Advance(0.3);
    EXPECT_TRUE(cap.containsAt(LogLevel::Error, "tween completion failed: bad"));
    EXPECT_TRUE(after);
}

TEST_F(TweeningTest, RotateTakesTheShortWay) {
    SceneObject* o = SceneObject::Create("o");
    o->transform().localEulerAngles({0, 0, 350});
    Tweens::LocalRotate(o->transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
    clock().Advance(0.5);
    // From 350 to 10 the short way is 20 degrees forward, so the middle is 360. The long way back
    // would pass 180. The angle is not wrapped to 0.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 360, 1e-3);
}

TEST_F(TweeningTest, ShakeReturnsHome) {
    SceneObject* o = SceneObject::Create("o");
    o->transform().localPosition({3, 4, 0});
    // Without randomness every other point is straight up or down at the faded strength.
    Tween t = Tweens::ShakePosition(o->transform(), 0.2f, {0, 5, 0}, 10, 0, true).SetLoops(3);
    float maxDy = 0;
    // Twenty steps of 0.02 s cover 0.4 s, which is two of the three loops of 0.2 s. The strength
    // is zero in x, so x has to stay at 3 throughout.
    for (int i = 0; i < 20; ++i) {
        clock().Advance(0.02);
        maxDy = std::max(maxDy, std::fabs(o->transform().localPosition().y - 4));
        EXPECT_FLOAT_EQ(o->transform().localPosition().x, 3);
    }
    EXPECT_NEAR(maxDy, 5.0f, 1e-3);
    // Brings the total to 0.7 s, beyond the end at 0.6. The position must then equal the start
    // exactly, with no leftover from the shaking.
    clock().Advance(0.3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(o->transform().localPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweeningTest, FloatTweenAndDelay) {
    std::vector<float> seen;
    Tweens::FloatTo(0, 1, 1, [&](float v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    // Still inside the delay, during which the setter is not called at all. One second in, the
    // tween has run for 0.5 s and gives 0.5; at 2 s it is past its end, and the last value is
    // exactly 1.
    clock().Advance(0.25);
    EXPECT_TRUE(seen.empty());
    clock().Advance(0.75);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4);
    clock().Advance(1);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweeningTest, ClockResetDropsTweens) {
    SceneObject* o = SceneObject::Create("o");
    Tweens::LocalMoveX(o->transform(), 10, 1);
    // Drops the first tween along with the clock's timers, so x stays at 0. A tween started
    // afterwards must work as usual and be the only one counted.
    clock().Reset();
    Tween t = Tweens::LocalMoveY(o->transform(), 10, 1).SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    clock().Advance(0.5);
    EXPECT_NEAR(o->transform().localPosition().y, 5, 1e-4);
    EXPECT_EQ(o->transform().localPosition().x, 0);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweeningTest, NestedStartAndCompleteRunInsideTheSequence) {
    SceneObject* o = SceneObject::Create("o");
    std::vector<std::string> ev;
    Sequence s = Tweens::NewSequence();
    s.Append(
        Tweens::LocalMoveX(o->transform(), 10, 0.5f).OnComplete([&] { ev.push_back("a.end"); }));
    s.Append(Tweens::Scale(o->transform(), 2, 0.5f)
                 .SetDelay(0.25f)
                 .OnStart([&] {
                     std::string e = "b.start@";
                     // Inside a callback the clock shows the instant of the event, not the end of
                     // the Advance: 0.75 although the step goes to 0.8. Four characters of the
                     // printed number are enough, as "0.750000" becomes "0.75".
                     e += std::to_string(clock().time()).substr(0, 4);
                     ev.push_back(e);
                 })
                 .OnComplete([&] { ev.push_back("b.end"); }));
    s.SetLoops(2).OnComplete([&] { ev.push_back("seq.end"); });
    // One loop is 0.5 for the move, 0.25 of delay and 0.5 for the scale, so 1.25 s, and two loops
    // make 2.5. In the second loop the nested start therefore comes at 1.25 + 0.75 = 2.00.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    clock().Advance(0.8);
    EXPECT_THAT(ev, ElementsAre("a.end", "b.start@0.75"));
    clock().Advance(2);
    EXPECT_THAT(ev, ElementsAre("a.end", "b.start@0.75", "b.end", "a.end", "b.start@2.00", "b.end",
                                "seq.end"));
    // A nested tween cannot be killed on its own.
    Sequence s2 = Tweens::NewSequence();
    Tween inner = Tweens::Delay(1);
    // From here on the sequence owns the tween: the handle's own Kill leaves it active, and
    // killing the sequence ends it.
    s2.Append(inner);
    LogCapture cap;
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    s2.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweeningTest, EmptyEndlessSequenceDoesNotSpin) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    // A loop without any length would repeat forever within one instant. The callback is expected
    // once, and the sequence stays active until it is killed.
    s.AppendCallback([&] { ++calls; }).SetLoops(-1);
    clock().Advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
}

TEST_F(TweeningTest, InstantStepsBlinkInEveryLoop) {
    // The red cross: opaque at once, hold 0.2 s, transparent at once, wait 0.2 s; four loops.
    SceneObject* o = SceneObject::Create("cross");
    auto* img = o->AddComponent<Image>();
    img->alpha(0.5f);
    bool done = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(*img, 1, 0))
        .AppendInterval(0.2f)
        .Append(Tweens::Fade(*img, 0, 0))
        .AppendInterval(0.2f)
        .SetLoops(4)
        .OnComplete([&] { done = true; });
    EXPECT_NEAR(s.Duration(), 1.6f, 1e-5);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        // The first step of 0.1 s puts the samples in the middle of the 0.2 s holds (0.1, 0.3, 0.5
        // and so on), away from the instants where the alpha jumps. The last one is at 1.5, so the
        // final 0.1 s below reaches the end at 1.6.
        clock().Advance(i == 0 ? 0.1 : 0.2);
        seen.push_back(img->alpha());
    }
    EXPECT_THAT(seen, ElementsAre(1, 0, 1, 0, 1, 0, 1, 0));
    clock().Advance(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(img->alpha(), 0);
}
