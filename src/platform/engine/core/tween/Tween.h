#pragma once
// Tweens and sequences on the game clock.
//
// Values move on the clock's step listener; completions, starts and sequence callbacks are clock
// timers, so they share the one ordered queue with every other timer: what falls due at the same
// instant runs in the order it was started (the later steps of a sequence keep the place of its
// start). A tween on scaled time follows the global time
// scale (stops at 0), one on unscaled time does not; while the clock is paused nothing moves.
//
// A tween starts at once (its from-value is read when it first runs, after its delay). The default
// ease is out-quad for tweens and linear for sequences (a sequence's ease maps its whole
// timeline). A tween put into a sequence belongs to it: it is not run, killed or completed on its
// own any more. A tween whose target object is destroyed is killed without callbacks.
// An exception thrown by a callback is caught and logged as an error. Callbacks inside a looping
// sequence run once per loop at their forward times (a yoyo loop does not mirror them).
//
// Handles are small values; a handle to a finished or killed tween reads as inactive.
#include <cstdint>
#include <functional>

#include "platform/engine/core/Math.h"

namespace tv {

class Transform;
class Graphic;
class CanvasGroup;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};
// The eased fraction of `t` in [0, 1]; 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease e, float t);

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
  public:
    Tween() = default;
    // True until it completes or is killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // loops = -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled (real) time.
    Tween& SetUpdate(bool unscaled);
    Tween& SetTarget(const void* target);
    Tween& OnStart(std::function<void()> cb);
    Tween& OnComplete(std::function<void()> cb);

    // Stops it; with complete=true it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // One loop (false) or the whole tween with delay and loops (true; -1 when endless).
    float Duration(bool includeLoops = true) const;
    // Seconds since it started, delay included.
    float Elapsed() const;
    bool isSequence() const;

  protected:
    friend class Tweens;
    friend class TweenEngine;
    friend class Sequence;
    Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

class Sequence : public Tween {
  public:
    Sequence() = default;
    // At the end of the sequence.
    Sequence& Append(Tween t);
    // At the start of the last appended or inserted item.
    Sequence& Join(Tween t);
    Sequence& Insert(float atPosition, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> cb);
    Sequence& InsertCallback(float atPosition, std::function<void()> cb);

    Sequence& SetEase(Ease e) { return Self(Tween::SetEase(e)); }
    Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) {
        return Self(Tween::SetLoops(n, t));
    }
    Sequence& SetUpdate(bool unscaled) { return Self(Tween::SetUpdate(unscaled)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> cb) { return Self(Tween::OnStart(std::move(cb))); }
    Sequence& OnComplete(std::function<void()> cb) {
        return Self(Tween::OnComplete(std::move(cb)));
    }

  private:
    friend class Tweens;
    friend class TweenEngine;
    Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
    Sequence& Self(Tween&) { return *this; }
};

// Tween factory and global control. Transform tweens have the transform as target, graphic tweens
// the graphic, so Kill(&tf) or Kill(&image) stops them.
class Tweens {
  public:
    static Tween Move(Transform& tf, Vec3 to, float duration);
    static Tween MoveX(Transform& tf, float to, float duration);
    static Tween MoveY(Transform& tf, float to, float duration);
    static Tween MoveZ(Transform& tf, float to, float duration);
    static Tween LocalMove(Transform& tf, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& tf, float to, float duration);
    static Tween LocalMoveY(Transform& tf, float to, float duration);
    static Tween LocalMoveZ(Transform& tf, float to, float duration);
    static Tween AnchorPos(Transform& tf, Vec2 to, float duration);
    static Tween Scale(Transform& tf, Vec3 to, float duration);
    static Tween Scale(Transform& tf, float to, float duration);
    static Tween ScaleX(Transform& tf, float to, float duration);
    static Tween ScaleY(Transform& tf, float to, float duration);
    static Tween Rotate(Transform& tf, Vec3 to, float duration, RotateMode m = RotateMode::Fast);
    static Tween LocalRotate(Transform& tf, Vec3 to, float duration,
                             RotateMode m = RotateMode::Fast);
    static Tween Fade(Graphic& g, float to, float duration);
    static Tween Fade(CanvasGroup& g, float to, float duration);
    static Tween ColorTo(Graphic& g, tv::Color to, float duration);  // alpha included
    // Shakes around the value at its start and returns there; strength per axis.
    static Tween ShakePosition(Transform& tf, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& tf, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& tf, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween FloatTo(float from, float to, float duration, std::function<void(float)> setter);
    // Does nothing for `duration` (its end is its purpose).
    static Tween Delay(float duration);
    static Sequence NewSequence();

    // Kills every tween with this target (not those nested in sequences).
    static int Kill(const void* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const void* target);
    // Running tweens, nested ones included.
    static size_t ActiveCount();

    static Ease defaultEase();
    static void defaultEase(Ease e);
};

}  // namespace tv
