/*
 * Declares the store adapter and the narrow SDK interface it works against. StoreAdMgr hands the
 * SDK a configuration and a set of privacy answers, then asks it for a video object with a load
 * listener, and later attaches an interaction listener to that object and shows it. Listeners are
 * shared objects, so the SDK can hold them independently of the manager.
 */
#pragma once
// A second ad adapter, over the game store's own rewarded-video SDK. The game does not create it;
// it is kept for a store build. The SDK is reached through IStoreRewardSdk, which such a build
// supplies.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ads/IAdSdk.h"
#include "platform/engine/core/MainQueue.h"

// The store SDK's privacy questions.
class FormalCustomControllerWrapper {
  public:
    struct Location {
        double latitude = 0, longitude = 0;
    };
    // A fixed placeholder that getDevImei returns in place of the device's number, although phone
    // state is reported as usable.
    static constexpr const char* DEV_IMEI = "000000000000000";

    bool isCanUseLocation() const { return false; }
    // Location use is refused above, and no substitute position is offered either.
    std::optional<Location> getLocation() const { return std::nullopt; }
    bool isCanUsePhoneState() const { return true; }
    std::string getDevImei() const { return DEV_IMEI; }
    bool isCanUseWifiState() const { return true; }
    bool isCanUseWriteExternal() const { return true; }
    bool alist() const { return true; }  // the installed-app list
    bool isCanUseAndroidId() const { return true; }
    std::optional<std::string> getDevOaid() const { return std::nullopt; }
    std::optional<std::string> getCustomData() const { return std::nullopt; }
};

// What the adapter needs of the store's rewarded-video SDK.
class IStoreRewardSdk {
  public:
    struct Config {
        std::string mediaId, mediaName, mediaKey, mediaVersion, channel, clientId;
        bool debug = false;
    };
    struct Request {
        int spaceId = 0;
        std::string extra;
        std::string rewardName;
        int rewardCount = 0;
        std::string userId;
    };
    class ILoadListener {
      public:
        virtual ~ILoadListener() = default;
        // A pointer rather than a reference, so that null can say there is no message;
        // StoreLoadListener logs "NULL" then.
        virtual void OnError(int code, const std::string* message) = 0;  // message may be absent
        virtual void OnRewardVideoAdLoad() = 0;
        virtual void OnRewardVideoCached() = 0;
    };
    class IInteractionListener {
      public:
        virtual ~IInteractionListener() = default;
        virtual void OnAdShow() = 0;
        virtual void OnAdClose() = 0;
        virtual void OnVideoComplete() = 0;
        virtual void OnVideoError() = 0;
        virtual void OnRewardVerify(bool verify) = 0;
        virtual void OnSkippedVideo() = 0;
    };
    class IRewardVideo {
      public:
        virtual ~IRewardVideo() = default;
        virtual void SetInteractionListener(std::shared_ptr<IInteractionListener> l) = 0;
        virtual void Show() = 0;
        virtual void Dispose() = 0;
    };

    virtual ~IStoreRewardSdk() = default;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual void Init(const Config& config, const FormalCustomControllerWrapper& privacy) = 0;
    // LoadWhenReady polls this before creating a video, since Init may return before the SDK is
    // ready.
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<IRewardVideo> CreateRewardVideo(
        const Request& request, std::shared_ptr<ILoadListener> listener) = 0;
};

class StoreAdMgr : public IAdSdk {
  public:
    // The reward name, count and user id are the same in each request. They only describe the
    // reward to the SDK: OnReward is called on AdMgr without them.
    static constexpr const char* REWARD_NAME = "钻石";
    static constexpr int REWARD_COUNT = 9;
    static constexpr const char* USER_ID = "123";

    StoreAdMgr(IStoreRewardSdk& sdk, const std::string& mediaID, const std::string& mediaName,
               const std::string& mediaKey, int _rewardVideoId, const std::string& channel);
    ~StoreAdMgr() override;

    void PlayVideo() override;
    void LoadAd() override;

    // Null until the first request is made, and replaced on each later load.
    std::shared_ptr<IStoreRewardSdk::IRewardVideo> rewardVideo;
    int rewardVideoId = 0;
    static std::thread::id& mainThreadId();

  private:
    // Does the work of LoadAd, and reschedules itself while the SDK is not initialised.
    void LoadWhenReady();

    // Borrowed: the SDK has to outlive this manager, whose destructor still disposes of the video.
    IStoreRewardSdk& sdk_;
    FormalCustomControllerWrapper privacy_;
    // Shared with the listeners, so a late report finds a closed queue rather than a destroyed
    // one.
    std::shared_ptr<tv::MainQueue> dispatcher_;
    // Initialised here so that the flag is already true when the constructor body starts the first
    // load, whose retries watch it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
