#pragma once
// The card views' side of the rules: which animation each effect plays and what ends it, the end
// report to the level screen (once per cycle, re-opened by a later hit), the shake guard, the
// shared multiplier tip and the flights of new cards. Real views and headless ones derive and
// only play the visual steps (vw*), calling `done` when the step has ended.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "rules/CardModelViews.h"
#include "rules/InstantSteps.h"
#include "rules/OwnedTimers.h"
#include "rules/RunScreens.h"

class FoodModelObj;
class ItemModelObj;

struct CardVec3 {
    float x = 0, y = 0, z = 0;
};

// The waits of a view, which it cancels when it is killed: on the game clock, or, for a view that
// plays no animation, ended at once through InstantSteps.
class ViewWaits {
  public:
    template <class F>
    void After(double delay, F&& cb) {
        if (steps_)
            steps_->End(&token_, std::forward<F>(cb));
        else
            onClock(delay, RunAction(std::forward<F>(cb)));
    }
    void CancelAll() {
        token_.drop();
        timers_.CancelAll();
    }
    // A wait on the game clock even for a view that ends its steps at once.
    template <class F>
    void AfterOnClock(double delay, F&& cb) {
        onClock(delay, RunAction(std::forward<F>(cb)));
    }
    void endAtOnce(InstantSteps* steps) { steps_ = steps; }
    bool atOnce() const { return steps_ != nullptr; }
    // Plays a visual step that `done` ends; a view that plays none (atOnce) is not asked: the
    // step ends at once, in the same place in the order as its end would.
    template <class Play, class F>
    void Step(Play&& play, F&& done) {
        if (atOnce())
            After(0, std::forward<F>(done));
        else
            play(RunAction(std::forward<F>(done)));
    }
    // For a view that ends its steps at once: none of its waits is pending, and no end of any
    // view is waiting or running (noneWaiting), or none waits after the one running (lastEnd).
    bool noneWaiting() const { return steps_ && steps_->idle() && timers_.pending() == 0; }
    bool lastEnd() const { return steps_ && steps_->runningLast() && timers_.pending() == 0; }

  private:
    // Out of line, so that the call where every step ends at once stays small.
    void onClock(double delay, RunAction cb);

    OwnedTimers timers_;
    InstantSteps* steps_ = nullptr;
    InstantSteps::Token token_;
};

class FoodCardViewLogic : public IFoodCardView {
  public:
    static constexpr float ENTRY_TIME = 1.4f;
    static constexpr float ARROW_TIME = 1.4f;
    static constexpr float SHAKE_TIME = 0.7f;
    static constexpr float WAND_TIME = 0.9f;
    static constexpr float CROSS_TIME = 1.6f;
    static constexpr float FLY_TIME = 1.4f;
    static constexpr float FLY_STEP = 0.2f;
    static constexpr float MULTI_TIP_DELAY = 0.1f;
    static constexpr float MULTI_TIP_TIME = 1.0f;
    static constexpr float OUTLINE_TIME = 1.0f;
    static constexpr float YIELD_TIP_TIME = 0.4f;
    static constexpr float SETTLE_TIME = 0.3f;
    static constexpr float LEAVE_TIME = 0.2f;
    static constexpr float FADE_TIME = 1.0f;
    static const std::array<CardVec3, 4> RAN_POS;

    // Offset of the i-th card flying out of one card: RAN_POS, and for a fifth or later card a
    // point near those that stays on screen.
    static CardVec3 FlyOffset(int i);

    // ICardModelView / IFoodCardView
    void Init(CardModel* model) override;
    void InitPosView() override;
    void EffectView() override;
    void BeEffectView() override;
    void CountFoodView() override;
    void SettleView() override;
    void drawBack() override;
    void KillCard() override;
    float beforeEffTime() const override { return ENTRY_TIME; }

    FoodModelObj* modelObj() const { return mObj; }
    bool allAniEnd() const { return allAniEnd_; }
    bool isEffAniPlaying() const { return isEffAniPlaying_; }
    bool isBeEffAniPlaying() const { return isBeEffAniPlaying_; }
    bool shaking() const { return shaking_; }

  protected:
    virtual void vwDraw() = 0;                                          // name, icon, tipNum
    virtual void vwEntry(RunAction done) = 0;                           // 1.4 s
    virtual void vwArrow(bool red, int targetPos, RunAction done) = 0;  // 1.4 s
    virtual void vwShake(RunAction done) = 0;                           // 0.7 s
    virtual void vwWand(RunAction done) = 0;                            // 0.9 s
    virtual void vwCross(RunAction done) = 0;                // 1.6 s; `done` may be empty
    virtual void vwOutline() = 0;                            // 1 s, no report
    virtual void vwMultiTip(int multi, RunAction done) = 0;  // 1 s rise
    virtual void vwFly(IFoodCardView* flyView, CardVec3 offset, RunAction done) = 0;  // 1.4 s
    virtual void vwYieldTip(int num, RunAction done) = 0;                             // 0.4 s
    virtual void vwSettleTip(RunAction done) = 0;                                     // 0.3 s
    virtual void vwLeave(bool cleared, RunAction done) = 0;  // 1 s fade or 0.2 s to the camp
    virtual void vwRelease() = 0;                            // back to the pool

    ViewWaits waits;

  private:
    enum class End : uint8_t { Eff, BeEff };
    void effAniEnd();
    void beEffAniEnd();
    void end(End e) { e == End::Eff ? effAniEnd() : beEffAniEnd(); }
    void aniEnd();
    enum class Shake : uint8_t { ThenEnd, ThenWand };
    void shakeCrd(Shake then);
    void nearAnimate(bool red);
    void beClearAni(RunAction act);
    void addNewCard();
    void flyAll(End e);
    void flyOneCard(FoodModelObj* fm, CardVec3 offset, End e);
    void afterShake();
    void multiTip();
    void releaseFlights();

    FoodModelObj* mObj = nullptr;
    bool isEffAniPlaying_ = false;
    bool isBeEffAniPlaying_ = false;
    bool allAniEnd_ = true;
    bool shaking_ = false;
    bool tipPending_ = false;
    std::vector<IFoodCardView*> flights_;
};

class ItemCardViewLogic : public IItemCardView {
  public:
    static constexpr float SHAKE_TIME = 0.7f;
    static constexpr float YIELD_TIP_TIME = 0.4f;
    static constexpr float SETTLE_TIME = 0.3f;

    void Init(CardModel* model) override;
    void EffectView() override;
    void TriggerEffView() override;
    void CountFoodView() override;
    void SettleView() override;
    void UpdateView() override { vwPile(); }
    void KillCard() override;

    ItemModelObj* itemM() const { return itemM_; }
    bool shaking() const { return shaking_; }

  protected:
    virtual void vwCounters() = 0;                        // round counter, pickle %, barrel cut
    virtual void vwPile() = 0;                            // "×n" for a pile above one
    virtual void vwTipAtRest(int num) = 0;                // a yield or cut tip shown again at rest
    virtual void vwTipRise(int num, RunAction done) = 0;  // 0.4 s
    virtual void vwClearTip() = 0;
    virtual void vwShake(RunAction done) = 0;  // 0.7 s
    virtual void vwGrey() = 0;
    virtual void vwSettleTip(RunAction done) = 0;  // 0.3 s

    ViewWaits waits;

  private:
    enum class After : uint8_t { None, CountFood, TipAni };
    void shakeCrd(After then);
    void addFoodTipAni();

    ItemModelObj* itemM_ = nullptr;
    bool shaking_ = false;
};
