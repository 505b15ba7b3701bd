/*
 * Loads and plays a rewarded video through the store SDK and passes the results to AdMgr. The
 * constructor makes the main-thread queue, initialises the SDK and starts the first load, which
 * retries until the SDK says it is initialised. Listeners given to the SDK turn its reports into
 * jobs on that queue, and the jobs look up AdMgr when they run. The queue must therefore exist
 * before the first request, and it is closed before the video is disposed of.
 */
#include "ads/StoreAdMgr.h"

#include <sstream>

#include "ads/AdMgr.h"
#include "foundation/SomeUtils.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace {

std::string ThreadText(std::thread::id id) {
    std::ostringstream s;
    s << id;
    return s.str();
}

// The SDK reports on its own thread; the manager's work is handed to the main thread.
class StoreLoadListener : public IStoreRewardSdk::ILoadListener {
  public:
    explicit StoreLoadListener(std::shared_ptr<tv::MainQueue> q) : q_(std::move(q)) {}
    void OnError(int code, const std::string* message) override {
        // The message is copied into the log text here, before the job is posted, so the SDK's
        // pointer isn't needed after this call returns.
        tv::Log::Error(tv::Fmt("加载激励视频错误! 错误 code: {0} message: {1}", code,
                               message ? *message : std::string("NULL")));
        q_->Post([] { AdMgr::Ins().OnLoadError(); });
    }
    void OnRewardVideoAdLoad() override { tv::Log::Info("StoreAdMgr: 激励视频加载完成"); }
    void OnRewardVideoCached() override {
        tv::Log::Info("StoreAdMgr: 激励视频缓存完成");
        // AdMgr hears of a usable ad from this report; the earlier load report is only logged.
        q_->Post([] { AdMgr::Ins().OnAdCache(); });
    }

  private:
    std::shared_ptr<tv::MainQueue> q_;
};

class StoreInteractionListener : public IStoreRewardSdk::IInteractionListener {
  public:
    explicit StoreInteractionListener(std::shared_ptr<tv::MainQueue> q) : q_(std::move(q)) {}
    void OnAdShow() override { tv::Log::Info("StoreAdMgr: shown"); }
    void OnAdClose() override {
        q_->Post([] { AdMgr::Ins().OnAdClose(); });
    }
    void OnVideoComplete() override { tv::Log::Info("StoreAdMgr: video complete"); }
    void OnVideoError() override { tv::Log::Info("StoreAdMgr: video error"); }
    void OnRewardVerify(bool verify) override {
        // A refused verification posts nothing, so AdMgr sees just the close.
        if (verify) q_->Post([] { AdMgr::Ins().OnReward(); });
    }
    void OnSkippedVideo() override { tv::Log::Info("StoreAdMgr: skipped"); }

  private:
    std::shared_ptr<tv::MainQueue> q_;
};

}  // namespace

std::thread::id& StoreAdMgr::mainThreadId() {
    // Holds the id that stands for no thread until a StoreAdMgr is constructed; each construction
    // overwrites it.
    static std::thread::id id;
    return id;
}

StoreAdMgr::StoreAdMgr(IStoreRewardSdk& sdk, const std::string& mediaID,
                       const std::string& mediaName, const std::string& mediaKey,
                       int _rewardVideoId, const std::string& channel)
    : rewardVideoId(_rewardVideoId), sdk_(sdk) {
    mainThreadId() = std::this_thread::get_id();
    tv::Log::Info("StoreAdMgr: main thread " + ThreadText(mainThreadId()));
    dispatcher_ = std::make_shared<tv::MainQueue>("StoreAdMgr");
    tv::MainQueuePump::Serve(dispatcher_);
    sdk_.RequestPermissionIfNecessary();
    IStoreRewardSdk::Config cfg;
    cfg.mediaId = mediaID;
    cfg.mediaName = mediaName;
    cfg.mediaKey = mediaKey;
    cfg.mediaVersion = "1";
    cfg.channel = channel;
    cfg.clientId = "";
    cfg.debug = false;
    sdk_.Init(cfg, privacy_);
    LoadAd();
}

StoreAdMgr::~StoreAdMgr() {
    *alive_ = false;
    dispatcher_->Close();  // a report still on its way must not reach this manager
    if (rewardVideo) rewardVideo->Dispose();
}

void StoreAdMgr::LoadAd() {
    LoadWhenReady();
}

void StoreAdMgr::LoadWhenReady() {
    if (!sdk_.IsInitialized()) {
        // The retry holds only a weak reference to the flag. Once the manager is destroyed the
        // lock fails or the flag reads false, and the short-circuit keeps `this` from being
        // touched.
        std::weak_ptr<bool> alive = alive_;
        SomeUtils::WaitTimeCall(
            SomeUtils::ONE_FRAME_TIME,
            [this, alive] {
                if (auto a = alive.lock(); a && *a) LoadWhenReady();
            },
            true);
        return;
    }
    // The old video is released before its successor is requested, so the manager holds at most
    // one.
    if (rewardVideo) {
        rewardVideo->Dispose();
        rewardVideo.reset();
    }
    IStoreRewardSdk::Request req;
    req.spaceId = rewardVideoId;
    req.extra = "{}";
    req.rewardName = REWARD_NAME;
    req.rewardCount = REWARD_COUNT;
    req.userId = USER_ID;
    rewardVideo = sdk_.CreateRewardVideo(req, std::make_shared<StoreLoadListener>(dispatcher_));
}

void StoreAdMgr::PlayVideo() {
    // Null while LoadWhenReady is still waiting for the SDK; the call then logs and returns
    // without starting a load.
    if (!rewardVideo) {
        tv::Log::Error("StoreAdMgr: 激励视频未加载，无法播放 (thread " +
                       ThreadText(std::this_thread::get_id()) + ")");
        return;
    }
    // Set before Show so that the listener is in place for the first report.
    rewardVideo->SetInteractionListener(std::make_shared<StoreInteractionListener>(dispatcher_));
    rewardVideo->Show();
}
