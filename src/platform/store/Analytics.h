#pragma once
// The local analytics service: our own stand-in for a store's analytics SDK. Each event is
// appended as one JSON line to analytics.jsonl in the data dir, at the moment it is tracked:
//   {"user":"<id or
//   null>","event":"ad_click","properties":{"a":"1"},"channel":"...","version":"..."}
// The properties are written exactly as given (a JSON object text). Main thread.
#include <filesystem>
#include <string>

#include "platform/store/LoginSdk.h"

namespace store {

class Analytics {
  public:
    // Sets the service up to write into `dir`; a disabled configuration writes nothing.
    static void Init(const AnalyticsConfig& config, const std::filesystem::path& dir);
    static void Shutdown();
    static bool enabled();
    // The user every later event is written with.
    static void SetUser(const std::string& userId);
    static std::string user();
    // Appends the event; false (with a warning) when it is not written: the service is not set
    // up or disabled, the properties are not a JSON object, or the file cannot be written.
    static bool TrackEvent(const std::string& name, const std::string& properties);

    static std::filesystem::path FilePath(const std::filesystem::path& dir) {
        return dir / "analytics.jsonl";
    }
};

}  // namespace store
