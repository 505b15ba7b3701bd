/*
 * Plays a simulated rewarded ad from load to close. Setup creates a per-thread service holding the
 * settings and a report worker. RewardVideoAd keeps its state on the main thread, moves it on with
 * game-clock timers, and posts listener calls to that worker. A load makes the ad ready, a show
 * uses that up and opens the overlay, the countdown's end verifies the reward, and Close reports
 * the end. Posted reports capture the listener and copied values, not the ad, so the ad may be
 * destroyed while they wait.
 */
#include "ads/sdk/DeskAd.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

namespace deskad {

namespace {

// Error codes of the service's reports.
constexpr int kLoadFailed = 40001;
// Reported for a show refused by the fail-show mode; the next code covers a show with no ad ready
// or one already playing.
constexpr int kShowFailed = 40002;
constexpr int kNotReady = 40003;

// Thread-local, so Get returns null on any thread other than the one that called Setup, the report
// thread included.
std::unique_ptr<Service>& Holder() {
    thread_local std::unique_ptr<Service> s;
    return s;
}

// Accepts 0 to 3600 inclusive and leaves `out` alone on failure. "2.5" gives 2.5; "2.5s" fails
// because parsing stops at the s, and "nan" fails the finite test.
bool ParseSeconds(const char* text, double& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 3600) return false;
    out = v;
    return true;
}

void SecondsSetting(const char* name, double& value) {
    const char* text = std::getenv(name);
    // Unset and empty both keep the default silently; only text that fails to parse is warned
    // about.
    if (!text || !*text) return;
    if (!ParseSeconds(text, value))
        tv::Log::Warning(std::string(name) + ": not a number of seconds, keeping " +
                         std::to_string(value));
}

}  // namespace

Settings Settings::FromEnvironment() {
    Settings s;
    if (const char* mode = std::getenv("THORNVALE_AD_MODE"); mode && *mode) {
        const std::string_view m(mode);
        if (m == "fill")
            s.mode = Mode::Fill;
        else if (m == "fail-load")
            s.mode = Mode::FailLoad;
        else if (m == "fail-show")
            s.mode = Mode::FailShow;
        else if (m == "no-fill")
            s.mode = Mode::NoFill;
        else
            tv::Log::Warning("THORNVALE_AD_MODE: unknown mode " + std::string(m) +
                             " (fill, fail-load, fail-show, no-fill); ads fill");
    }
    SecondsSetting("THORNVALE_AD_COUNTDOWN", s.countdown);
    SecondsSetting("THORNVALE_AD_LOAD_DELAY", s.loadDelay);
    return s;
}

// ---- Service ----

void Service::Setup(const SdkConfig& config, const Settings& settings) {
    std::unique_ptr<Service>& s = Holder();
    // Ads read the settings at each step, so new ones take effect midway: mode and delay at
    // LoadAd, countdown at ShowRewardAd, reward forms when the countdown ends.
    if (s) {
        s->config_ = config;
        s->settings_ = settings;
        return;
    }
    s = std::make_unique<Service>(config, settings);
    if (config.user.logEnabled)
        tv::Log::Info("DeskAd: set up for app " + config.appId + " (" + config.appName + ")");
}

Service* Service::Get() {
    return Holder().get();
}

void Service::Shutdown() {
    Holder().reset();
}

Service::Service(const SdkConfig& config, const Settings& settings)
    : config_(config), settings_(settings), worker_([](const std::exception& e) {
          tv::Log::Error(std::string("DeskAd: a report failed: ") + e.what());
      }) {}

Service::~Service() {
    // Stopped first, while the configuration and settings are still alive.
    worker_.Stop();
}

void Service::Post(std::function<void()> report) {
    worker_.Post(std::move(report));
}

void Service::WaitIdle() {
    worker_.WaitIdle();
}

// ---- the overlay ----

namespace {
// Colour bytes scaled to the 0 to 1 range: 0xF4 is 244, and 244 / 255 is about 0.957.
const tv::Color kPanelText(0xF4 / 255.0f, 0xEE / 255.0f, 0xDD / 255.0f);
const tv::Color kSecondaryText = kPanelText;
const tv::Color kPrimaryText(0x4A / 255.0f, 0x2A / 255.0f, 0x05 / 255.0f);
}  // namespace

// Shows the countdown of the ad being played and the close button.
class AdOverlaySc : public tv::Component {
    TV_COMPONENT_NOCOPY(AdOverlaySc)
  public:
    AdOverlaySc() = default;
    RewardVideoAd* ad = nullptr;  // cleared by the ad before the overlay goes
    tv::Text* countdown = nullptr;
    tv::Image* closeFace = nullptr;
    tv::Text* closeLabel = nullptr;

    void Refresh() {
        if (!ad || !countdown) return;
        const double left = ad->SecondsLeft();
        if (left > 0) {
            // Rounds up so that the text reaches 1 rather than 0 in the last second: 4.2 shows 5.
            // The small subtraction absorbs timer rounding, so 3.0000001 shows 3 and not 4.
            countdown->text(std::to_string(static_cast<int>(std::ceil(left - 1e-6))) +
                            " 秒后获得奖励");
            if (closeFace) closeFace->sprite("Img/ui/btnSecondary");
            if (closeLabel) closeLabel->color(kSecondaryText);
        } else {
            countdown->text("奖励已到账，可以关闭了");
            if (closeFace) closeFace->sprite("Img/ui/btnPrimary");
            if (closeLabel) closeLabel->color(kPrimaryText);
        }
    }

  protected:
    void Update() override { Refresh(); }
};

namespace {

// A null parent makes the object a root, as OpenOverlay does for the overlay itself.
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
    // Labels take no presses, so a press on the close text reaches the button under it.
    t->raycastTarget(false);
    return t;
}

}  // namespace

// ---- RewardVideoAd ----

RewardVideoAd::RewardVideoAd(AdSlot slot) : slot_(std::move(slot)) {}

// Both timer callbacks and the close button capture `this`, so they have to go with the ad.
// Destroying an ad that is still playing sends no close report.
RewardVideoAd::~RewardVideoAd() {
    tv::GameClock::Ins().Cancel(loadTimer_);
    tv::GameClock::Ins().Cancel(countdownTimer_);
    CloseOverlay();
}

void RewardVideoAd::Post(std::function<void()> report) {
    if (Service* s = Service::Get())
        s->Post(std::move(report));
    else
        tv::Log::Error("DeskAd: the service is not set up; a report is lost");
}

void RewardVideoAd::LoadAd(std::shared_ptr<IRewardVideoLoadListener> listener) {
    Service* s = Service::Get();
    if (!s || !listener) {
        tv::Log::Error("DeskAd: load before the service is set up");
        return;
    }
    // A new load replaces one still pending, whose listener then hears nothing, and also discards
    // an ad that was ready.
    tv::GameClock::Ins().Cancel(loadTimer_);
    ready_ = false;
    const Settings& st = s->settings();
    if (st.mode == Mode::NoFill) return;  // the network never answers
    const bool fails = st.mode == Mode::FailLoad;
    // Copied so that the error report, which runs on another thread, need not read the ad.
    const std::string code = slot_.codeId;
    loadTimer_ = tv::GameClock::Ins().Schedule(st.loadDelay, true, [this, listener, fails, code] {
        // The timer has fired, so its handle is dropped before anything else can try to cancel it.
        loadTimer_ = {};
        if (fails) {
            Post([listener, code] {
                listener->OnError(kLoadFailed, "no ad filled for placement " + code);
            });
            return;
        }
        // Set before the reports are posted, so a show requested in answer to them finds the ad
        // ready.
        ready_ = true;
        // Both calls share one job, which keeps them in order with no other report between them.
        Post([listener] {
            listener->OnRewardVideoAdLoad();
            listener->OnRewardVideoCached();
        });
    });
}

void RewardVideoAd::ShowRewardAd(std::shared_ptr<IRewardAdInteractionListener> listener) {
    Service* s = Service::Get();
    if (!s || !listener) {
        tv::Log::Error("DeskAd: show before the service is set up");
        return;
    }
    // A refused show goes to the new listener only and leaves the state as it was: a loaded ad
    // stays ready, and an ad already playing keeps its own listener.
    if (s->settings().mode == Mode::FailShow || !ready_ || showing_) {
        // Fail-show mode wins over the other causes: it gives 40002 even when nothing was loaded.
        // In other modes the code is 40003.
        const int code = s->settings().mode == Mode::FailShow ? kShowFailed : kNotReady;
        const std::string why =
            code == kShowFailed ? "the ad could not be shown" : "no ad is ready to show";
        Post([listener, code, why] { listener->OnAdShowFailed(code, why); });
        return;
    }
    // One load pays for one show; another needs a new LoadAd.
    ready_ = false;
    showing_ = true;
    rewarded_ = false;
    show_ = listener;
    // Started before the overlay opens, because the overlay's first Refresh reads the time left
    // from this timer.
    countdownTimer_ =
        tv::GameClock::Ins().Schedule(s->settings().countdown, true, [this] { CountdownEnded(); });
    OpenOverlay();
    const std::string code = slot_.codeId;
    Post([listener, code] { listener->OnAdShow({"0.00", code, "deskad"}); });
}

double RewardVideoAd::SecondsLeft() const {
    // Zero also means that no ad is playing, so callers that need to tell the two apart ask
    // IsShowing.
    if (!showing_ || rewarded_) return 0;
    const double r = tv::GameClock::Ins().Remaining(countdownTimer_);
    return r > 0 ? r : 0;
}

void RewardVideoAd::CountdownEnded() {
    countdownTimer_ = {};
    if (!showing_) return;
    // Set before Close can run, so that a later close isn't reported as a skip.
    rewarded_ = true;
    const bool both = Service::Get() && Service::Get()->settings().bothRewardForms;
    // Copied, not moved, because Close still needs the listener for its own report.
    auto listener = show_;
    RewardDetails details;
    details.rewardName = "reward";
    details.rewardAmount = 1;
    details.tradeId = slot_.codeId + "-" + std::to_string(tv::GameClock::Ins().unscaledTime());
    details.verified = true;
    details.networkName = "deskad";
    Post([listener, both, details] {
        listener->OnVideoComplete();
        if (both) listener->OnRewardVerify(true);
        listener->OnRewardVerify(true, details);
    });
    // Switches the overlay to its rewarded look at once instead of at its next Update.
    if (overlay_)
        if (auto* sc = overlay_->GetComponent<AdOverlaySc>()) sc->Refresh();
}

void RewardVideoAd::Close() {
    // Makes a second press harmless: one show gives one close report.
    if (!showing_) return;
    showing_ = false;
    tv::GameClock::Ins().Cancel(countdownTimer_);
    countdownTimer_ = {};
    CloseOverlay();
    auto listener = std::move(show_);
    // Read now, since the report runs later on another thread. Closing with 2 seconds left sends
    // OnSkippedVideo and then OnAdClose; closing after the countdown sends OnAdClose alone.
    const bool early = !rewarded_;
    Post([listener, early] {
        if (early) listener->OnSkippedVideo();
        listener->OnAdClose();
    });
}

void RewardVideoAd::OpenOverlay() {
    // Drops an overlay left from before, so overlay_ refers to the only one this ad has open.
    CloseOverlay();
    tv::SceneObject* root = Node(kOverlayName, nullptr, {0, 0}, {720, 1280});
    root->AddComponent<tv::GraphicRaycaster>();  // a root of its own: presses must find it
    tv::Image* mask = root->AddComponent<tv::Image>();
    mask->color(tv::Color(0, 0, 0, 0.92f));  // takes every press meant for the game below
    tv::SceneObject* frame = Node("adFrame", root, {0, 20}, {600, 860});
    frame->AddComponent<tv::Image>()->sprite("Img/ui/dialog");
    Label("title", frame, {0, 350}, {560, 70}, "激励视频", 48, kPanelText);
    tv::Image* pic = Node("adPicture", frame, {0, 110}, {300, 300})->AddComponent<tv::Image>();
    pic->sprite("Img/ico/food");
    pic->preserveAspect(true);
    pic->raycastTarget(false);
    Label("adTxt", frame, {0, -90}, {560, 50}, "看完广告即可领取奖励", 28, kPanelText);
    tv::Text* countdown =
        Label("countdownTxt", frame, {0, -170}, {560, 60}, "", 40, tv::Color(0.95f, 0.76f, 0.31f));
    Label("slotTxt", frame, {0, -390}, {560, 36}, "广告位 " + slot_.codeId, 22,
          tv::Color(0.7f, 0.7f, 0.78f));
    tv::SceneObject* btn = Node("closeBtn", frame, {0, -290}, {280, 100});
    tv::Image* face = btn->AddComponent<tv::Image>();
    face->sprite("Img/ui/btnSecondary");
    tv::Text* closeLabel = Label("Text", btn, {0, 0}, {260, 90}, "关闭", 36, kSecondaryText);
    btn->AddComponent<tv::Button>()->onClick.Add([this] { Close(); });
    auto* sc = root->AddComponent<AdOverlaySc>();
    sc->ad = this;
    sc->countdown = countdown;
    sc->closeFace = face;
    sc->closeLabel = closeLabel;
    // Fills in the countdown text, which was created empty, so the overlay doesn't wait for its
    // first Update.
    sc->Refresh();
    overlay_ = root;
}

void RewardVideoAd::CloseOverlay() {
    // The weak reference gives null if the object was already destroyed elsewhere, and then there
    // is nothing to do.
    tv::SceneObject* o = overlay_.get();
    overlay_.reset();
    if (!o) return;
    // Refresh returns early on a null ad, so an Update that still runs on the overlay can't reach
    // this ad.
    if (auto* sc = o->GetComponent<AdOverlaySc>()) sc->ad = nullptr;
    tv::SceneObject::Destroy(o);
}

}  // namespace deskad
