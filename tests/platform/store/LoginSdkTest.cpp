/*
 * Drives the sign-in service through its two requests, the cached sign-in and a new one, and
 * through the checks on its settings. Start sets the service up on a temporary folder, and a
 * request takes a callback whose argument gives the user, or throws, when get() is called. Answers
 * are delivered as the scene ticks, so tests call Settle before they look at what the callback
 * stored. The dialog is found and clicked through the scene. The file login.json carries a sign-in
 * from one start to the next.
 */
#include "platform/store/LoginSdk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

const char* kClient = "tvdesk0000000000aa";

// A configuration that Init accepts; tests of bad settings change single fields of it. The token
// keeps its default, so it is not required.
store::LoginConfig Config() {
    store::LoginConfig c;
    c.clientId = kClient;
    c.serverUrl = "https://login.example.org";
    return c;
}

class LoginSdkTest : public EngineTest {
  protected:
    // The service goes first, while the engine whose frames deliver its answers still exists.
    void TearDown() override {
        store::LoginSdk::Shutdown();
        EngineTest::TearDown();
    }
    // Use the returned reference only until the next Start; after that take the instance from the
    // new return value or from Get().
    store::LoginSdk& Start(store::LoginMode mode = store::LoginMode::Normal) {
        store::LoginSettings s;
        s.mode = mode;
        s.dir = dir.path();
        store::LoginSdk::Init(Config(), s);
        return *store::LoginSdk::Get();
    }
    // Frames until the service has answered and the answer has been delivered.
    void Settle() {
        // WaitIdle lets the background work finish and the tick then delivers its result. The
        // extra rounds leave room for work that a tick itself sets off.
        for (int i = 0; i < 3; ++i) {
            store::LoginSdk::Get()->WaitIdle();
            scene().Tick(1.0 / 60);
        }
    }
    // A press where the player sees it: at the centre of the button, which must be on top.
    void Click(const std::string& path) {
        tv::SceneObject* o = scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        const tv::Vec3 p = o->transform().position();
        tv::SceneObject* hit = tv::EventSystem::Ins().Raycast({p.x, p.y});
        // The topmost object may be a child, such as the label lying over its button. A failed
        // assertion leaves Click without a press, but the calling test goes on.
        ASSERT_TRUE(hit && (hit == o || hit->IsChildOf(o))) << path << " is not under the pointer";
        tv::EventSystem::Ins().ClickAt({p.x, p.y});
    }
    void WriteCache(const std::string& text) { tvtest::WriteFile(dir.path() / "login.json", text); }
    tvtest::TempDir dir;
};

TEST_F(LoginSdkTest, TheCachedSignInIsAnsweredInALaterFrame) {
    WriteCache(R"({"clientId":"tvdesk0000000000aa","objectId":"u123","nickname":"阿木"})");
    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // user. "Not answered" and "answered with none" thus stay apart.
    std::optional<std::optional<store::User>> got;
    Start().GetCurrentUser([&](auto a) { got = a.get(); });
    // The work is done at this point but no frame has run, so the callback must still be waiting.
    store::LoginSdk::Get()->WaitIdle();
    EXPECT_FALSE(got) << "answered before a frame ran";
    Settle();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->objectId, "u123");
    EXPECT_EQ((*got)->nickname, "阿木");
    EXPECT_FALSE(store::LoginSdk::Get()->dialogOpen());
}

TEST_F(LoginSdkTest, CachesThatAreNotASignInOfThisClientAnswerNone) {
    // Another client's sign-in, an empty ID, a missing ID, text that is not JSON and an empty
    // file: all of these answer "no user" and not an error.
    const char* cases[] = {
        R"({"clientId":"someoneelse0000000","objectId":"u1"})",
        R"({"clientId":"tvdesk0000000000aa","objectId":""})",
        R"({"clientId":"tvdesk0000000000aa"})",
        "not json",
        "",
    };
    for (const char* text : cases) {
        WriteCache(text);
        std::optional<std::optional<store::User>> got;
        Start().GetCurrentUser([&](auto a) { got = a.get(); });
        Settle();
        ASSERT_TRUE(got) << text;
        EXPECT_FALSE(*got) << text;
    }
}

TEST_F(LoginSdkTest, ACacheThatCannotBeReadAnswersAnError) {
    // A folder at this path exists but cannot be read as a file. Unlike a change of permissions,
    // this also holds when the tests run as root.
    std::filesystem::create_directories(dir.path() / "login.json");  // a folder in its place
    bool threw = false, answered = false;
    Start().GetCurrentUser([&](auto a) {
        // Set before get(), so that a callback that threw can be told from one that never ran.
        answered = true;
        try {
            a.get();
        } catch (const std::exception&) {
            threw = true;
        }
    });
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(threw);
}

TEST_F(LoginSdkTest, TheDialogSignsInAndKeepsTheSignInForTheOwnerOnly) {
    store::LoginSdk& sdk = Start();
    std::optional<store::User> got;
    sdk.LoginDefault([&](auto a) { got = a.get(); });
    ASSERT_TRUE(sdk.dialogOpen());
    const std::string base = std::string(store::LoginSdk::kDialogName) + "/loginFrame/";
    auto label = [&](const std::string& p) {
        return scene().Find(base + p)->GetComponent<tv::Text>()->text();
    };
    EXPECT_EQ(label("loginBtn/Text"), "登录");
    EXPECT_EQ(label("cancelBtn/Text"), "取消");
    // Two seconds of frames pass without a click; the request has to stay open and must not answer
    // by itself.
    Run(2.0);  // frames go on while the player reads
    EXPECT_FALSE(got);
    Click(base + "loginBtn");
    Settle();
    ASSERT_TRUE(got);
    // The ID is made during sign-in, so its length is checked here and its value is compared with
    // the cached one further down.
    EXPECT_EQ(got->objectId.size(), 24u);
    EXPECT_FALSE(sdk.dialogOpen());
    EXPECT_EQ(scene().Find(store::LoginSdk::kDialogName), nullptr);

    struct stat st {};
    ASSERT_EQ(::stat(sdk.cachePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The next run finds it.
    std::optional<std::optional<store::User>> cached;
    // A new start on the same folder must read the user back from the file; `sdk` is not used
    // after this.
    Start().GetCurrentUser([&](auto a) { cached = a.get(); });
    Settle();
    ASSERT_TRUE(cached && *cached);
    EXPECT_EQ((*cached)->objectId, got->objectId);
    // Signing out forgets it.
    store::LoginSdk::Get()->Logout();
    // Cleared so that the answer of the earlier query cannot pass for the new one.
    cached.reset();
    store::LoginSdk::Get()->GetCurrentUser([&](auto a) { cached = a.get(); });
    Settle();
    ASSERT_TRUE(cached);
    EXPECT_FALSE(*cached);
}

TEST_F(LoginSdkTest, ACacheReadableByOthersIsTightened) {
    WriteCache(R"({"clientId":"tvdesk0000000000aa","objectId":"u9"})");
    ::chmod((dir.path() / "login.json").c_str(), 0644);
    // The file is readable by everyone when the service starts. The sign-in must still be
    // accepted, and the mode must be back at 0600 afterwards.
    bool found = false;
    Start().GetCurrentUser([&](auto a) { found = a.get().has_value(); });
    Settle();
    EXPECT_TRUE(found);
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "login.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// What each mode answers: the cached query, then the sign-in (error code, 0 for a user).
TEST_F(LoginSdkTest, ModesAnswerAsSet) {
    struct Case {
        store::LoginMode mode;
        bool cachedUser;
        int loginCode;
        bool dialog;
    };
    // The rows share one folder. The check at the end of each pass that no cache file exists also
    // means that the next row starts without a sign-in, so the user in the TestUser row comes from
    // the mode.
    const Case cases[] = {
        {store::LoginMode::Normal, false, 80002, true},  // cancelled in the dialog
        {store::LoginMode::TestUser, true, 0, false},
        {store::LoginMode::Fail, false, store::kLoginFailed, false},
        {store::LoginMode::Cancel, false, store::kLoginCancelled, false},
    };
    for (const Case& c : cases) {
        store::LoginSdk& sdk = Start(c.mode);
        std::optional<bool> cached;
        sdk.GetCurrentUser([&](auto a) { cached = a.get().has_value(); });
        Settle();
        ASSERT_TRUE(cached);
        EXPECT_EQ(*cached, c.cachedUser);
        // -1 is neither success nor an error code of the table, so it shows that no answer came.
        int code = -1;
        std::string id;
        sdk.LoginDefault([&](auto a) {
            try {
                // get() throws for a failed sign-in, so the code becomes 0 only when there was a
                // user.
                id = a.get().objectId;
                code = 0;
            } catch (const store::LoginError& e) {
                code = e.code();
            }
        });
        // Looked at before any frame runs: the dialog has to be open as soon as LoginDefault
        // returns, and Click below relies on that.
        EXPECT_EQ(sdk.dialogOpen(), c.dialog);
        if (c.dialog) Click(std::string(store::LoginSdk::kDialogName) + "/loginFrame/cancelBtn");
        Settle();
        EXPECT_EQ(code, c.loginCode) << static_cast<int>(c.mode);
        if (c.mode == store::LoginMode::TestUser) {
            EXPECT_EQ(id, "test-player");
        }
        EXPECT_FALSE(std::filesystem::exists(sdk.cachePath()));
    }
}

TEST_F(LoginSdkTest, BadSettingsAreRefusedWithoutShowingTheToken) {
    const std::string token = "Secret0Secret0Secret0Secret0Secret0Secr";  // 39: malformed
    struct Case {
        std::string clientId, token, url;
        const char* names;
    };
    // Each row spoils one setting, and `names` is the text the error message must contain to point
    // at it. The last address has the right scheme but no host.
    const Case cases[] = {
        {"", "", "https://a.example", "client ID"},
        {"Upper000000000000a", "", "https://a.example", "client ID"},
        {kClient, token, "https://a.example", "token"},
        {kClient, "", "http://a.example", "https://"},
        {kClient, "", "https://", "https://"},
    };
    for (const Case& c : cases) {
        store::LoginConfig cfg = Config();
        cfg.clientId = c.clientId;
        cfg.clientToken = c.token;
        cfg.serverUrl = c.url;
        try {
            store::LoginSdk::Init(cfg, {});
            // Reached only if Init did not throw.
            ADD_FAILURE() << "accepted " << c.clientId << " " << c.url;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("Secret0"), std::string::npos) << e.what();
        }
    }
    store::LoginConfig good = Config();
    // One more character makes the token 40 long, which is accepted. The capture is created before
    // Init so that the lines logged during the set-up are searched for the token as well.
    good.clientToken = token + "x";
    tv::LogCapture lines;
    EXPECT_NO_THROW(store::LoginSdk::Init(good, {}));
    for (const auto& l : lines.lines()) EXPECT_EQ(l.text.find("Secret0"), std::string::npos);
}

}  // namespace
