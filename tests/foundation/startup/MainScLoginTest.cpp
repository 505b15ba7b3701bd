// The front of the startup chain: the sign-in, its log lines, a chain that stops on a cancelled or
// failed sign-in, the analytics user and the ad_click events.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/DataDirLock.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/engine/core/AppInfo.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/store/Analytics.h"
#include "platform/store/LoginSdk.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "support/TableScope.h"
#include "ui/LevelPanel.h"
#include "ui/UIFixture.h"
#include "ui/UIMgr.h"

namespace {

// A line holding `part`, at `level` when given.
bool HasPart(const tv::LogCapture& log, const std::string& part,
             std::optional<tv::LogLevel> level = std::nullopt) {
    for (const auto& l : log.lines())
        if ((!level || l.level == *level) && l.text.find(part) != std::string::npos) return true;
    return false;
}

class MainScLoginTest : public startuptest::StartupTest {
  protected:
    MainScLoginTest() : StartupTest(5, 6) {}
    void SetUp() override {
        StartupTest::SetUp();
        // Tests that need another login mode call Login again, and do so before loading the scene.
        Login(store::LoginMode::Normal);
    }
    // Leaves the file that an earlier sign-in would have left. It must be written before
    // StartupScene::Load, because the chain looks for it in the login step.
    void KeepSignIn(const std::string& id) {
        tvtest::WriteFile(dataDir.path() / "login.json",
                          std::string(R"({"clientId":")") + MainSc::CLIENT_ID +
                              R"(","objectId":")" + id + R"(","nickname":"阿木"})");
    }
    bool Shown(const char* name) {
        // Either root may be null before the UI exists, and that counts as not shown. An object
        // under a hidden parent counts as not shown too.
        for (tv::SceneObject* root : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()})
            if (tv::SceneObject* o = root ? root->Find(name) : nullptr)
                if (o->activeInHierarchy()) return true;
        return false;
    }
    void Click(const std::string& path) {
        tv::SceneObject* o = scene().Find(path);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and may report later failures as well.
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(tv::EventSystem::Ins().ClickObject(o)) << path;
    }
    static std::string DialogPath(const char* btn) {
        return std::string(store::LoginSdk::kDialogName) + "/loginFrame/" + btn;
    }
    // What a stopped chain leaves: the startup scene, no record read or written, no game.
    void ExpectStoppedWithNoSave(tv::LogCapture& log, tv::Weak<MainSc>& main) {
        // The weak pointer is checked first because the next line reads through it.
        ASSERT_TRUE(main.get());
        EXPECT_EQ(main->stage(), MainSc::Stage::Stopped);
        EXPECT_FALSE(log.contains("In Load"));
        EXPECT_EQ(store->writes(), 0u);
        // The time query comes after the record is loaded, so a chain stopped at the login step
        // must not have sent one.
        EXPECT_EQ(responder.requests(), 0);
        EXPECT_FALSE(Shown("StartPanel"));
        EXPECT_NE(scene().Find("Canvas/UINormal/Startup"), nullptr);
        EXPECT_EQ(scene().Find(store::LoginSdk::kDialogName), nullptr);
    }
    std::string AnalyticsFile() {
        const auto p = store::Analytics::FilePath(dataDir.path());
        // A file that does not exist yet reads as empty text, so counting its lines gives 0
        // instead of an error.
        return std::filesystem::exists(p) ? tvtest::ReadFile(p) : "";
    }
};

TEST_F(MainScLoginTest, AKeptSignInStartsTheGameWithoutTheDialog) {
    KeepSignIn("u-kept-1");
    Login(store::LoginMode::Normal, false);  // the service's own thread
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    EXPECT_EQ(main->stage(), MainSc::Stage::SigningIn);
    // The loop allows at most 120 frames, two seconds of game time. It also checks main, since the
    // chain object may be gone after a tick.
    for (int i = 0; i < 120 && main && main->stage() != MainSc::Stage::Started; ++i) {
        // Waiting for the service thread before the tick keeps the result from depending on how
        // fast that thread runs.
        if (store::LoginSdk::Get()) store::LoginSdk::Get()->WaitIdle();
        scene().Tick(1.0 / 60);
    }
    ASSERT_TRUE(main.get());
    EXPECT_EQ(main->stage(), MainSc::Stage::Started);
    EXPECT_TRUE(log.contains(MainSc::CLIENT_ID));
    EXPECT_TRUE(log.contains("已登录"));
    // A kept sign-in must be told apart from a fresh one, so neither the line for a missing
    // sign-in nor the one for a new sign-in may appear.
    EXPECT_FALSE(log.contains("当前未登录"));
    EXPECT_FALSE(HasPart(log, "login sucess"));
    EXPECT_EQ(main->storeObjId, "u-kept-1");
    EXPECT_EQ(store::Analytics::user(), "u-kept-1");
    EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(MainScLoginTest, WithoutOneTheDialogSignsInWhileFramesGoOn) {
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(1.0);  // the player takes a second; nothing of the game happens meanwhile
    EXPECT_TRUE(log.contains("当前未登录"));
    ASSERT_NE(scene().Find(DialogPath("loginBtn")), nullptr);
    EXPECT_EQ(scene().Find(DialogPath("loginBtn") + "/Text")->GetComponent<tv::Text>()->text(),
              "登录");
    EXPECT_EQ(scene().Find(DialogPath("cancelBtn") + "/Text")->GetComponent<tv::Text>()->text(),
              "取消");
    // More than 50 frames within that second shows that waiting for the player does not block the
    // frame loop.
    EXPECT_GT(scene().frameCount(), 50u);
    EXPECT_FALSE(log.contains("In Load"));
    EXPECT_EQ(main->stage(), MainSc::Stage::SigningIn);

    Click(DialogPath("loginBtn"));
    Run(0.5);
    ASSERT_TRUE(main.get());
    EXPECT_EQ(main->stage(), MainSc::Stage::Started);
    // The id is not known beforehand, so its length is checked here and its value is then compared
    // with the log and the analytics user.
    EXPECT_EQ(main->storeObjId.size(), 24u);
    EXPECT_TRUE(HasPart(log, "login sucess:{\"objectId\":\"" + main->storeObjId));
    EXPECT_EQ(store::Analytics::user(), main->storeObjId);
    EXPECT_TRUE(Shown("StartPanel"));
    // This is the same file KeepSignIn writes, so the new sign-in is there for the next start.
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "login.json"));
}

// A sign-in that does not come stops the chain after the login step, with its lines.
struct StopCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    store::LoginMode mode;
    const char* clickBtn;  // in the dialog, or none
    const char* line;
    bool cancelled;
    const char* note;  // under the title
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages.
// Without it a case would show as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class MainScLoginStopTest : public MainScLoginTest,
                            public ::testing::WithParamInterface<StopCase> {};

TEST_P(MainScLoginStopTest, ACancelledOrFailedSignInStopsTheChainWithNoSaveLoaded) {
    const StopCase& c = GetParam();
    Login(c.mode);
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    // Gives the dialog time to open before the click. The cases with no button get their answer
    // from the login mode alone.
    Run(0.2);
    if (c.clickBtn) Click(DialogPath(c.clickBtn));
    Run(1.0);
    EXPECT_TRUE(log.contains("当前未登录"));
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    // The comparison works both ways: the cancel line must be there for a cancel and must be
    // missing for another error.
    EXPECT_EQ(log.contains("登录取消"), c.cancelled) << c.line;
    ExpectStoppedWithNoSave(log, main);
    EXPECT_EQ(store::Analytics::user(), "");
    // The player is told what happened and how to sign in after all.
    tv::SceneObject* note = scene().Find("Canvas/UINormal/Startup/signInTxt");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_EQ(note->GetComponent<tv::Text>()->text(), c.note);
}

// A cancel by button and one by setting must look the same to the chain, with code 80002 and the
// cancelled text. The refused sign-in has code 80001 and the failed text, and must not be reported
// as a cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainScLoginStopTest,
    ::testing::Values(
        StopCase{"CancelInTheDialog", store::LoginMode::Normal, "cancelBtn",
                 "encounter exception:80002 message:sign-in cancelled", true,
                 MainSc::SIGNIN_CANCELLED_TXT},
        StopCase{"CancelledBySetting", store::LoginMode::Cancel, nullptr,
                 "encounter exception:80002 message:sign-in cancelled", true,
                 MainSc::SIGNIN_CANCELLED_TXT},
        StopCase{"AnotherError", store::LoginMode::Fail, nullptr,
                 "encounter exception:80001 message:sign-in refused (THORNVALE_LOGIN=fail)", false,
                 MainSc::SIGNIN_FAILED_TXT}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(MainScLoginTest, AKeptSignInThatCannotBeReadStopsTheChainInTheLog) {
    // A directory under the file's name exists but cannot be read as a file, so the read itself
    // fails. That differs from having no kept sign-in, which would open the dialog.
    std::filesystem::create_directories(dataDir.path() / "login.json");
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(0.5);
    ASSERT_TRUE(main.get());
    // The exception leaves the coroutine where it was, so the stage stays at SigningIn and does
    // not become Stopped.
    EXPECT_EQ(main->stage(), MainSc::Stage::SigningIn);
    EXPECT_TRUE(HasPart(log, "unhandled exception", tv::LogLevel::Error));
    EXPECT_FALSE(log.contains("已登录"));
    EXPECT_FALSE(log.contains("当前未登录"));
    EXPECT_FALSE(log.contains("In Load"));
    EXPECT_FALSE(Shown("StartPanel"));
}

TEST_F(MainScLoginTest, ASecondGameOnTheDataDirIsRefused) {
    // The lock must be taken before the scene loads and stay alive to the end of the test, so it
    // stands for a first game that is still running.
    tv::DataDirLock first(dataDir.path());
    ASSERT_TRUE(first.held());
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(0.5);
    ASSERT_TRUE(main.get());
    EXPECT_EQ(main->stage(), MainSc::Stage::Stopped);
    EXPECT_TRUE(HasPart(log, "already running", tv::LogLevel::Error));
    ASSERT_TRUE(Shown("TipDlg"));
    tv::SceneObject* d = UIMgr::Ins().dialogUI->Find("TipDlg");
    EXPECT_EQ(d->Find("contentTxt")->GetComponent<tv::Text>()->text(), MainSc::INSTANCE_TEXT);
    // With the close button inactive, the player has no such way to dismiss the message.
    EXPECT_FALSE(d->Find("CloseBtn")->activeSelf());
    EXPECT_FALSE(log.contains("In Load"));
    EXPECT_EQ(store->writes(), 0u);
    EXPECT_FALSE(Shown("StartPanel"));
}

// Each granted reward writes one ad_click line, with the user, before the reward applies.
TEST_F(MainScLoginTest, EachGrantedRewardIsOneAnalyticsLineBeforeTheReward) {
    KeepSignIn("u-ads");
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(0.5);
    ASSERT_EQ(main->stage(), MainSc::Stage::Started);
    std::vector<size_t> linesAtReward;
    for (int i = 0; i < 3; ++i) {
        // The callback reads the file at the moment the reward is applied. Finding 1, 2 and 3
        // lines in turn proves that the event was written before its reward, not merely by the
        // end.
        AdMgr::Ins().rewardSucc = [&] {
            const std::string f = AnalyticsFile();
            linesAtReward.push_back(static_cast<size_t>(std::count(f.begin(), f.end(), '\n')));
        };
        AdMgr::Ins().OnReward();
    }
    EXPECT_EQ(linesAtReward, (std::vector<size_t>{1, 2, 3}));
    const std::string line =
        "{\"user\":\"u-ads\",\"event\":\"ad_click\",\"properties\":{\"a\":\"1\"},"
        "\"channel\":\"desktop\",\"version\":\"" +
        tv::AppVersion() + "\"}\n";
    // The whole file is compared, so an extra event of another kind would fail the test as well.
    EXPECT_EQ(AnalyticsFile(), line + line + line);
}

TEST_F(MainScLoginTest, TheClientTokenIsNeverLogged) {
    const std::string token = "Tok3nTok3nTok3nTok3nTok3nTok3nTok3nTok3n";
    ::setenv("THORNVALE_LOGIN_CLIENT_TOKEN", token.c_str(), 1);
    KeepSignIn("u-tok");
    tv::LogCapture log;
    tv::Weak<MainSc> main = StartupScene::Load();
    Run(0.5);
    ::unsetenv("THORNVALE_LOGIN_CLIENT_TOKEN");
    // The variable has been cleared before this check, because a failed ASSERT returns at once and
    // would leave it set for later tests.
    ASSERT_EQ(main->stage(), MainSc::Stage::Started);
    // The token repeats one short piece, so searching for that piece also finds a token that was
    // logged in part.
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("Tok3n"), std::string::npos) << l.text;
    // Shows that the token did reach the login service. Otherwise its absence from the log would
    // prove nothing.
    EXPECT_EQ(store::LoginSdk::Get()->config().clientToken, token);
}

}  // namespace
