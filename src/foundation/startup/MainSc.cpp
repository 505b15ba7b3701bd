/*
 * Carries startup from the loaded record to either the running game or a dead-end error dialog.
 * Awake only enters the chain; initGame comes once the sign-in has answered, and the network clock
 * then picks gameStart or timeFail. These later steps run from callbacks, so each takes a weak
 * reference and does nothing once the component is gone. stage_ records how far the chain has
 * come.
 */
#include "foundation/startup/MainSc.h"

#include <optional>

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/NetworkTime.h"
#include "foundation/SomeUtils.h"
#include "foundation/startup/OnAppCmnSc.h"
#include "foundation/startup/StrengthSc.h"
#include "platform/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "player/SaveData.h"
#include "ui/StartPanel.h"
#include "ui/TipDadDlg.h"
#include "ui/UIMgr.h"

MainSc::AnalyticsSink& MainSc::analytics() {
    thread_local AnalyticsSink sink;
    return sink;
}

void MainSc::Awake() {
    begin();
}

void MainSc::onAdReward() {
    tv::Log::Info(AD_CLICK_EVT);
    // An unset sink is an empty std::function, and calling one throws, hence the test.
    if (analytics()) analytics()(AD_CLICK_EVT, AD_CLICK_PROPS);
}

void MainSc::initGame() {
    SaveData& sd = SaveData::Ins();
    sd.Load();
    MediationAdMgr::Ins().Init();
    AdMgr::Ins().Init(&sd, &MediationAdMgr::Ins());
    AdMgr::Ins().OnRewardCall.Add(&MainSc::onAdReward);
    stage_ = Stage::Waiting;
    tv::Weak<MainSc> self(this);
    SomeUtils::WaitOneFrame([self] {
        MainSc* m = self.get();
        if (!m) return;
        m->stage_ = Stage::Querying;
        NetworkTime& nt = NetworkTime::Ins();
        // Both handlers are registered before the query, so even an immediate answer finds them.
        nt.succCall([self] {
            if (MainSc* s = self.get()) s->gameStart();
        });
        nt.failCall([self] {
            if (MainSc* s = self.get()) s->timeFail();
        });
        nt.GetNetworkTime();
    });
}

void MainSc::gameStart() {
    SaveData& sd = SaveData::Ins();
    sd.Init();
    IAdSaveDataExten::InitAdTimes(sd);
    CfgMgr::Mine().Init();
    TheUtils::Init();
    StrengthSc::Ins().InitOnce(TheUtils::ADD_STRN_TIME, TheUtils::MAX_STRN_NUM, &sd);
    UIMgr::Ins().ShowPanel<StartPanel>();
    gameObject().AddComponent<OnAppCmnSc>()->gd = &sd;
    stage_ = Stage::Started;
    tv::Log::Info("gameStart");
}

void MainSc::timeFail() {
    stage_ = Stage::Failed;
    tv::Log::Error("timeFail");
    TipDlg* d = UIMgr::GU<TipDlg>();
    if (!d) throw std::runtime_error("startup: no TipDlg for the network error");
    d->PopUp(ERR_TITLE, ERR_TEXT, std::nullopt, false);
    if (tv::SceneObject* close = d->GetCloseBtn()) close->SetActive(false);
    // Once the component is gone, the clock handlers' weak references yield null, so a late answer
    // can't start the game.
    tv::SceneObject::Destroy(this);
}
