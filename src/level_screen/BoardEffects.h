#pragma once
// Small self-running effect objects of the board and the two screen-wide banners. Each sits on a
// pooled template; the card views spawn it, it animates itself and, where it has one, calls its
// end action and goes back to the pool.
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/tween/Tween.h"

namespace tv {
class Image;
class Text;
class SceneObject;
}  // namespace tv

// An effect that plays one tween sequence on itself at a time: a new one replaces the one playing,
// and disabling the object stops it.
class TweenEffectSc : public tv::Component {
    TV_COMPONENT_ABSTRACT(TweenEffectSc)
  protected:
    // A fresh sequence in place of the one playing; when it completes it is forgotten, then
    // `atEnd` runs.
    tv::Sequence& Play(tv::Action atEnd);
    // Back to the pool, unless the object was reused or destroyed meanwhile.
    void Despawn();
    void OnDisable() override;

    tv::Sequence s;
};

// Pokes towards a point twice (1.4 s), then back to the pool and the end action.
class ArrowAniSc : public TweenEffectSc {
    TV_COMPONENT(ArrowAniSc)
  public:
    ArrowAniSc() = default;
    // `target`: a local position in the arrow's parent.
    void startToMove(tv::Vec3 target, tv::Action onEnd);

  private:
    tv::Vec3 startV{}, endV{};
};

// Blinks four times (1.6 s), then the end action and back to the pool.
class CrossAniSc : public TweenEffectSc {
    TV_COMPONENT(CrossAniSc)
  public:
    CrossAniSc() = default;
    void CallBack(tv::Action act) { _call = std::move(act); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Every picture of the cross, blinking together.
    std::vector<tv::Image*> imgs;
    tv::Action _call;
};

// The magic wand: turns to its angle, strikes LEN along it and jumps back (0.9 s).
class RotateWandSc : public TweenEffectSc {
    TV_COMPONENT(RotateWandSc)
  public:
    static constexpr float LEN = 90;
    RotateWandSc() = default;
    void Init(const std::string& icoName, int angle, tv::Action callBack);

  protected:
    void OnEnable() override;

  private:
    tv::Image* img = nullptr;
};

// Widens and fades out in 1 s, then back to the pool.
class GreenOutLineSc : public TweenEffectSc {
    TV_COMPONENT(GreenOutLineSc)
  public:
    static constexpr float time = 1;
    GreenOutLineSc() = default;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    tv::Image* img = nullptr;
};

// A fading copy of a flying card: 0.005 of alpha a frame, then back to the pool.
class AfterImgSc : public tv::Component {
    TV_COMPONENT(AfterImgSc)
  public:
    static constexpr float FADE_STEP = 0.005f;
    AfterImgSc() = default;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    tv::Image* img = nullptr;
};

// Sways in y for ever on real time while enabled.
class GrassAniSc : public TweenEffectSc {
    TV_COMPONENT(GrassAniSc)
  public:
    GrassAniSc() = default;

  protected:
    void OnEnable() override;
};

// The newcomers' banner: "×num" slides in to local x 0 in 1.5 s, then goes back to its rest
// place at once and calls back. The notice that follows is the screen's.
class AddPeopelSc : public tv::Component {
    TV_COMPONENT(AddPeopelSc)
  public:
    static constexpr float REST_X = 390;
    static constexpr float SLIDE_TIME = 1.5f;
    AddPeopelSc() = default;
    void PlayAni(int num, tv::Action callBack);

  protected:
    void Awake() override;

  private:
    tv::Text* txt = nullptr;
};

// A plain black fade: 1 s to black, the darkest action, 1 s back, then back to the pool.
class BlackScrnEffSc : public TweenEffectSc {
    TV_COMPONENT(BlackScrnEffSc)
  public:
    BlackScrnEffSc() = default;
    // Runs once at the darkest moment of the fade now showing, then is cleared.
    static tv::Action& darkestAct();
    // Spawns "BlackScreenEff" under `parent` (the canvas).
    static tv::SceneObject* Show(tv::SceneObject* parent);

    virtual float fadeTime() const { return 1; }
    virtual float startFadeTime() const { return fadeTime(); }

  protected:
    void OnEnable() override;
    virtual void fadeBack();
    virtual void fadeEnd();

    tv::Image* img = nullptr;
};

// The week banner. The screen drives its two halves: FadeIn (2 s to black, then the text) and
// FadeOut (the text held 1.5 s, then text and black fade out in 1 s; 2.5 s), each calling back at
// its end; the screen decides what happens between them.
class BlackScrnTxtEffSc : public BlackScrnEffSc {
    TV_COMPONENT(BlackScrnTxtEffSc)
  public:
    static constexpr float HOLD_TIME = 1.5f;
    BlackScrnTxtEffSc() = default;
    // Spawns "BlackScrnTxtEff" under `parent`, fading in with `str`.
    static BlackScrnTxtEffSc* Spawn(tv::SceneObject* parent, const std::string& str,
                                    tv::Action atDarkest);
    void FadeOut(tv::Action done);

    float fadeTime() const override { return 1; }
    float startFadeTime() const override { return 2; }

  protected:
    void OnEnable() override;
    void fadeBack() override;
    void fadeEnd() override;

  private:
    tv::Text* txt = nullptr;
    std::string str;
    tv::Action callBack;
    tv::Action outDone;
};

// Target of an animation event of a scene template.
class TipTxtEvtSc : public tv::Component {
    TV_COMPONENT(TipTxtEvtSc)
  public:
    TipTxtEvtSc() = default;
    void earthWorm();
};
