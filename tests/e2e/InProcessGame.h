// The whole game in this process, as it starts: the UI scene on a temp assets root, a record
// store in memory, the test account signed in at once, a time server of its own, and the screens
// of a run plugged in as the game does. StartupScene::Load() starts the chain.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/MainSc.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/store/LoginSdk.h"
#include "rules/ThreadState.h"
#include "support/TableScope.h"
#include "support/TestSupport.h"
#include "ui/AddCardPanel.h"
#include "ui/CampPanel.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/UIFixture.h"

namespace e2e {

class InProcessGameTest : public uitest::UITest {
  public:
    // The thread state's seeds are kSeed and kSeed + 1000.
    static constexpr uint64_t kSeed = 11;

  protected:
    void SetUp() override {
        UITest::SetUp();
        ResetThreadState(kSeed, kSeed + 1000);
        store_ = std::make_shared<tv::MemorySaveStore>();
        tv::SaveStore::SetCurrent(store_);
        NetworkTime::Ins().Reset();
        server_ = NetworkTime::Ins().TIME_SERVER_URL;
        NetworkTime::Ins().TIME_SERVER_URL = responder_.hostPort();
        store::LoginSettings login;  // the test account, answered at once
        login.mode = store::LoginMode::TestUser;
        login.dir = dataDir_.path();
        login.inlineWork = true;
        MainSc::loginSettings() = login;
        // The screens of a run, plugged in as the game does.
        LevelPanel::ClearHooks();
        InstallCampHooks();
        RegisterLevelDialogs();
        RegisterAddCardPanel();
    }
    void TearDown() override {
        store::LoginSdk::Shutdown();
        MainSc::loginSettings().reset();
        deskad::Service::Shutdown();
        UITest::TearDown();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        ResetThreadState(kSeed, kSeed + 1000);
        LevelPanel::ClearHooks();
        NetworkTime::Ins().TIME_SERVER_URL = server_;
        NetworkTime::Ins().Reset();
        tv::SaveStore::SetCurrent(nullptr);
    }

    // Frames of 1/60 s until `pred` holds, at most `seconds` of them; whether it holds.
    bool RunUntil(const std::function<bool()>& pred, double seconds) {
        for (int i = 0; i < seconds * 60 && !pred(); ++i) scene().Tick(1.0 / 60);
        return pred();
    }

    tvtest::TableScope tableScope;  // the tables the startup loads go with the test
    tv::SntpResponder responder_;
    tvtest::TempDir dataDir_;
    std::shared_ptr<tv::MemorySaveStore> store_;
    std::string server_;
};

}  // namespace e2e
