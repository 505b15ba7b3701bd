#pragma once
// The startup chain, on a scene object of the first scene. Made by the engine, it loads the save
// record, sets up the ad manager, waits 0.06 s and asks the network clock for the time. Only on an
// answer does the game start (gameStart: record, daily counters, tables, stamina, start screen,
// saver); without one an error dialog with no button stays on screen (timeFail). An exception
// thrown while the game starts ends in that dialog too.
#include <functional>
#include <string>

#include "platform/engine/core/Component.h"

class MainSc : public tv::Component {
    TV_COMPONENT_NOCOPY(MainSc)
  public:
    static constexpr const char* ERR_TITLE = "错误";
    static constexpr const char* ERR_TEXT = "请求网络失败，请检查网络连接";
    static constexpr const char* AD_CLICK_EVT = "ad_click";
    static constexpr const char* AD_CLICK_PROPS = R"({"a":"1"})";

    MainSc() = default;

    // The object ID of the signed-in store user (empty without a sign-in).
    std::string storeObjId;

    // Where analytics events go: (event name, properties as JSON text). Unset, events are only
    // logged. Per thread.
    using AnalyticsSink = std::function<void(const std::string& event, const std::string& props)>;
    static AnalyticsSink& analytics();

    // The chain's steps so far, for tools and tests.
    enum class Stage { Created, Waiting, Querying, Started, Failed };
    Stage stage() const { return stage_; }

  protected:
    void Awake() override;

  private:
    // The first step of the chain.
    void begin();
    void initGame();
    void gameStart();
    void timeFail();
    // The reward handler: logs "ad_click" and sends it to analytics.
    static void onAdReward();

    Stage stage_ = Stage::Created;
};
