// The front of the startup chain: the store's sign-in, then initGame and the analytics user.
#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/startup/MainSc.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/AppInfo.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/store/Analytics.h"
#include "ui/TipDadDlg.h"
#include "ui/UIMgr.h"

namespace {

// A variable that is set but empty counts as unset: v then points at the terminator, *v is 0, and
// the fallback is returned.
std::string Setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

}  // namespace

std::optional<store::LoginSettings>& MainSc::loginSettings() {
    thread_local std::optional<store::LoginSettings> s;
    return s;
}

void MainSc::begin() {
    initLoginSdk();
}

void MainSc::initLoginSdk() {
    stage_ = Stage::SigningIn;
    // Works on a copy, so filling in the directory below leaves the per-thread override as it was.
    store::LoginSettings settings =
        loginSettings() ? *loginSettings() : store::LoginSettings::FromEnvironment();
    if (settings.dir.empty()) settings.dir = tv::FileSaveStore::DefaultDir();
    // A second game on the same data dir would write over this one's record.
    dirLock_ = std::make_unique<tv::DataDirLock>(settings.dir);
    if (!dirLock_->held()) {
        tv::Log::Error(dirLock_->error());
        // The error text is logged first because reset destroys the lock object it is read from.
        dirLock_.reset();
        refuseSecondGame();
        return;
    }
    store::LoginConfig cfg;
    cfg.clientId = Setting("THORNVALE_LOGIN_CLIENT_ID", CLIENT_ID);
    cfg.clientToken = Setting("THORNVALE_LOGIN_CLIENT_TOKEN", "");
    cfg.serverUrl = Setting("THORNVALE_LOGIN_SERVER_URL", SERVER_URL);
    cfg.region = store::Region::Mainland;
    store::AnalyticsConfig analyticsCfg;
    analyticsCfg.enabled = true;
    analyticsCfg.channel = Setting("THORNVALE_ANALYTICS_CHANNEL", CHANNEL);
    analyticsCfg.gameVersion = tv::AppVersion();
    analyticsCfg.collectAdvertiserId = true;
    cfg.analytics = analyticsCfg;
    tv::Log::Info(cfg.clientId);
    store::LoginSdk::Init(cfg, settings);
    // A sink installed earlier, by a test for instance, is kept. This happens before initGame
    // registers the reward handler, so onAdReward finds a sink in place.
    if (!analytics())
        analytics() = [](const std::string& event, const std::string& props) {
            store::Analytics::TrackEvent(event, props);
        };
    loginCache();
}

// Asks for a kept sign-in first, so the sign-in dialog is opened only when the query succeeds but
// holds no user. Both ways meet again in storeInitGame.
void MainSc::loginCache() {
    tv::Weak<MainSc> self(this);
    store::LoginSdk::Get()->GetCurrentUser(
        [self](const store::Answer<std::optional<store::User>>& a) {
            MainSc* m = self.get();
            if (!m) return;
            // A query that fails throws here, into the engine's log; the chain stops.
            const std::optional<store::User>& user = a.get();
            if (user) {
                // The ID has to be stored before storeInitGame, which passes storeObjId on to
                // analytics.
                m->storeObjId = user->objectId;
                tv::Log::Info("已登录");
                m->storeInitGame();
            } else {
                tv::Log::Info("当前未登录");
                m->loginStore();
            }
        });
}

void MainSc::loginStore() {
    tv::Weak<MainSc> self(this);
    store::LoginSdk::Get()->LoginDefault([self](const store::Answer<store::User>& a) {
        MainSc* m = self.get();
        if (!m) return;
        try {
            // get() throws when the sign-in did not succeed, so the lines after it run only with a
            // real user.
            const store::User& user = a.get();
            tv::Log::Info(tv::Fmt("login sucess:{0}", user.ToString()));
            m->storeObjId = user.objectId;
        } catch (const store::LoginError& e) {
            tv::Log::Info(tv::Fmt("encounter exception:{0} message:{1}", e.code(), e.what()));
            if (e.code() == store::kLoginCancelled) tv::Log::Info("登录取消");
            m->signInStopped(e.code() == store::kLoginCancelled);
            return;
        } catch (...) {
            // Anything other than a LoginError carries no code to compare, so it is reported as a
            // failure and not as a cancellation.
            m->signInStopped(false);
            return;
        }
        // Outside the guard: a failure of the game's own start is not a sign-in error.
        m->storeInitGame();
    });
}

// The stage is set before the note is looked up, so the chain counts as stopped even when there is
// no note to show. The flag only chooses the text.
void MainSc::signInStopped(bool cancelled) {
    stage_ = Stage::Stopped;
    tv::SceneObject* normal = UIMgr::Ins().NormalTf.get();
    // A null at one step passes down to t, so a missing panel, object or text component ends in
    // the single check below.
    tv::SceneObject* note = normal ? normal->Find("Startup/signInTxt") : nullptr;
    auto* t = note ? note->GetComponent<tv::Text>() : nullptr;
    if (!t) return;
    t->text(cancelled ? SIGNIN_CANCELLED_TXT : SIGNIN_FAILED_TXT);
    note->SetActive(true);
}

// initGame returns with the clock query still ahead, so the analytics user is set before gameStart
// runs. If initGame throws, no user is set.
void MainSc::storeInitGame() {
    initGame();
    store::Analytics::SetUser(storeObjId);
}

// The chain ends here because initLoginSdk returns right after this call: no sign-in is tried and
// no record is loaded. Unlike timeFail, a missing dialog is tolerated and the component is kept.
void MainSc::refuseSecondGame() {
    stage_ = Stage::Stopped;
    if (TipDlg* d = UIMgr::GU<TipDlg>()) {
        d->PopUp(ERR_TITLE, INSTANCE_TEXT, std::nullopt, false);
        if (tv::SceneObject* close = d->GetCloseBtn()) close->SetActive(false);
    }
}
