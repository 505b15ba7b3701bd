// The game's startup chain in this process: the UI scene on a temp assets root, a record store
// in memory, a time server of its own and the test account's sign-in, answered at once. TearDown
// stops and resets every service the chain starts, so the next test starts as this one did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/MainSc.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/store/LoginSdk.h"
#include "rules/ThreadState.h"
#include "support/TableScope.h"
#include "support/TestSupport.h"
#include "ui/LevelPanel.h"
#include "ui/UIFixture.h"

namespace startuptest {

class StartupTest : public uitest::UITest {
  protected:
    // The thread state's seeds, at the start and after the test.
    StartupTest(uint64_t seed, uint64_t cosmeticSeed) : seed_(seed), cosmeticSeed_(cosmeticSeed) {}

    void SetUp() override {
        UITest::SetUp();
        ResetThreadState(seed_, cosmeticSeed_);
        store = std::make_shared<tv::MemorySaveStore>();
        tv::SaveStore::SetCurrent(store);
        NetworkTime::Ins().Reset();
        server = NetworkTime::Ins().TIME_SERVER_URL;
        NetworkTime::Ins().TIME_SERVER_URL = responder.hostPort();
        LevelPanel::ClearHooks();
        Login(store::LoginMode::TestUser);
    }
    void TearDown() override {
        store::LoginSdk::Shutdown();
        MainSc::loginSettings().reset();
        deskad::Service::Shutdown();
        UITest::TearDown();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        ResetThreadState(seed_, cosmeticSeed_);  // the record and the stamina go too
        CfgMgrParent::assetsRoot({});
        LevelPanel::ClearHooks();
        MainSc::analytics() = nullptr;
        NetworkTime::Ins().TIME_SERVER_URL = server;
        NetworkTime::Ins().Reset();
        tv::SaveStore::SetCurrent(nullptr);
    }

    // The sign-in the chain meets, kept in `dataDir`; its work done on this thread at once
    // unless `inlineWork` is false.
    void Login(store::LoginMode mode, bool inlineWork = true) {
        store::LoginSettings s;
        s.mode = mode;
        s.dir = dataDir.path();
        s.inlineWork = inlineWork;
        MainSc::loginSettings() = s;
    }

    tvtest::TableScope tableScope;  // the tables the startup loads go with the test
    tv::SntpResponder responder;
    tvtest::TempDir dataDir;
    std::shared_ptr<tv::MemorySaveStore> store;
    std::string server;

  private:
    const uint64_t seed_, cosmeticSeed_;
};

}  // namespace startuptest
