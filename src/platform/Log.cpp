/*
 * Hands each log line to a sink kept per thread, so replacing it on one thread leaves the others
 * as they were. The minimum level is shared by the threads but checked in the default sink alone,
 * so a replacement gets lines of every level. A capture swaps itself in as the sink and puts the
 * previous one back when destroyed.
 */
#include "platform/Log.h"

#include <cstdio>

namespace tv {
namespace {

LogLevel g_minLevel = LogLevel::Info;

void DefaultSink(LogLevel level, std::string_view msg) {
    if (level < g_minLevel) return;
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(msg.size()),
                 msg.data());
}

Log::Sink& ThreadSink() {
    thread_local Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view msg) {
    auto& sink = ThreadSink();
    if (sink) sink(level, msg);
}

Log::Sink Log::SetSink(Sink sink) {
    auto& current = ThreadSink();
    Sink previous = std::move(current);
    current = std::move(sink);
    return previous;
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = level;
}

void Log::ResetDefaultSink() {
    ThreadSink() = DefaultSink;
}

LogCapture::LogCapture(bool alsoForward) : forward_(alsoForward) {
    // The sink holds `this`, so captures must end on their own thread, in reverse order of
    // creation.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view msg) {
        lines_.push_back({level, std::string(msg)});
        if (forward_ && previous_) previous_(level, msg);
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::containsAt(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

// Counts whole-line matches: "a" does not match the line "ab".
size_t LogCapture::count(std::string_view text) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

}  // namespace tv
