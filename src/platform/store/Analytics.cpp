#include "platform/store/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace store {

namespace {

struct State {
    AnalyticsConfig config;
    fs::path file;
    std::optional<std::string> user;
    int fd = -1;
    ~State() {
        if (fd >= 0) ::close(fd);
    }
};

std::unique_ptr<State>& Current() {
    thread_local std::unique_ptr<State> s;
    return s;
}

}  // namespace

void Analytics::Init(const AnalyticsConfig& config, const fs::path& dir) {
    auto s = std::make_unique<State>();
    s->config = config;
    s->file = FilePath(dir);
    Current() = std::move(s);
}

void Analytics::Shutdown() {
    Current().reset();
}

bool Analytics::enabled() {
    return Current() && Current()->config.enabled;
}

void Analytics::SetUser(const std::string& userId) {
    if (Current()) Current()->user = userId;
}

std::string Analytics::user() {
    return Current() && Current()->user ? *Current()->user : std::string();
}

bool Analytics::TrackEvent(const std::string& name, const std::string& properties) {
    State* s = Current().get();
    if (!s || !s->config.enabled) {
        tv::Log::Warning("analytics: not set up or disabled; event " + name + " dropped");
        return false;
    }
    if (!nlohmann::json::accept(properties) || !nlohmann::json::parse(properties).is_object()) {
        tv::Log::Warning("analytics: the properties of " + name + " are not a JSON object");
        return false;
    }
    std::string line = "{\"user\":";
    line += s->user ? nlohmann::json(*s->user).dump() : "null";
    line += ",\"event\":" + nlohmann::json(name).dump();
    line += ",\"properties\":" + properties;
    line += ",\"channel\":" + nlohmann::json(s->config.channel).dump();
    line += ",\"version\":" + nlohmann::json(s->config.gameVersion).dump();
    if (!s->config.properties.empty())
        line += ",\"extra\":" + nlohmann::json(s->config.properties).dump();
    line += "}\n";
    if (s->fd < 0) {
        std::error_code ec;
        fs::create_directories(s->file.parent_path(), ec);
        s->fd = ::open(s->file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (s->fd < 0) {
            tv::Log::Warning("analytics: cannot open " + s->file.string() + ": " +
                             std::strerror(errno));
            return false;
        }
    }
    // One write of the whole line: lines of two writers never interleave.
    const ssize_t n = ::write(s->fd, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        tv::Log::Warning("analytics: cannot write " + s->file.string());
        return false;
    }
    return true;
}

}  // namespace store
