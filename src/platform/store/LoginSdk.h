#pragma once
// The desktop sign-in service: our own stand-in for a game store's login SDK, with the calls and
// answers a phone build gets from it. A sign-in is kept in the data dir (login.json, mode 0600)
// and answered to the cached-user query of later runs; without one, the interactive sign-in shows
// a dialog in the window ("登录" / "取消"). Every answer is computed on the service's own thread
// and delivered on the main thread in a later frame, so frames keep drawing while a caller waits.
// The client token is a secret: it is checked, kept, and never logged or shown.
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Worker.h"
#include "platform/engine/core/MainQueue.h"
#include "platform/engine/core/Object.h"

namespace tv {
class SceneObject;
}

namespace store {

// Error codes of the sign-in's answers.
inline constexpr int kLoginFailed = 80001;
inline constexpr int kLoginCancelled = 80002;

// An error the service answers a sign-in with.
class LoginError : public std::runtime_error {
  public:
    LoginError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// An answer: a value, or the exception the call ended with (rethrown by get()).
template <class T>
class Answer {
  public:
    static Answer Value(T v) {
        Answer a;
        a.value_ = std::move(v);
        return a;
    }
    static Answer Error(std::exception_ptr e) {
        Answer a;
        a.error_ = std::move(e);
        return a;
    }
    const T& get() const {
        if (error_) std::rethrow_exception(error_);
        return *value_;
    }
    bool ok() const { return !error_; }

  private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

enum class Region { Mainland = 0, Global = 1 };

struct AnalyticsConfig {
    bool enabled = false;
    std::string channel;
    std::string gameVersion;
    bool collectAdvertiserId = false;
    std::map<std::string, std::string> properties;  // sent with every event
};

struct LoginConfig {
    std::string clientId;
    std::string clientToken;  // a secret
    std::string serverUrl;    // https only
    Region region = Region::Mainland;
    std::optional<AnalyticsConfig> analytics;
};

struct User {
    std::string objectId;
    std::string nickname;
    // {"objectId":"...","nickname":"..."}
    std::string ToString() const;
};

enum class LoginMode {
    Normal,    // the cached sign-in, else the dialog
    TestUser,  // every query answers the test account at once
    Fail,      // no cached sign-in; every sign-in answers kLoginFailed
    Cancel,    // no cached sign-in; every sign-in answers kLoginCancelled
};

struct LoginSettings {
    LoginMode mode = LoginMode::Normal;
    std::string testUser = "test-player";  // the test account's object ID
    std::filesystem::path dir;             // the data dir; empty: the save store's
    // The service's work is done within the call instead of on its thread; the answer still
    // comes in a later frame. For tests that count frames.
    bool inlineWork = false;
    // THORNVALE_LOGIN (dialog, test, fail, cancel) and THORNVALE_LOGIN_TEST_USER; a value that
    // is not understood keeps the default, with a warning.
    static LoginSettings FromEnvironment();
};

class LoginSdk {
  public:
    // Checks the configuration (throws std::invalid_argument naming the setting, never showing
    // the token), sets the service up on this (main) thread and the analytics service with the
    // configuration's analytics part. A second call replaces both.
    static void Init(const LoginConfig& config,
                     const LoginSettings& settings = LoginSettings::FromEnvironment());
    // Null before Init or after Shutdown.
    static LoginSdk* Get();
    // Stops the service's thread; answers not yet delivered are dropped; the dialog goes.
    static void Shutdown();

    // The signed-in user of an earlier run, or none. A cache that cannot be read (not one for
    // this client, malformed) is none; one the service may not read at all answers an error.
    void GetCurrentUser(std::function<void(Answer<std::optional<User>>)> done);
    // The interactive sign-in: the dialog, then the account, kept as the cached sign-in.
    void LoginDefault(std::function<void(Answer<User>)> done);
    // Forgets the cached sign-in.
    void Logout();

    // The dialog's two buttons.
    void ConfirmDialog();
    void CancelDialog();
    bool dialogOpen() const;
    static constexpr const char* kDialogName = "LoginDialog";

    const LoginConfig& config() const { return config_; }
    const LoginSettings& settings() const { return settings_; }
    std::filesystem::path cachePath() const;
    // Blocks until the service's thread has done every job so far (their answers are queued).
    void WaitIdle();

    LoginSdk(LoginConfig config, LoginSettings settings);
    ~LoginSdk();
    LoginSdk(const LoginSdk&) = delete;
    LoginSdk& operator=(const LoginSdk&) = delete;

  private:
    void Work(std::function<void()> job);
    void OpenDialog();
    void CloseDialog();

    LoginConfig config_;
    LoginSettings settings_;
    std::shared_ptr<tv::MainQueue> queue_ = std::make_shared<tv::MainQueue>("LoginSdk");
    std::function<void(Answer<User>)> pendingLogin_;
    tv::Weak<tv::SceneObject> dialog_;
    tv::Worker worker_;  // every job catches its own errors into its answer
};

}  // namespace store
