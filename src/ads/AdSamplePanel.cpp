/*
 * Runs a sample panel that earns food by playing a rewarded ad. A click on adBtn hands
 * AdMgr::PlayVdAd a callback that raises the stock and redraws once the reward is granted. The
 * status line is derived from AdMgr's flags and daily counter, and is polled because timers and ad
 * reports change them without telling the panel. The preview registration connects the manager to
 * the sample counters and the mediation adapter before the panel is made.
 */
#include "ads/AdSamplePanel.h"

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ViewTemplate.h"
#include "ui/PanelPreviews.h"
#include "ui/TextProQuad.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

namespace {

// The sample's own daily counters: nothing of the player's record is touched.
struct SampleAdData : IAdSaveData {
    int adTimes = 0;
    int AdTimes() const override { return adTimes; }
    void AdTimes(int v) override { adTimes = v; }
    std::string SaveTime() const override { return ""; }
    bool CloseAd() const override { return false; }
    void OnJumpDay() override { adTimes = 0; }
    void OnPlayAd() override {}
};

// AdMgr keeps a raw pointer to this object, so it has to outlive any single panel; the count
// therefore carries over when the preview is opened again on the same thread.
SampleAdData& SampleData() {
    thread_local SampleAdData d;
    return d;
}

// The order of the cases matters: a used-up day hides everything else, so 15/15 reads as used up
// even with an ad cached. The loading text is left for when the cooldown is over but no ad is
// cached.
std::string StatusText() {
    AdMgr& ads = AdMgr::Ins();
    const int times = ads.iData ? ads.iData->AdTimes() : 0;
    std::string state;
    if (times >= AdMgr::MAX_AD_TIMES)
        state = "今日次数已用完";
    else if (ads.adCached && ads.allowPlay)
        state = "广告已就绪";
    else if (!ads.allowPlay)
        state = "冷却中";
    else
        state = "广告加载中…";
    return "今日广告 " + std::to_string(times) + "/" + std::to_string(AdMgr::MAX_AD_TIMES) + "　" +
           state;
}

}  // namespace

void AdSamplePanel::Awake() {
    BasePanel::Awake();
    if (auto* o = gameObject().Find("foodTxt")) foodTxt_ = o->GetComponent<TextProQuad>();
    if (auto* o = gameObject().Find("statusTxt")) statusTxt_ = o->GetComponent<TextProQuad>();
}

void AdSamplePanel::OnEnable() {
    BasePanel::OnEnable();
    Refresh();
}

void AdSamplePanel::Update() {
    const std::string status = StatusText();
    // The text is rebuilt each frame, but the labels are touched only when it differs from what
    // was last shown.
    if (status != shownStatus_) Refresh();
}

namespace {
// Before the label's first processing (one frame after it is shown) the raw text is set and left
// to it; later texts are processed at once.
void SetRichText(TextProQuad* quad, const std::string& text) {
    if (!quad) return;
    if (quad->OriginalText().empty()) {
        if (TextPro* label = quad->TextPro()) label->text(text);
    } else {
        quad->SetTextProText(text);
    }
}
}  // namespace

void AdSamplePanel::Refresh() {
    SetRichText(foodTxt_, "营地存粮 [food] " + std::to_string(food));
    shownStatus_ = StatusText();
    SetRichText(statusTxt_, shownStatus_);
}

void AdSamplePanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    tv::SceneObject* btn = curClickBtn.get();
    if (!btn || btn->name() != "adBtn") return;
    // The reward may arrive after the panel is gone; the weak reference then yields null and the
    // food is not added.
    tv::Weak<AdSamplePanel> self(this);
    AdMgr::Ins().PlayVdAd([self] {
        AdSamplePanel* p = self.get();
        if (!p) return;
        p->food += REWARD_FOOD;
        TipWordTextSc::Show("食物+" + std::to_string(REWARD_FOOD), 2.2f);
        p->Refresh();
    });
    // Shows the new count and cooldown at once, without waiting for the reward, which redraws
    // again by itself.
    Refresh();
}

void RegisterAdPanelPreviews() {
    PanelPreviews::Add("AdSample", "a sample panel whose one button plays a rewarded video", [] {
        TextProQuad::RegisterTypes();
        tv::ComponentRegistry::Ins().Register<AdSamplePanel>();
        // Done before the panel is instantiated, so that its first status already reads the sample
        // counter.
        AdMgr::Ins().Init(&SampleData(), &MediationAdMgr::Ins());
        tv::ViewTemplate::Instantiate(AdSamplePanel::TEMPLATE, UIMgr::Ins().NormalTf.get());
    });
}
