#pragma once
// The startup chain, on a scene object of the first scene. Made by the engine, it signs the player
// in through the store's sign-in service (a kept sign-in, else the sign-in dialog; a cancelled or
// failed sign-in stops the chain with no save loaded), loads the save record, sets up the ad
// manager, waits 0.06 s and asks the network clock for the time. Only on an answer does the game
// start (gameStart: record, daily counters, tables, stamina, start screen, saver); without one an
// error dialog with no button stays on screen (timeFail). An exception thrown while the game starts
// ends in that dialog too.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataDirLock.h"
#include "platform/engine/core/Component.h"
#include "platform/store/LoginSdk.h"

class MainSc : public tv::Component {
    TV_COMPONENT_NOCOPY(MainSc)
  public:
    static constexpr const char* ERR_TITLE = "错误";
    static constexpr const char* ERR_TEXT = "请求网络失败，请检查网络连接";
    static constexpr const char* AD_CLICK_EVT = "ad_click";
    static constexpr const char* AD_CLICK_PROPS = R"({"a":"1"})";
    // The sign-in service's settings of this app (THORNVALE_LOGIN_CLIENT_ID, _SERVER_URL and
    // THORNVALE_ANALYTICS_CHANNEL override them; the client token, a secret, is only ever read
    // from THORNVALE_LOGIN_CLIENT_TOKEN).
    static constexpr const char* CLIENT_ID = "tvdesk7q2m9x4k1p0a";
    static constexpr const char* SERVER_URL = "https://login.thornvale.invalid";
    static constexpr const char* CHANNEL = "desktop";
    static constexpr const char* INSTANCE_TEXT = "游戏已在另一个窗口中运行，请先关闭它";
    // Under the title once the sign-in has stopped the chain, so the player knows the way on.
    static constexpr const char* SIGNIN_CANCELLED_TXT = "已取消登录，重新打开游戏即可登录";
    static constexpr const char* SIGNIN_FAILED_TXT = "登录失败，请重新打开游戏再试";

    MainSc() = default;

    // The object ID of the signed-in store user (empty without a sign-in).
    std::string storeObjId;

    // Where analytics events go: (event name, properties as JSON text). Unset, events are only
    // logged. Per thread.
    using AnalyticsSink = std::function<void(const std::string& event, const std::string& props)>;
    static AnalyticsSink& analytics();

    // The sign-in service's mode and data dir; unset, from the environment and the save store's
    // dir. Per thread (tests set their own).
    static std::optional<store::LoginSettings>& loginSettings();

    // The chain's steps so far, for tools and tests. Stopped: the sign-in was cancelled or failed,
    // or another game runs on the data dir.
    enum class Stage { Created, SigningIn, Waiting, Querying, Started, Failed, Stopped };
    Stage stage() const { return stage_; }

  protected:
    void Awake() override;

  private:
    // The first step of the chain.
    void begin();
    void initLoginSdk();
    void loginCache();
    void loginStore();
    void storeInitGame();
    // The chain stops at the sign-in: the note under the title says why and what to do.
    void signInStopped(bool cancelled);
    // Another game holds the data dir: a dialog without a button, and the chain ends.
    void refuseSecondGame();
    void initGame();
    void gameStart();
    void timeFail();
    // The reward handler: logs "ad_click" and sends it to analytics.
    static void onAdReward();

    Stage stage_ = Stage::Created;
    std::unique_ptr<tv::DataDirLock> dirLock_;  // held while the chain lives
};
