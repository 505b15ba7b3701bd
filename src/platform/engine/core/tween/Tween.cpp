/*
 * Runs tweens and sequences of tweens on the game clock. A Tween is a slot number plus a
 * generation, looked up in the per-thread TweenEngine, whose slots hold the state. Two paths drive
 * a top-level tween: Step moves its values on each clock step, while one timer wakes OnTimer for
 * the next callback or the end. Nested tweens have no timer and are positioned by their sequence
 * through ApplyBody. Changes to timing must go through Changed, which updates the lengths up the
 * chain and rebuilds the root's events and timer.
 */
#include "platform/engine/core/tween/Tween.h"

#include <tweeny/easing.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Graphic.h"

namespace tv {

// Both ends are exact, and times outside 0..1 are clamped to them. In between, the back and
// elastic curves can leave the 0..1 range.
float EaseValue(Ease e, float t) {
    using TE = tweeny::easing;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return TE::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return TE::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return TE::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return TE::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return TE::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return TE::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return TE::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return TE::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return TE::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return TE::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return TE::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return TE::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return TE::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return TE::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return TE::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return TE::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return TE::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return TE::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return TE::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return TE::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return TE::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return TE::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return TE::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return TE::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return TE::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return TE::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return TE::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return TE::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return TE::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return TE::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached just for a value outside the enumerators; it then acts as linear.
    return t;
}

namespace {

// Tolerance in seconds for comparing times, so rounding in sums of durations does not push an
// event or an end to a later wake-up.
constexpr double kEps = 1e-6;

// Seconds given as float, to the nearest microsecond: 0.1f + 0.1f then meets a 0.2 s timer.
double Sec(float f) {
    return std::round(static_cast<double>(f) * 1e6) / 1e6;
}
constexpr double kInf = std::numeric_limits<double>::infinity();

// ApplyValue tests the shakes as a range, so ShakePos, ShakeRot and ShakeScale must stay next to
// each other in this order.
enum class Kind : uint8_t {
    Interval,
    Move,
    LocalMove,
    AnchorPos,
    Scale,
    Rotate,
    LocalRotate,
    Fade,
    ColorTo,
    GroupFade,
    ShakePos,
    ShakeRot,
    ShakeScale,
    Float,
    Sequence
};

// One entry of a sequence: a nested tween when child is not negative, a callback when isCallback
// is set, otherwise a plain interval that just takes up time. at counts from the start of the
// sequence's body, after its delay.
struct Item {
    double at = 0;
    double dur = 0;  // the child's whole length, or the interval
    int32_t child = -1;
    std::function<void()> cb;
    bool isCallback = false;
};

enum class EvKind : uint8_t { Callback, Start, Complete };
struct Event {
    double time;   // within one loop of the top-level tween's body
    int32_t slot;  // tween whose callback runs
    int32_t item;  // item index for Callback
    EvKind kind;
};

// State of one slot, reused by one tween after another. gen grows each time the slot is freed,
// which makes older handles stale. parent is -1 for a top-level tween and otherwise the slot of
// its sequence.
struct Data {
    uint32_t gen = 1;
    bool live = false;
    Kind kind = Kind::Interval;
    int32_t parent = -1;
    bool unscaled = false;
    bool started = false;
    bool rotFast = true;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    double duration = 0;
    double startTime = 0;
    const void* target = nullptr;
    Object* owner = nullptr;
    // Stored beside the pointer so that a new object at the same address is not taken for the old
    // owner.
    uint64_t ownerId = 0;
    Transform* tf = nullptr;
    Graphic* gr = nullptr;
    CanvasGroup* cg = nullptr;
    // Bit mask of the axes to write: 1 for x, 2 for y, 4 for z.
    uint8_t axes = 7;
    // from is filled by Capture when the tween first takes effect, except for Float, whose factory
    // sets it.
    Vec3 from, to;
    Color cfrom, cto;
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    uint32_t seed = 0;
    std::function<void(float)> setter;
    std::function<void()> onStart, onComplete;
    TimerHandle timer;
    uint64_t order = 0;  // the clock's firing order of its timers: that of its start
    // sequences
    std::vector<Item> items;
    double lastStartAt = 0;
    // Negative here and in lastLoop means that nothing has been applied yet.
    double lastLocal = -1;  // last applied local body time
    int lastLoop = -1;
    // top level: events of one loop and the cursor
    std::vector<Event> events;
    size_t evIndex = 0;
    int64_t evLoop = 0;
    // Tells whether the slot is listed in active. It outlives the tween until Step compacts the
    // list, so a reused slot is not listed twice.
    bool inActive = false;
    uint32_t self = 0;
};

}  // namespace

// Holds the slots and does the work behind the handles. A slot number may be kept across
// callbacks, but its tween can end and the slot be reused meanwhile, so code that continues after
// user code compares the generation again.
class TweenEngine {
  public:
    static TweenEngine& Ins() {
        thread_local TweenEngine e;
        return e;
    }

    std::deque<Data> slots;  // stable references while tweens are made in callbacks
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // top-level tweens
    uint64_t listenerId = 0;
    uint64_t clockEpoch = 0;
    Ease defEase = Ease::OutQuad;
    size_t liveCount = 0;
    std::vector<double> scratch;

    // Gives null for a handle whose tween has ended, even if the slot now holds another one,
    // because the generations differ.
    Data* Get(const Tween& t) {
        if (t.slot_ >= slots.size()) return nullptr;
        Data& d = slots[t.slot_];
        return d.live && d.gen == t.gen_ ? &d : nullptr;
    }

    // Registers Step once per clock epoch. When the epoch has changed, the old tweens are dropped
    // without their completion callbacks.
    void EnsureListener() {
        GameClock& c = GameClock::Ins();
        if (listenerId != 0 && clockEpoch == c.epoch()) return;
        if (clockEpoch != 0 && clockEpoch != c.epoch()) {
            // The clock was reset: its timers are gone (never cancel through stale handles).
            for (auto& d : slots) d.timer = {};
            KillAllNow();
        }
        clockEpoch = c.epoch();
        listenerId = c.AddStepListener([this](double, double) { Step(); });
    }

    static double Now(bool unscaled) {
        GameClock& c = GameClock::Ins();
        return unscaled ? c.unscaledTime() : c.time();
    }

    // Takes a free slot or adds one, and resets it to defaults. The tween starts now on the scaled
    // clock; SetUpdate moves it to the other clock if asked.
    uint32_t Alloc(Kind k) {
        // Comes first because after a clock reset it frees the old tweens, and their slots can
        // then be reused right here.
        EnsureListener();
        uint32_t s;
        if (!freeSlots.empty()) {
            s = freeSlots.back();
            freeSlots.pop_back();
        } else {
            s = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        Data& d = slots[s];
        // These outlive the reset below: the generation, so old handles stay stale, the listing
        // flag, and the two vectors, so their memory can be used again.
        const uint32_t gen = d.gen;
        const bool listed = d.inActive;
        std::vector<Item> items = std::move(d.items);
        std::vector<Event> events = std::move(d.events);
        d = Data{};
        d.gen = gen;
        d.items = std::move(items);
        d.items.clear();
        d.events = std::move(events);
        d.events.clear();
        d.live = true;
        d.kind = k;
        d.ease = k == Kind::Sequence ? Ease::Linear : defEase;
        d.startTime = Now(false);
        // Taken once per tween and passed to each timer scheduled for it, so rescheduling does not
        // change its place among timers.
        d.order = GameClock::Ins().TakeOrder();
        d.self = s;
        ++liveCount;
        if (!listed) active.push_back(s);
        d.inActive = true;
        return s;
    }

    // Whole length: delay + duration x loops (infinite for endless loops).
    static double Full(const Data& d) {
        if (d.loops < 0) return kInf;
        return d.delay + d.duration * std::max(1, d.loops);
    }

    int32_t Root(int32_t s) {
        while (slots[s].parent >= 0) s = slots[s].parent;
        return s;
    }

    // Ends a tween and, for a sequence, the tweens nested in it. No callback runs here: a caller
    // that wants onComplete has to move it out first. The slot stays in active until Step compacts
    // that list.
    void Free(uint32_t s) {
        Data& d = slots[s];
        if (!d.live) return;
        // Cleared before the rest, so a second call for the same slot returns at once and does not
        // list it as free twice.
        d.live = false;
        ++d.gen;
        --liveCount;
        if (d.timer) GameClock::Ins().Cancel(d.timer);
        d.timer = {};
        for (auto& it : d.items)
            if (it.child >= 0) Free(static_cast<uint32_t>(it.child));
        d.items.clear();
        d.events.clear();
        d.setter = nullptr;
        d.onStart = nullptr;
        d.onComplete = nullptr;
        d.owner = nullptr;
        d.tf = nullptr;
        d.gr = nullptr;
        d.cg = nullptr;
        d.target = nullptr;
        freeSlots.push_back(s);
    }

    // A tween without an owner counts as alive and runs until it ends or is killed.
    bool OwnerAlive(const Data& d) const { return !d.owner || Object::IsAlive(d.owner, d.ownerId); }

    // ---- applying values ----

    void Capture(Data& d) {
        switch (d.kind) {
            case Kind::Move:
                d.from = d.tf->position();
                break;
            case Kind::LocalMove:
                d.from = d.tf->localPosition();
                break;
            case Kind::AnchorPos:
                d.from = Vec3(d.tf->anchoredPosition());
                break;
            case Kind::Scale:
                d.from = d.tf->localScale();
                break;
            case Kind::Rotate:
            case Kind::LocalRotate: {
                d.from = d.kind == Kind::Rotate ? d.tf->eulerAngles() : d.tf->localEulerAngles();
                // The target becomes the start angle plus DeltaAngle on each axis, so the plain
                // lerp later covers that difference instead of the raw one between the two angles.
                if (d.rotFast) {
                    d.to = {d.from.x + DeltaAngle(d.from.x, d.to.x),
                            d.from.y + DeltaAngle(d.from.y, d.to.y),
                            d.from.z + DeltaAngle(d.from.z, d.to.z)};
                }
                break;
            }
            case Kind::Fade:
                d.from.x = d.gr->alpha();
                break;
            case Kind::ColorTo:
                d.cfrom = d.gr->color();
                break;
            case Kind::GroupFade:
                d.from.x = d.cg->alpha;
                break;
            case Kind::ShakePos:
                d.from = d.tf->localPosition();
                break;
            case Kind::ShakeRot:
                d.from = d.tf->localEulerAngles();
                break;
            case Kind::ShakeScale:
                d.from = d.tf->localScale();
                break;
            default:
                break;
        }
    }

    // Mixes the bits of x into a repeatable value from 0 to 1, both included. Keeping 24 bits lets
    // a float hold the number exactly.
    static float Hash01(uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }

    // Offset at point k of a shake cut into n segments. The first and last points are zero, so the
    // shake leaves from and returns to the start value. With n = 5 and fadeOut, points 1 to 4 have
    // strengths 1, 0.75, 0.5 and 0.25.
    static Vec3 ShakePoint(const Data& d, int k, int n) {
        if (k <= 0 || k >= n) return {};
        // Full strength at the first point, fading towards the last when fadeOut.
        const float amp =
            d.fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(n - 1) : 1.0f;
        // The direction flips between up and down from point to point, turned by up to randomness
        // degrees either way. With randomness 0 the x part is practically nil.
        const float base = (k % 2 == 1) ? 90.0f : 270.0f;
        const float dev =
            (Hash01(d.seed + static_cast<uint32_t>(k) * 2654435761U) * 2 - 1) * d.randomness;
        const float a = (base + dev) * 3.14159265f / 180.0f;
        const float zs = Hash01(d.seed ^ (static_cast<uint32_t>(k) * 40503U)) * 2 - 1;
        return {std::cos(a) * d.strength.x * amp, std::sin(a) * d.strength.y * amp,
                zs * d.strength.z * amp};
    }

    // Moves in straight lines between shake points. Vibrato 10 over 0.5 s gives 5 segments; p =
    // 0.5 is then 2.5 segments in, halfway between points 2 and 3. Points depend just on the seed
    // and k, so the same p gives the same offset.
    static Vec3 ShakeOffset(const Data& d, float p) {
        // At least two segments, since with one there would be no point between the two zero ends.
        const int n = std::max(2, static_cast<int>(std::lround(d.vibrato * d.duration)));
        if (p >= 1) return {};
        const float seg = p * static_cast<float>(n);
        const int k = std::min(n - 1, static_cast<int>(seg));
        return Lerp(ShakePoint(d, k, n), ShakePoint(d, k + 1, n), seg - static_cast<float>(k));
    }

    // Axes outside the mask keep their current value, so an x tween and a y tween can run on one
    // transform together.
    static Vec3 Masked(Vec3 cur, Vec3 v, uint8_t axes) {
        return {(axes & 1) ? v.x : cur.x, (axes & 2) ? v.y : cur.y, (axes & 4) ? v.z : cur.z};
    }

    // Writes the value at progress p, where 0 is the start and 1 the end. At the end the stored
    // target is used directly, so no rounding of the lerp remains.
    void ApplyValue(Data& d, float p) {
        if (!OwnerAlive(d)) return;
        // Shakes take the raw progress; the ease set on them has no effect.
        const float e = (d.kind >= Kind::ShakePos && d.kind <= Kind::ShakeScale)
                            ? p
                            : (p >= 1 ? 1.0f : EaseValue(d.ease, p));
        auto lerp3 = [&]() { return p >= 1 ? d.to : Lerp(d.from, d.to, e); };
        switch (d.kind) {
            case Kind::Interval:
            case Kind::Sequence:
                break;
            case Kind::Move:
                d.tf->position(Masked(d.tf->position(), lerp3(), d.axes));
                break;
            case Kind::LocalMove:
                d.tf->localPosition(Masked(d.tf->localPosition(), lerp3(), d.axes));
                break;
            case Kind::AnchorPos:
                d.tf->anchoredPosition(lerp3().xy());
                break;
            case Kind::Scale:
                d.tf->localScale(Masked(d.tf->localScale(), lerp3(), d.axes));
                break;
            case Kind::Rotate:
                d.tf->eulerAngles(lerp3());
                break;
            case Kind::LocalRotate:
                d.tf->localEulerAngles(lerp3());
                break;
            case Kind::Fade:
                d.gr->alpha(p >= 1 ? d.to.x : Lerp(d.from.x, d.to.x, e));
                break;
            case Kind::ColorTo:
                d.gr->color(p >= 1 ? d.cto : Lerp(d.cfrom, d.cto, e));
                break;
            case Kind::GroupFade:
                d.cg->alpha = p >= 1 ? d.to.x : Lerp(d.from.x, d.to.x, e);
                break;
            case Kind::ShakePos:
                d.tf->localPosition(d.from + ShakeOffset(d, p));
                break;
            case Kind::ShakeRot:
                d.tf->localEulerAngles(d.from + ShakeOffset(d, p));
                break;
            case Kind::ShakeScale:
                d.tf->localScale(d.from + ShakeOffset(d, p));
                break;
            case Kind::Float:
                if (d.setter) {
                    const float v = p >= 1 ? d.to.x : Lerp(d.from.x, d.to.x, e);
                    // An exception from the setter is logged and goes no further, so the other
                    // tweens in the same step still get their values.
                    try {
                        d.setter(v);
                    } catch (const std::exception& ex) {
                        Log::Error(std::string("tween update failed: ") + ex.what());
                    } catch (...) {
                        Log::Error("tween update failed");
                    }
                }
                break;
        }
    }

    // Applies the tween at `t` seconds since its start (delay included).
    void Apply(uint32_t s, double t) {
        Data& d = slots[s];
        if (!d.live) return;
        if (t < d.delay - kEps) return;
        double u = std::max(0.0, t - d.delay);
        int loop = 0;
        double local;
        // Without a duration the tween jumps to the state at the end of its last loop.
        if (d.duration <= 0) {
            local = 0;
            loop = d.loops < 0 ? 0 : std::max(1, d.loops) - 1;
        } else if (d.loops >= 0 && u >= d.duration * std::max(1, d.loops) - kEps) {
            loop = std::max(1, d.loops) - 1;
            local = d.duration;
        } else {
            // A loop's end instant belongs to that loop (callbacks there see its end state).
            loop = u <= kEps ? 0 : static_cast<int>(std::floor((u - kEps) / d.duration));
            local = u - loop * d.duration;
            if (local > d.duration) local = d.duration;
        }
        // In a yoyo, loops with an odd index run backwards, so two loops finish on the start
        // value.
        const bool back = d.loopType == LoopType::Yoyo && (loop % 2 == 1);
        double pos = d.duration <= 0 ? 1.0 : local / d.duration;
        if (back) pos = 1.0 - pos;
        if (!d.started) {
            d.started = true;
            if (d.kind != Kind::Sequence) Capture(d);
        }
        if (d.kind != Kind::Sequence) {
            ApplyValue(d, static_cast<float>(pos));
            return;
        }
        // Sequence: the ease maps the whole body.
        const double body =
            d.duration <= 0
                ? 0.0
                : (pos >= 1 ? d.duration
                            : static_cast<double>(EaseValue(d.ease, static_cast<float>(pos))) *
                                  d.duration);
        // A step may jump over the end of a loop, and children near that end would miss their
        // final values. Loops skipped whole in between are not played.
        if (d.lastLoop >= 0 && loop != d.lastLoop) {
            // Finish the previous loop, then rewind to this loop's start.
            const bool prevBack = d.loopType == LoopType::Yoyo && (d.lastLoop % 2 == 1);
            // A backward loop finishes at 0 and a forward one at the full duration; the next call
            // uses the same rule for the new loop's start.
            ApplyBody(s, prevBack ? 0.0 : d.duration);
            ApplyBody(s, back ? d.duration : 0.0);
        }
        d.lastLoop = loop;
        ApplyBody(s, body);
    }

    // Brings the children of a sequence to the body time given. It compares with the time applied
    // before, to rewind children when going back and to leave finished ones alone when going
    // forward.
    void ApplyBody(uint32_t s, double body) {
        Data& d = slots[s];
        const double prev = d.lastLocal;
        d.lastLocal = body;
        const size_t n = d.items.size();
        if (prev >= 0 && body < prev) {
            // Going back: rewind the started children, latest first.
            for (size_t i = n; i-- > 0;) {
                const Item it = {slots[s].items[i].at, slots[s].items[i].dur,
                                 slots[s].items[i].child, nullptr, false};
                if (it.child < 0) continue;
                Data& c = slots[static_cast<uint32_t>(it.child)];
                if (!c.started) continue;
                const double ct = std::clamp(body - it.at, 0.0, it.dur);
                // Apply ignores times inside the child's delay, so the time is raised to the
                // delay; that puts the child back on its start value.
                Apply(static_cast<uint32_t>(it.child), std::max(ct, c.delay));
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const double at = slots[s].items[i].at, dur = slots[s].items[i].dur;
            const int32_t child = slots[s].items[i].child;
            if (child < 0) continue;
            const double ct = body - at;
            // The child's turn has not come. It stays unstarted, and its start value is captured
            // when it is reached.
            if (ct < -kEps) continue;
            Data& c = slots[static_cast<uint32_t>(child)];
            const double clamped = std::min(std::max(ct, 0.0), dur);
            // The child was already applied at its end, so writing it again could overwrite a
            // later child on the same property. A child at 1 lasting 2 is applied at body 3 and
            // skipped at 3.1 when the previous time was 3.
            if (c.started && prev >= 0 && body >= prev && prev - at >= dur) continue;  // done
            Apply(static_cast<uint32_t>(child), clamped);
        }
    }

    // ---- events and timers ----

    void Gather(uint32_t s, double offset, std::vector<Event>& out) {
        const Data& d = slots[s];
        if (d.onStart)
            out.push_back({offset + d.delay, static_cast<int32_t>(s), -1, EvKind::Start});
        if (d.kind == Kind::Sequence) {
            // The root lists one loop, since its cursor repeats the list. A nested sequence is
            // written out in full: begun at 1 with duration 2 and 3 loops, its callback at 0.5
            // appears at 1.5, 3.5 and 5.5.
            const int loops = d.parent < 0 ? 1 : std::max(1, d.loops);
            for (int l = 0; l < loops; ++l) {
                const double base = offset + d.delay + l * d.duration;
                for (size_t i = 0; i < d.items.size(); ++i) {
                    const Item& it = d.items[i];
                    if (it.isCallback)
                        out.push_back({base + it.at, static_cast<int32_t>(s),
                                       static_cast<int32_t>(i), EvKind::Callback});
                    else if (it.child >= 0)
                        Gather(static_cast<uint32_t>(it.child), base + it.at, out);
                }
            }
        }
        // The root's own completion is left out because OnTimer and Kill run it themselves.
        if (d.parent >= 0 && d.onComplete)
            out.push_back({offset + Full(d), static_cast<int32_t>(s), -1, EvKind::Complete});
    }

    // Rebuilds the event list of a top-level tween and schedules its next timer.
    void Reschedule(uint32_t root) {
        Data& d = slots[root];
        d.events.clear();
        Gather(root, 0.0, d.events);
        // Times inside one loop are relative to the start of the body (after the delay) for the
        // sequence's own items; the tween's own start event is before the loops.
        std::stable_sort(d.events.begin(), d.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time - 1e-12; });
        const double elapsed = Now(d.unscaled) - d.startTime;
        d.evLoop = 0;
        d.evIndex = 0;
        // After a change the cursor starts again from the first event. Events already in the past
        // are passed over and not fired.
        SkipEventsBefore(d, elapsed);
        ScheduleNext(root);
    }

    // Absolute offset (since start) of the current event under the cursor.
    double EventTime(const Data& d) const {
        const Event& e = d.events[d.evIndex];
        if (e.kind == EvKind::Start && e.slot == static_cast<int32_t>(d.self))
            return e.time;  // the top-level start: once
        return e.time + static_cast<double>(d.evLoop) * d.duration;
    }

    // False once the loops are used up or the cursor has passed the list. Callers must check this
    // before EventTime, which reads the entry under the cursor.
    bool HasEvent(const Data& d) const {
        if (d.events.empty()) return false;
        if (d.loops >= 0 && d.evLoop >= std::max(1, d.loops)) return false;
        return d.evIndex < d.events.size();
    }

    // Steps to the next event and wraps to the next loop at the end of the list.
    void AdvanceCursor(Data& d) {
        ++d.evIndex;
        if (d.evIndex >= d.events.size()) {
            ++d.evLoop;
            if (d.loops >= 0 && d.evLoop >= std::max(1, d.loops)) return;
            // Without a length, each loop would put the events at the same instant, and an endless
            // tween would keep its callers looping forever.
            if (d.duration <= 0) {  // an empty body cannot loop events
                d.evIndex = d.events.size();
                return;
            }
            d.evIndex = 0;
            // The top-level start event is not repeated.
            const int32_t self = static_cast<int32_t>(d.self);
            while (d.evIndex < d.events.size() && d.events[d.evIndex].kind == EvKind::Start &&
                   d.events[d.evIndex].slot == self)
                ++d.evIndex;
            // The start event was the sole entry, so nothing is left to repeat. An endless tween
            // keeps its loop number, and HasEvent is false because the index is past the end.
            if (d.evIndex >= d.events.size()) d.evLoop = d.loops < 0 ? d.evLoop : d.loops;
        }
    }

    void SkipEventsBefore(Data& d, double elapsed) {
        while (HasEvent(d) && EventTime(d) < elapsed - kEps) AdvanceCursor(d);
    }

    // Keeps one timer per top-level tween, set for its next event or its end, whichever is sooner.
    // The wait is worked out from startTime, so delays in firing do not add up.
    void ScheduleNext(uint32_t s) {
        Data& d = slots[s];
        GameClock& clock = GameClock::Ins();
        if (d.timer) clock.Cancel(d.timer);
        d.timer = {};
        double due = Full(d);
        if (HasEvent(d)) due = std::min(due, EventTime(d));
        // An endless tween without events needs no timer; Step alone moves it.
        if (std::isinf(due)) return;
        const double delay = std::max(0.0, d.startTime + due - Now(d.unscaled));
        // Passed to the timer so that OnTimer can tell whether the slot has changed hands since.
        const uint32_t gen = d.gen;
        d.timer = clock.Schedule(
            delay, d.unscaled, [this, s, gen] { OnTimer(s, gen); }, d.order);
    }

    // Logs what a callback throws instead of passing it on, so the clock and the remaining events
    // carry on.
    static void Run(const std::function<void()>& cb, const char* what) {
        if (!cb) return;
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " failed");
        }
    }

    bool Alive(uint32_t s, uint32_t gen) const {
        return s < slots.size() && slots[s].live && slots[s].gen == gen;
    }

    // Wakes for due events or the end. Values are brought up to date first, so callbacks see the
    // state of that moment; then due events fire in order, and the tween either completes or gets
    // its next timer.
    void OnTimer(uint32_t s, uint32_t gen) {
        if (!Alive(s, gen)) return;
        // This timer has just fired, so its handle is dropped before Free or ScheduleNext could
        // try to cancel it.
        slots[s].timer = {};
        if (!OwnerAlive(slots[s])) {
            Free(s);
            return;
        }
        const double elapsed = Now(slots[s].unscaled) - slots[s].startTime;
        const double full = Full(slots[s]);
        Apply(s, std::min(elapsed, full));
        // A setter run by Apply may have killed the tween.
        if (!Alive(s, gen)) return;
        while (Alive(s, gen) && HasEvent(slots[s]) && EventTime(slots[s]) <= elapsed + kEps) {
            // Copied, and the cursor moved on before firing, because the callback may change the
            // tween and so rebuild the list.
            const Event e = slots[s].events[slots[s].evIndex];
            AdvanceCursor(slots[s]);
            FireEvent(e);
        }
        if (!Alive(s, gen)) return;
        if (elapsed >= full - kEps) {
            // Moved out because Free clears it. Freeing before the call lets the callback see the
            // tween as ended and start a new one, perhaps in this very slot.
            std::function<void()> done = std::move(slots[s].onComplete);
            Free(s);
            Run(done, "tween completion");
            return;
        }
        ScheduleNext(s);
    }

    // Runs the callback of one event. The function is copied first, since it may kill its own
    // tween, which clears the stored one.
    void FireEvent(const Event& e) {
        if (e.slot < 0 || static_cast<size_t>(e.slot) >= slots.size()) return;
        Data& d = slots[static_cast<uint32_t>(e.slot)];
        if (!d.live) return;
        switch (e.kind) {
            case EvKind::Callback: {
                if (e.item < 0 || static_cast<size_t>(e.item) >= d.items.size()) return;
                std::function<void()> cb = d.items[static_cast<size_t>(e.item)].cb;
                Run(cb, "sequence callback");
                break;
            }
            case EvKind::Start: {
                std::function<void()> cb = d.onStart;
                Run(cb, "tween start");
                break;
            }
            case EvKind::Complete: {
                std::function<void()> cb = d.onComplete;
                Run(cb, "tween completion");
                break;
            }
        }
    }

    // Moves the values of the top-level tweens; nested ones follow through their sequence.
    // Finished tweens stay at their end here, because callbacks and completion belong to OnTimer.
    void Step() {
        const size_t n = active.size();
        // Tweens added by setters during this pass wait for the next one. The second test covers a
        // setter that empties the list through KillAll.
        for (size_t i = 0; i < n && i < active.size(); ++i) {
            const uint32_t s = active[i];
            Data& d = slots[s];
            if (!d.live || d.parent >= 0) continue;
            if (!OwnerAlive(d)) {
                // A tween whose owner is gone ends without its completion callback.
                Free(s);
                continue;
            }
            const double t = Now(d.unscaled) - d.startTime;
            Apply(s, std::min(t, Full(d)));
        }
        // Compact: drop finished and nested entries.
        size_t k = 0;
        for (uint32_t s : active) {
            Data& d = slots[s];
            if (d.live && d.parent < 0 && d.inActive)
                active[k++] = s;
            else
                d.inActive = false;
        }
        active.resize(k);
    }

    // Frees the top-level tweens, which take their nested ones with them; completion callbacks do
    // not run.
    void KillAllNow() {
        for (uint32_t s = 0; s < slots.size(); ++s)
            if (slots[s].live && slots[s].parent < 0) Free(s);
        active.clear();
        for (auto& d : slots) d.inActive = false;
    }

    // With complete, a tween of finite loops jumps to its end state and runs onComplete, but
    // sequence callbacks still ahead are not fired. An endless tween has no end to jump to and is
    // just freed.
    void Kill(uint32_t s, bool complete) {
        Data& d = slots[s];
        if (!d.live) return;
        if (d.parent >= 0) {
            Log::Warning("Kill: a tween inside a sequence is controlled by its sequence");
            return;
        }
        const uint32_t gen = d.gen;
        if (complete && d.loops >= 0) {
            Apply(s, Full(d));
            if (!Alive(s, gen)) return;
            std::function<void()> done = std::move(slots[s].onComplete);
            Free(s);
            Run(done, "tween completion");
            return;
        }
        Free(s);
    }

    // Puts child under the sequence at body time at. Its own timer is cancelled because the root's
    // timer and events now cover it; callers follow up with Changed to rebuild those.
    void Nest(uint32_t seq, uint32_t child, double at) {
        Data& c = slots[child];
        if (c.timer) GameClock::Ins().Cancel(c.timer);
        c.timer = {};
        c.parent = static_cast<int32_t>(seq);
        Data& q = slots[seq];
        Item it;
        it.at = at;
        it.dur = Full(c);
        if (std::isinf(it.dur)) {
            Log::Warning("Sequence: an endless tween inside a sequence runs once");
            c.loops = 1;
            it.dur = Full(c);
        }
        it.child = static_cast<int32_t>(child);
        q.items.push_back(std::move(it));
        // Join reads this to start beside the tween placed last.
        q.lastStartAt = at;
        RecomputeDuration(seq);
    }

    // The body lasts until its latest item ends: items at 0 lasting 1 and at 0.5 lasting 2 give
    // 2.5. A new length is passed up through the enclosing sequences, whose other items keep their
    // start times.
    void RecomputeDuration(uint32_t seq) {
        Data& q = slots[seq];
        double d = 0;
        for (auto& it : q.items) d = std::max(d, it.at + it.dur);
        q.duration = d;
        if (q.parent >= 0) {
            // Update the item length in the parent.
            Data& p = slots[static_cast<uint32_t>(q.parent)];
            for (auto& it : p.items)
                if (it.child == static_cast<int32_t>(seq)) it.dur = Full(q);
            RecomputeDuration(static_cast<uint32_t>(q.parent));
        }
    }

    // To be called after a tween's delay, loops, items or event callbacks change. It refreshes the
    // length stored in the parent, then rebuilds the events and timer of the root.
    void Changed(uint32_t s) {
        Data& d = slots[s];
        if (d.parent >= 0) {
            Data& p = slots[static_cast<uint32_t>(d.parent)];
            for (auto& it : p.items)
                if (it.child == static_cast<int32_t>(s)) it.dur = Full(d);
            RecomputeDuration(static_cast<uint32_t>(d.parent));
        }
        Reschedule(static_cast<uint32_t>(Root(static_cast<int32_t>(s))));
    }

    // Common start of the factories. A negative duration counts as 0. The tween is scheduled at
    // once, and the factories fill in the target value afterwards, before the clock next applies
    // it.
    Tween Make(Kind k, Transform* tf, Graphic* gr, CanvasGroup* cg, const void* target,
               Object* owner, float duration) {
        const uint32_t s = Alloc(k);
        Data& d = slots[s];
        d.tf = tf;
        d.gr = gr;
        d.cg = cg;
        d.target = target;
        d.owner = owner;
        d.ownerId = owner ? owner->instanceId() : 0;
        d.duration = Sec(std::max(0.0f, duration));
        const uint32_t gen = d.gen;
        Reschedule(s);
        return Tween(s, gen);
    }
};

// ---- Tween handle ----------------------------------------------------------------------------

bool Tween::IsActive() const {
    return TweenEngine::Ins().Get(*this) != nullptr;
}
bool Tween::isSequence() const {
    auto* d = TweenEngine::Ins().Get(*this);
    return d && d->kind == Kind::Sequence;
}

Tween& Tween::SetEase(Ease e) {
    if (auto* d = TweenEngine::Ins().Get(*this)) d->ease = e;
    return *this;
}
// The delay counts from the tween's start and not from this call. A negative value counts as 0.
Tween& Tween::SetDelay(float s) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        d->delay = Sec(std::max(0.0f, s));
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        // Negative counts mean endless and 0 counts as 1. Inside a sequence an endless count is
        // cut to one loop, since the sequence needs a finite length.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
        if (d->parent >= 0 && d->loops < 0) d->loops = 1;
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        if (d->unscaled != unscaled) {
            // Keeps the elapsed time when changing clocks: with 2 s elapsed and the other clock at
            // 50, the start becomes 48.
            const double elapsed = TweenEngine::Now(d->unscaled) - d->startTime;
            d->unscaled = unscaled;
            d->startTime = TweenEngine::Now(unscaled) - elapsed;
            // A nested tween just stores the flag, as its time comes from the root.
            if (d->parent < 0) TweenEngine::Ins().Changed(slot_);
        }
    }
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    // Changes what Tweens::Kill and IsTweening match; the owner that decides when the tween dies
    // stays the same.
    if (auto* d = TweenEngine::Ins().Get(*this)) d->target = target;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> cb) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        d->onStart = std::move(cb);
        // The start callback is an entry in the event list, so the list has to be rebuilt. A
        // second call replaces the first callback.
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> cb) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        d->onComplete = std::move(cb);
        // A top-level tween has its completion read straight from the slot, while a nested one
        // needs an event in the root's list.
        if (d->parent >= 0) TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
void Tween::Kill(bool complete) {
    if (TweenEngine::Ins().Get(*this)) TweenEngine::Ins().Kill(slot_, complete);
}
// Gives one loop without the delay, or with includeLoops the whole length with it. Endless is
// reported as -1 and a stale handle as 0.
float Tween::Duration(bool includeLoops) const {
    auto* d = TweenEngine::Ins().Get(*this);
    if (!d) return 0;
    if (!includeLoops) return static_cast<float>(d->duration);
    const double f = TweenEngine::Full(*d);
    return std::isinf(f) ? -1.0f : static_cast<float>(f);
}
// Counts from the start, delay included. Nested tweens give 0, as they have no clock time of their
// own.
float Tween::Elapsed() const {
    auto* d = TweenEngine::Ins().Get(*this);
    if (!d || d->parent >= 0) return 0;
    return static_cast<float>(TweenEngine::Now(d->unscaled) - d->startTime);
}

// ---- Sequence -------------------------------------------------------------------------------

namespace {
// Both handles must be live, and the tween must not sit in a sequence yet, because a slot has room
// for one parent.
bool CanNest(TweenEngine& e, const Tween& seq, const Tween& t) {
    Data* q = e.Get(seq);
    Data* c = e.Get(t);
    if (!q || !c) return false;
    if (c->parent >= 0) {
        Log::Warning("Sequence: the tween already belongs to a sequence");
        return false;
    }
    return true;
}
}  // namespace

// Starts the tween where the sequence now ends: after 1.5 s of content it begins at 1.5.
Sequence& Sequence::Append(Tween t) {
    if (!CanNest(TweenEngine::Ins(), *this, t) || t == *this) return *this;
    TweenEngine::Ins().Nest(slot_, t.slot_, TweenEngine::Ins().slots[slot_].duration);
    TweenEngine::Ins().Changed(slot_);
    return *this;
}
// Starts the tween together with the one nested last, or at 0 when there is none. Appended
// intervals and callbacks do not count: a tween at 0, an interval of 2, then Join starts at 0.
Sequence& Sequence::Join(Tween t) {
    if (!CanNest(TweenEngine::Ins(), *this, t) || t == *this) return *this;
    TweenEngine::Ins().Nest(slot_, t.slot_, TweenEngine::Ins().slots[slot_].lastStartAt);
    TweenEngine::Ins().Changed(slot_);
    return *this;
}
// Places the tween at a fixed time, with negatives taken as 0. The other items do not shift, and a
// following Join uses this time.
Sequence& Sequence::Insert(float at, Tween t) {
    if (!CanNest(TweenEngine::Ins(), *this, t) || t == *this) return *this;
    TweenEngine::Ins().Nest(slot_, t.slot_, Sec(std::max(0.0f, at)));
    TweenEngine::Ins().Changed(slot_);
    return *this;
}
// Adds an item with neither child nor callback; its one effect is to lengthen the body.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        Item it;
        it.at = d->duration;
        it.dur = Sec(std::max(0.0f, seconds));
        d->items.push_back(std::move(it));
        TweenEngine::Ins().RecomputeDuration(slot_);
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        const double s = Sec(std::max(0.0f, seconds));
        // Everything moves back to make room: items at 0 and 1 go to 0.5 and 1.5 for an interval
        // of 0.5. lastStartAt moves along, so Join still meets the same tween.
        for (auto& it : d->items) it.at += s;
        d->lastStartAt += s;
        Item it;
        it.at = 0;
        it.dur = s;
        d->items.insert(d->items.begin(), std::move(it));
        TweenEngine::Ins().RecomputeDuration(slot_);
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> cb) {
    // The duration passes through float here, and Sec in InsertCallback rounds it back to the
    // microsecond, so 0.3 comes out as 0.3 again.
    if (auto* d = TweenEngine::Ins().Get(*this))
        return InsertCallback(static_cast<float>(d->duration), std::move(cb));
    return *this;
}
// The callback has no length but can still extend the sequence: placed at 2 in a body of 1 s, it
// makes the body last 2 s.
Sequence& Sequence::InsertCallback(float at, std::function<void()> cb) {
    if (auto* d = TweenEngine::Ins().Get(*this)) {
        Item it;
        it.at = Sec(std::max(0.0f, at));
        it.dur = 0;
        it.isCallback = true;
        it.cb = std::move(cb);
        d->items.push_back(std::move(it));
        TweenEngine::Ins().RecomputeDuration(slot_);
        TweenEngine::Ins().Changed(slot_);
    }
    return *this;
}

// ---- factory -------------------------------------------------------------------------------

namespace {
// The transform is the target that Tweens::Kill matches, while its game object is the owner whose
// end stops the tween.
Tween TfTween(Kind k, Transform& tf, Vec3 to, float dur, uint8_t axes) {
    Tween t = TweenEngine::Ins().Make(k, &tf, nullptr, nullptr, &tf, &tf.gameObject(), dur);
    if (Data* d = TweenEngine::Ins().Get(t)) {
        d->to = to;
        d->axes = axes;
    }
    return t;
}
}  // namespace

// Sets one field through the handle, or does nothing if it is stale. A value with commas in braces
// needs its own parentheses, or the preprocessor splits it into several arguments.
#define TV_TWEEN_SET(t, field, value)         \
    do {                                      \
        Data* d_ = TweenEngine::Ins().Get(t); \
        if (d_) d_->field = value;            \
    } while (0)

Tween Tweens::Move(Transform& tf, Vec3 to, float dur) {
    Tween t = TfTween(Kind::Move, tf, to, dur, 7);
    TV_TWEEN_SET(t, to, to);
    return t;
}
// Tweens one axis, 0 to 2 for x to z: axis 1 gives mask 2. The other parts of the target stay at
// their defaults and are discarded by the mask.
static Tween AxisTween(Kind k, Transform& tf, int axis, float v, float dur) {
    Tween t = TfTween(k, tf, {}, dur, 0);
    Data* d = TweenEngine::Ins().Get(t);
    d->axes = static_cast<uint8_t>(1 << axis);
    Vec3 to;
    (axis == 0 ? to.x : axis == 1 ? to.y : to.z) = v;
    d->to = to;
    return t;
}
Tween Tweens::MoveX(Transform& tf, float to, float dur) {
    return AxisTween(Kind::Move, tf, 0, to, dur);
}
Tween Tweens::MoveY(Transform& tf, float to, float dur) {
    return AxisTween(Kind::Move, tf, 1, to, dur);
}
Tween Tweens::MoveZ(Transform& tf, float to, float dur) {
    return AxisTween(Kind::Move, tf, 2, to, dur);
}
Tween Tweens::LocalMove(Transform& tf, Vec3 to, float dur) {
    Tween t = TfTween(Kind::LocalMove, tf, to, dur, 7);
    TV_TWEEN_SET(t, to, to);
    return t;
}
Tween Tweens::LocalMoveX(Transform& tf, float to, float dur) {
    return AxisTween(Kind::LocalMove, tf, 0, to, dur);
}
Tween Tweens::LocalMoveY(Transform& tf, float to, float dur) {
    return AxisTween(Kind::LocalMove, tf, 1, to, dur);
}
Tween Tweens::LocalMoveZ(Transform& tf, float to, float dur) {
    return AxisTween(Kind::LocalMove, tf, 2, to, dur);
}
Tween Tweens::AnchorPos(Transform& tf, Vec2 to, float dur) {
    Tween t = TfTween(Kind::AnchorPos, tf, Vec3(to), dur, 3);
    TV_TWEEN_SET(t, to, Vec3(to));
    return t;
}
Tween Tweens::Scale(Transform& tf, Vec3 to, float dur) {
    Tween t = TfTween(Kind::Scale, tf, to, dur, 7);
    TV_TWEEN_SET(t, to, to);
    return t;
}
Tween Tweens::Scale(Transform& tf, float to, float dur) {
    return Scale(tf, Vec3{to, to, to}, dur);
}
Tween Tweens::ScaleX(Transform& tf, float to, float dur) {
    return AxisTween(Kind::Scale, tf, 0, to, dur);
}
Tween Tweens::ScaleY(Transform& tf, float to, float dur) {
    return AxisTween(Kind::Scale, tf, 1, to, dur);
}
Tween Tweens::Rotate(Transform& tf, Vec3 to, float dur, RotateMode m) {
    Tween t = TfTween(Kind::Rotate, tf, to, dur, 7);
    TV_TWEEN_SET(t, to, to);
    // With other modes the angles are used as given, so going from 0 to 720 turns twice.
    TV_TWEEN_SET(t, rotFast, m == RotateMode::Fast);
    return t;
}
Tween Tweens::LocalRotate(Transform& tf, Vec3 to, float dur, RotateMode m) {
    Tween t = TfTween(Kind::LocalRotate, tf, to, dur, 7);
    TV_TWEEN_SET(t, to, to);
    TV_TWEEN_SET(t, rotFast, m == RotateMode::Fast);
    return t;
}
Tween Tweens::Fade(Graphic& g, float to, float dur) {
    Tween t = TweenEngine::Ins().Make(Kind::Fade, nullptr, &g, nullptr, &g, &g, dur);
    // Single values such as alpha travel in the x part of from and to.
    TV_TWEEN_SET(t, to, (Vec3{to, 0, 0}));
    return t;
}
Tween Tweens::Fade(CanvasGroup& g, float to, float dur) {
    Tween t = TweenEngine::Ins().Make(Kind::GroupFade, nullptr, nullptr, &g, &g, &g, dur);
    TV_TWEEN_SET(t, to, (Vec3{to, 0, 0}));
    return t;
}
Tween Tweens::ColorTo(Graphic& g, tv::Color to, float dur) {
    Tween t = TweenEngine::Ins().Make(Kind::ColorTo, nullptr, &g, nullptr, &g, &g, dur);
    TV_TWEEN_SET(t, cto, to);
    return t;
}
// Common setup of the shakes. Vibrato is kept at 1 or more and randomness within 0 to 180 degrees.
// The seed is drawn once, so the path stays the same from step to step.
static Tween Shake(Kind k, Transform& tf, float dur, Vec3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    Tween t = TfTween(k, tf, {}, dur, 7);
    Data* d = TweenEngine::Ins().Get(t);
    d->strength = strength;
    d->vibrato = std::max(1, vibrato);
    d->randomness = std::clamp(randomness, 0.0f, 180.0f);
    d->fadeOut = fadeOut;
    d->seed = static_cast<uint32_t>(CosmeticRandom().NextU64());
    d->ease = Ease::Linear;
    return t;
}
Tween Tweens::ShakePosition(Transform& tf, float dur, Vec3 s, int v, float r, bool f) {
    return Shake(Kind::ShakePos, tf, dur, s, v, r, f);
}
Tween Tweens::ShakeRotation(Transform& tf, float dur, Vec3 s, int v, float r, bool f) {
    return Shake(Kind::ShakeRot, tf, dur, s, v, r, f);
}
Tween Tweens::ShakeScale(Transform& tf, float dur, Vec3 s, int v, float r, bool f) {
    return Shake(Kind::ShakeScale, tf, dur, s, v, r, f);
}
// There is no owner, so the tween runs until it ends or is killed, and whatever the setter refers
// to has to live that long. It has no target either until SetTarget gives it one.
Tween Tweens::FloatTo(float from, float to, float dur, std::function<void(float)> setter) {
    Tween t =
        TweenEngine::Ins().Make(Kind::Float, nullptr, nullptr, nullptr, nullptr, nullptr, dur);
    Data* d = TweenEngine::Ins().Get(t);
    d->from = {from, 0, 0};
    d->to = {to, 0, 0};
    d->setter = std::move(setter);
    return t;
}
// Changes no values; it is of use through its callbacks, or as a gap inside a sequence.
Tween Tweens::Delay(float dur) {
    return TweenEngine::Ins().Make(Kind::Interval, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   dur);
}
// Starts with length 0 and a timer already set, so it should be filled before the clock next fires
// its timers.
Sequence Tweens::NewSequence() {
    Tween t =
        TweenEngine::Ins().Make(Kind::Sequence, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    return Sequence(t.slot_, t.gen_);
}

// Matches by address: a fade is found by its graphic and not by the transform beside it. Tweens
// inside a sequence are left out, as the sequence controls them. Returns the number of matches.
int Tweens::Kill(const void* target, bool complete) {
    // Without this, null would match the tweens that have no target, such as sequences.
    if (!target) return 0;
    TweenEngine& e = TweenEngine::Ins();
    // Handles are collected first because completion callbacks may start or kill tweens. A handle
    // that has gone stale by its turn is ignored by Tween::Kill.
    std::vector<Tween> hits;
    for (uint32_t s = 0; s < e.slots.size(); ++s) {
        const Data& d = e.slots[s];
        if (d.live && d.parent < 0 && d.target == target) hits.push_back(Tween(s, d.gen));
    }
    for (Tween& t : hits) t.Kill(complete);
    return static_cast<int>(hits.size());
}
void Tweens::KillAll() {
    TweenEngine::Ins().KillAllNow();
}
bool Tweens::IsTweening(const void* target) {
    for (const Data& d : TweenEngine::Ins().slots)
        if (d.live && d.parent < 0 && d.target == target) return true;
    return false;
}
// Counts nested tweens and the sequences themselves, so a sequence of two tweens counts as 3.
size_t Tweens::ActiveCount() {
    return TweenEngine::Ins().liveCount;
}
Ease Tweens::defaultEase() {
    return TweenEngine::Ins().defEase;
}
// Applies to tweens made from now on. Sequences start out linear whatever is set here.
void Tweens::defaultEase(Ease e) {
    TweenEngine::Ins().defEase = e;
}

}  // namespace tv
