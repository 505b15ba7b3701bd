#pragma once
// One logger for the whole program. Lines go to a per-thread sink (stderr by default); tests
// capture them to assert the fixed log texts, the simulator drops them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // Replaces this thread's sink; returns the previous one. An empty sink drops every line.
    static Sink SetSink(Sink sink);
    // Lines below this level are not written to the default stderr sink.
    static void SetMinLevel(LogLevel level);
    static void ResetDefaultSink();
};

// Collects this thread's log lines while alive, then restores the previous sink.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool alsoForward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool containsAt(LogLevel level, std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    bool forward_;
};

}  // namespace tv
