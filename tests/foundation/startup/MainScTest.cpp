/*
 * Runs the startup chain from StartupScene::Load to the start screen or to the error dialog, with
 * a store and a time responder that the tests can inspect. After the sign-in the chain saves a
 * record, asks for the time, loads the tables, starts stamina and shows the start panel. The
 * failure tests break one step and check that the later ones left no trace. The last tests look at
 * a started game: saving in the background, and the order of events around an ad reward.
 */
#include "foundation/startup/MainSc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/OnAppCmnSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/store/LoginSdk.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/StrengthGOSc.h"
#include "support/TableScope.h"
#include "ui/LevelPanel.h"
#include "ui/StartPanel.h"
#include "ui/TipDadDlg.h"
#include "ui/UIFixture.h"

namespace {

class MainScTest : public startuptest::StartupTest {
  protected:
    MainScTest() : StartupTest(5, 6) {}

    // A port on which nothing answers: the responder's, once it has stopped.
    static std::string DeadServer() {
        tv::SntpResponder r;
        // The address is read while the responder still runs. Once it stops, the port is a real
        // one with no listener behind it.
        const std::string hp = r.hostPort();
        r.Stop();
        return hp;
    }
    tv::SceneObject* Panel(const char* name) {
        // Looks among the normal panels first and then among the dialogs. The result is null if
        // neither has the name or the roots do not exist yet.
        tv::SceneObject* normal = UIMgr::Ins().NormalTf.get();
        tv::SceneObject* dialogs = UIMgr::Ins().dialogUI.get();
        tv::SceneObject* o = normal ? normal->Find(name) : nullptr;
        if (!o && dialogs) o = dialogs->Find(name);
        return o;
    }
    bool Shown(const char* name) {
        tv::SceneObject* o = Panel(name);
        return o && o->activeInHierarchy();
    }
    static std::string Label(tv::SceneObject* o, const char* path) {
        tv::SceneObject* c = o ? o->Find(path) : nullptr;
        tv::Text* t = c ? c->GetComponent<tv::Text>() : nullptr;
        // A missing object or text gives a marker instead of a crash, so a failed comparison shows
        // what was absent.
        return t ? t->text() : "<none>";
    }
    void ExpectErrorDialogOnly() {
        ASSERT_TRUE(Shown("TipDlg"));
        tv::SceneObject* d = Panel("TipDlg");
        EXPECT_EQ(Label(d, "titleTxt"), "错误");
        EXPECT_EQ(Label(d, "contentTxt"), "请求网络失败，请检查网络连接");
        EXPECT_FALSE(d->Find("CloseBtn")->activeSelf());
        // The second button is hidden by a scale of zero, so checking whether it is active would
        // not be enough.
        EXPECT_EQ(d->Find("okBtn")->transform().localScale().x, 0.0f);  // no second button
    }
};

TEST_F(MainScTest, StartsTheGameOnATimeAnswer) {
    tv::Weak<MainSc> main = StartupScene::Load();
    // Half a second covers the sign-in, the 0.06 s wait and the answer from the responder.
    Run(0.5);
    ASSERT_TRUE(main.get());
    EXPECT_EQ(main->stage(), MainSc::Stage::Started);
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_FALSE(Shown("TipDlg"));
    EXPECT_NE(main->gameObject().GetComponent<OnAppCmnSc>(), nullptr);
    // Stamina was started (600 s a point, 5 at most) before the start screen showed it.
    EXPECT_TRUE(StrengthGOSc::Ins().HaveInited());
    EXPECT_EQ(StrengthGOSc::Ins().MaxStrenNum(), 5);
    // A new record starts with full stamina, so the label shows 5 of 5.
    EXPECT_EQ(Label(Panel("StartPanel"), "StrenthUI/numTxt"), "5/5");
    EXPECT_EQ(Label(Panel("StartPanel"), "startBtn/Text"), "开始游戏");
}

TEST_F(MainScTest, NoTimeServerShowsTheDialogAndNothingAfterIt) {
    // The address has to be replaced before the scene loads, or the chain could ask the fixture's
    // responder and succeed.
    NetworkTime::Ins().TIME_SERVER_URL = DeadServer();
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(1.0);
    ExpectErrorDialogOnly();
    EXPECT_FALSE(main.get());  // the chain ended with itself
    EXPECT_FALSE(UIMgr::Ins().IsCached("StartPanel"));
    EXPECT_FALSE(StrengthGOSc::Ins().HaveInited());
    // Background and quit write nothing: no saver was attached.
    const size_t writes = store->writes();
    scene().ApplicationPause(true);
    scene().ApplicationPause(false);
    scene().ApplicationQuit();
    EXPECT_EQ(store->writes(), writes);
}

TEST_F(MainScTest, ATableThatFailsToLoadEndsInTheDialogOverWhatWasDone) {
    // A copy of the tables whose level table is not JSON.
    tvtest::TempDir tables;
    std::filesystem::create_directories(tables.path() / "Ferrox");
    std::filesystem::copy(tvtest::AssetsDir() / "Ferrox" / "JsonCfg",
                          tables.path() / "Ferrox" / "JsonCfg",
                          std::filesystem::copy_options::recursive);
    // The text breaks off inside the first row. The other tables are left as copied, so the
    // failure comes from this one.
    tvtest::WriteFile(tables.path() / "Ferrox" / "JsonCfg" / "Level.json", "[{\"Id\": 1,");
    CfgMgrParent::assetsRoot(tables.path());
    // A record from another day with ads watched: the day rollover runs before the tables load.
    SaveData rec;
    // The old date makes the rollover set adTimes from 3 to 0. That zero is later the proof that
    // the steps before the tables did run.
    rec.saveTime = "2020-01-01 10:00:00";
    rec.adTimes = 3;
    store->Put("save", SaveData::Encode(rec));

    tv::LogCapture log;
    StartupScene::Load();
    Run(1.0);
    ExpectErrorDialogOnly();
    EXPECT_EQ(SaveData::Ins().adTimes, 0);  // done before the failing step
    EXPECT_FALSE(StrengthGOSc::Ins().HaveInited());
    EXPECT_FALSE(UIMgr::Ins().IsCached("StartPanel"));
    bool reason = false;  // the loader's reason is in the log
    // The line must begin with the network time prefix and also name the table. A table that fails
    // to load is thus reported on the same path as a failed time query, which is why the dialog
    // text is the same.
    for (const auto& l : log.lines())
        reason = reason || (l.text.rfind("network time: ", 0) == 0 &&
                            l.text.find("Level") != std::string::npos);
    EXPECT_TRUE(reason);
}

TEST_F(MainScTest, AFirstStartSavesANewRecordBeforeTheQuery) {
    ASSERT_FALSE(store->Has("save"));
    StartupScene::Load();
    EXPECT_FALSE(store->Has("save"));  // not before the sign-in
    scene().Tick(1.0 / 60);            // the sign-in answers
    // The chain waits 0.06 s before it asks for the time.
    EXPECT_TRUE(store->Has("save"));
    // One write and no request at this point prove the order: the record is saved first and the
    // time is asked for afterwards.
    EXPECT_EQ(store->writes(), 1u);
    EXPECT_EQ(responder.requests(), 0);
    // Passes the 0.06 s wait, so the single request goes out and is answered.
    Run(0.2);
    EXPECT_EQ(responder.requests(), 1);
    EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(MainScTest, BackgroundAfterTheStartWritesTheRecordResumeDoesNot) {
    StartupScene::Load();
    Run(0.5);
    ASSERT_TRUE(Shown("StartPanel"));
    SaveData::Ins().diamond = 77;
    // The start has already written a record, so the test compares with this count and not with a
    // fixed number.
    const size_t before = store->writes();
    scene().ApplicationPause(true);
    EXPECT_EQ(store->writes(), before + 1);
    EXPECT_NE(store->Get("save").find("\"diamond\": 77"), std::string::npos);
    scene().ApplicationPause(false);
    EXPECT_EQ(store->writes(), before + 1);
}

TEST_F(MainScTest, EachGrantedRewardLogsAdClickBeforeTheReward) {
    std::vector<std::string> order;
    // The hook, the log sink and the reward callback append to the same list, which makes their
    // relative order visible.
    MainSc::analytics() = [&](const std::string& ev, const std::string& props) {
        order.push_back(ev + " " + props);
    };
    StartupScene::Load();
    Run(0.5);
    // Installed after the start, so lines logged by the chain itself stay out of the list.
    tv::Log::SetSink([&](tv::LogLevel, std::string_view text) {
        if (text == "ad_click") order.push_back("log ad_click");
    });
    for (int i = 0; i < 2; ++i) {
        AdMgr::Ins().rewardSucc = [&] { order.push_back("reward"); };
        AdMgr::Ins().OnReward();
    }
    // The sink refers to a local variable, so it must be removed before the test returns.
    tv::Log::ResetDefaultSink();
    const std::vector<std::string> want = {"log ad_click", "ad_click {\"a\":\"1\"}", "reward",
                                           "log ad_click", "ad_click {\"a\":\"1\"}", "reward"};
    EXPECT_EQ(order, want);
}

}  // namespace
