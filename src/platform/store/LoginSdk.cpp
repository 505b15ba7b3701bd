#include "platform/store/LoginSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/store/Analytics.h"

namespace fs = std::filesystem;

namespace store {

namespace {

std::unique_ptr<LoginSdk>& Holder() {
    thread_local std::unique_ptr<LoginSdk> s;
    return s;
}

bool AllOf(std::string_view s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

int LowerAlnum(int c) {
    return (std::islower(c) || std::isdigit(c)) ? 1 : 0;
}

void Check(const LoginConfig& c) {
    if (c.clientId.empty() || !AllOf(c.clientId, LowerAlnum))
        throw std::invalid_argument(
            "the login client ID must be lower-case letters and digits, not '" + c.clientId + "'");
    if (!c.clientToken.empty() && (c.clientToken.size() != 40 || !AllOf(c.clientToken, isalnum)))
        throw std::invalid_argument("the login client token is not 40 letters and digits");
    if (c.serverUrl.rfind("https://", 0) != 0 || c.serverUrl.size() <= 8)
        throw std::invalid_argument("the login server URL must be an https:// URL, not '" +
                                    c.serverUrl + "'");
}

std::system_error Errno(const char* what, const fs::path& p) {
    return std::system_error(errno, std::generic_category(), std::string(what) + " " + p.string());
}

// The cached sign-in of `clientId` in `path`, or none.
std::optional<User> ReadCache(const fs::path& path, const std::string& clientId) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
        tv::Log::Warning("login: " + path.string() + " was readable by others; now 0600");
        ::chmod(path.c_str(), 0600);
    }
    errno = 0;
    std::optional<std::string> text = tv::ReadFileText(path);
    if (!text) {
        if (errno != 0) throw Errno("cannot read the cached sign-in", path);
        throw std::runtime_error("cannot read the cached sign-in " + path.string() +
                                 ": not a regular file");
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("objectId") || !j["objectId"].is_string() ||
        j["objectId"].get<std::string>().empty()) {
        tv::Log::Warning("login: the cached sign-in " + path.string() + " is malformed; ignored");
        return std::nullopt;
    }
    if (j.value("clientId", std::string()) != clientId) return std::nullopt;
    User u;
    u.objectId = j["objectId"].get<std::string>();
    u.nickname = j.value("nickname", std::string());
    return u;
}

// Writes the cached sign-in whole (temp file, flushed, renamed), readable by its owner only.
void WriteCache(const fs::path& path, const std::string& clientId, const User& u) {
    fs::create_directories(path.parent_path());
    nlohmann::ordered_json j;
    j["clientId"] = clientId;
    j["objectId"] = u.objectId;
    j["nickname"] = u.nickname;
    const std::string text = j.dump() + "\n";
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw Errno("cannot write", tmp);
    ::fchmod(fd, 0600);
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::system_error e = Errno("cannot write", path);
        ::unlink(tmp.c_str());
        throw e;
    }
    const int d = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

User NewAccount() {
    std::random_device rd;
    std::string id;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 24; ++i) id += hex[rd() % 16];
    return User{id, "玩家" + id.substr(0, 4)};
}

const tv::Color kPanelText(0xF4 / 255.0f, 0xEE / 255.0f, 0xDD / 255.0f);
const tv::Color kPrimaryText(0x4A / 255.0f, 0x2A / 255.0f, 0x05 / 255.0f);

tv::SceneObject* Node(const char* name, tv::SceneObject* parent, tv::Vec2 pos, tv::Vec2 size) {
    tv::SceneObject* o = tv::SceneObject::Create(name, parent);
    o->transform().sizeDelta(size);
    o->transform().localPosition(tv::Vec3(pos.x, pos.y, 0));
    return o;
}

tv::Text* Label(const char* name, tv::SceneObject* parent, tv::Vec2 pos, tv::Vec2 size,
                std::string text, int fontSize, tv::Color c) {
    tv::Text* t = Node(name, parent, pos, size)->AddComponent<tv::Text>();
    t->text(std::move(text));
    t->fontSize(fontSize);
    t->color(c);
    t->alignment(tv::TextAnchor::MiddleCenter);
    t->raycastTarget(false);
    return t;
}

}  // namespace

std::string User::ToString() const {
    nlohmann::ordered_json j;
    j["objectId"] = objectId;
    j["nickname"] = nickname;
    return j.dump();
}

LoginSettings LoginSettings::FromEnvironment() {
    LoginSettings s;
    if (const char* m = std::getenv("THORNVALE_LOGIN"); m && *m) {
        const std::string_view v(m);
        if (v == "dialog")
            s.mode = LoginMode::Normal;
        else if (v == "test")
            s.mode = LoginMode::TestUser;
        else if (v == "fail")
            s.mode = LoginMode::Fail;
        else if (v == "cancel")
            s.mode = LoginMode::Cancel;
        else
            tv::Log::Warning("THORNVALE_LOGIN: unknown mode " + std::string(v) +
                             " (dialog, test, fail, cancel); the sign-in dialog is used");
    }
    if (const char* u = std::getenv("THORNVALE_LOGIN_TEST_USER"); u && *u) s.testUser = u;
    return s;
}

void LoginSdk::Init(const LoginConfig& config, const LoginSettings& settings) {
    Check(config);
    LoginSettings s = settings;
    if (s.dir.empty()) s.dir = tv::FileSaveStore::DefaultDir();
    Holder().reset();
    Holder() = std::make_unique<LoginSdk>(config, s);
    if (config.analytics)
        Analytics::Init(*config.analytics, s.dir);
    else
        Analytics::Shutdown();
}

LoginSdk* LoginSdk::Get() {
    return Holder().get();
}

void LoginSdk::Shutdown() {
    Holder().reset();
    Analytics::Shutdown();
}

LoginSdk::LoginSdk(LoginConfig config, LoginSettings settings)
    : config_(std::move(config)), settings_(std::move(settings)) {}

LoginSdk::~LoginSdk() {
    worker_.Stop();
    queue_->Close();
    CloseDialog();
}

fs::path LoginSdk::cachePath() const {
    return settings_.dir / "login.json";
}

void LoginSdk::Work(std::function<void()> job) {
    tv::MainQueuePump::Serve(queue_);
    if (settings_.inlineWork) {
        job();
        return;
    }
    worker_.Post(std::move(job));
}

void LoginSdk::WaitIdle() {
    worker_.WaitIdle();
}

void LoginSdk::GetCurrentUser(std::function<void(Answer<std::optional<User>>)> done) {
    const LoginSettings s = settings_;
    const fs::path path = cachePath();
    const std::string clientId = config_.clientId;
    auto queue = queue_;
    Work([s, path, clientId, queue, done = std::move(done)] {
        Answer<std::optional<User>> a = Answer<std::optional<User>>::Value(std::nullopt);
        try {
            if (s.mode == LoginMode::TestUser)
                a = Answer<std::optional<User>>::Value(User{s.testUser, "测试玩家"});
            else if (s.mode == LoginMode::Normal)
                a = Answer<std::optional<User>>::Value(ReadCache(path, clientId));
        } catch (...) {
            a = Answer<std::optional<User>>::Error(std::current_exception());
        }
        queue->Post([done, a] { done(a); });
    });
}

void LoginSdk::LoginDefault(std::function<void(Answer<User>)> done) {
    tv::MainQueuePump::Serve(queue_);
    auto answer = [this](std::function<void(Answer<User>)> d, Answer<User> a) {
        Work([queue = queue_, d = std::move(d), a] { queue->Post([d, a] { d(a); }); });
    };
    switch (settings_.mode) {
        case LoginMode::TestUser:
            answer(std::move(done), Answer<User>::Value(User{settings_.testUser, "测试玩家"}));
            return;
        case LoginMode::Fail:
            answer(std::move(done), Answer<User>::Error(std::make_exception_ptr(LoginError(
                                        kLoginFailed, "sign-in refused (THORNVALE_LOGIN=fail)"))));
            return;
        case LoginMode::Cancel:
            answer(std::move(done), Answer<User>::Error(std::make_exception_ptr(
                                        LoginError(kLoginCancelled, "sign-in cancelled"))));
            return;
        case LoginMode::Normal:
            break;
    }
    if (pendingLogin_) {
        answer(std::move(done), Answer<User>::Error(std::make_exception_ptr(LoginError(
                                    kLoginFailed, "a sign-in is already waiting for the player"))));
        return;
    }
    pendingLogin_ = std::move(done);
    OpenDialog();
}

void LoginSdk::ConfirmDialog() {
    if (!pendingLogin_) return;
    CloseDialog();
    auto done = std::move(pendingLogin_);
    pendingLogin_ = nullptr;
    const fs::path path = cachePath();
    const std::string clientId = config_.clientId;
    Work([queue = queue_, done = std::move(done), path, clientId] {
        Answer<User> a = Answer<User>::Value(User{});
        try {
            User u = NewAccount();
            WriteCache(path, clientId, u);
            a = Answer<User>::Value(u);
        } catch (const std::exception& e) {
            a = Answer<User>::Error(std::make_exception_ptr(
                LoginError(kLoginFailed, std::string("the sign-in was not kept: ") + e.what())));
        }
        queue->Post([done, a] { done(a); });
    });
}

void LoginSdk::CancelDialog() {
    if (!pendingLogin_) return;
    CloseDialog();
    auto done = std::move(pendingLogin_);
    pendingLogin_ = nullptr;
    Work([queue = queue_, done = std::move(done)] {
        auto a = Answer<User>::Error(
            std::make_exception_ptr(LoginError(kLoginCancelled, "sign-in cancelled")));
        queue->Post([done, a] { done(a); });
    });
}

void LoginSdk::Logout() {
    std::error_code ec;
    fs::remove(cachePath(), ec);
}

bool LoginSdk::dialogOpen() const {
    return static_cast<bool>(dialog_);
}

void LoginSdk::OpenDialog() {
    CloseDialog();
    tv::SceneObject* root = Node(kDialogName, nullptr, {0, 0}, {720, 1280});
    root->AddComponent<tv::GraphicRaycaster>();  // a root of its own: presses must find it
    root->AddComponent<tv::Image>()->color(tv::Color(0, 0, 0, 0.6f));  // takes every press below
    tv::SceneObject* frame = Node("loginFrame", root, {0, -120}, {600, 560});
    frame->AddComponent<tv::Image>()->sprite("Img/ui/dialog");
    Label("title", frame, {0, 200}, {560, 70}, "登录", 48, kPanelText);
    Label("loginTxt", frame, {0, 80}, {540, 100}, "登录游戏账号后开始游戏", 28, kPanelText);
    Label("noteTxt", frame, {0, 10}, {540, 40}, "本机会记住登录，下次无需再登录", 22,
          tv::Color(0.7f, 0.7f, 0.78f));
    auto button = [&](const char* name, float x, const char* sprite, const char* text,
                      tv::Color color, void (LoginSdk::*act)()) {
        tv::SceneObject* b = Node(name, frame, {x, -160}, {240, 100});
        b->AddComponent<tv::Image>()->sprite(sprite);
        Label("Text", b, {0, 0}, {220, 90}, text, 36, color);
        b->AddComponent<tv::Button>()->onClick.Add([this, act] { (this->*act)(); });
    };
    button("cancelBtn", -140, "Img/ui/btnSecondary", "取消", kPanelText, &LoginSdk::CancelDialog);
    button("loginBtn", 140, "Img/ui/btnPrimary", "登录", kPrimaryText, &LoginSdk::ConfirmDialog);
    dialog_ = root;
}

void LoginSdk::CloseDialog() {
    tv::SceneObject* o = dialog_.get();
    dialog_.reset();
    if (o) tv::SceneObject::Destroy(o);
}

}  // namespace store
