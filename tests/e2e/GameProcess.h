// Runs the built game as a program of its own: arguments, environment on top of this one's,
// stdout and stderr into files, a wait with a deadline, a SIGKILL.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

// Spawns the game binary with posix_spawn, then polls it with waitpid until it ends, is killed or
// a deadline passes. Start must come first, as it sets the pid that waiting and killing use. Wait
// and Kill both record the reaped status, which the exit queries then decode. Output travels
// through two files in the output directory, which must exist before Start because opening them
// creates no directories.
extern char** environ;

namespace e2e {

inline std::filesystem::path GamePath() {
    return tvtest::BinaryDir() / "app" / "thornvale";
}

class GameProcess {
  public:
    GameProcess(std::vector<std::string> args, std::map<std::string, std::string> env,
                std::filesystem::path outDir)
        : args_(std::move(args)), env_(std::move(env)), dir_(std::move(outDir)) {}
    // A child still running when a test returns early is killed and reaped here, so it neither
    // outlives the test nor stays a zombie.
    ~GameProcess() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    // A copy would hold the same pid and kill or reap the child a second time.
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Start() {
        std::vector<std::string> argv{GamePath().string()};
        argv.insert(argv.end(), args_.begin(), args_.end());
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string kv = *e;
            const size_t eq = kv.find('=');
            // Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c".
            if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        for (const auto& [k, v] : env_) env[k] = v;
        std::vector<std::string> envs;
        for (const auto& [k, v] : env) envs.push_back(k + "=" + v);
        // These pointers refer into argv and envs, so both vectors must be complete by now and
        // stay unchanged until the spawn.
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envs) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, outPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&fa, 2, errPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const int rc = posix_spawn(&pid_, a[0], &fa, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&fa);
        started_ = std::chrono::steady_clock::now();
        return rc == 0;
    }
    // Waits for the end, at most `seconds`; false when it is still running.
    bool Wait(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done_) {
            int st = 0;
            // WNOHANG returns 0 while the child runs, which lets the loop test the deadline.
            // Polling before that test means even Wait(0) notices a child that has already ended.
            const pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                done_ = true;
                status_ = st;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void Kill() {
        // Once reaped, the pid may belong to another process, so it gets no signal and the
        // recorded status stays.
        if (done_ || pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        done_ = true;
        // A child that ended just before the signal keeps its own exit status here, so killed()
        // can be false after Kill().
        status_ = st;
    }
    bool exited() const { return done_ && WIFEXITED(status_); }
    // Gives -1 both while the child runs and when a signal ended it.
    int exitCode() const { return exited() ? WEXITSTATUS(status_) : -1; }
    bool killed() const { return done_ && WIFSIGNALED(status_); }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    std::string out() const { return Read(outPath()); }
    std::string err() const { return Read(errPath()); }

  private:
    std::filesystem::path outPath() const { return dir_ / "stdout.txt"; }
    std::filesystem::path errPath() const { return dir_ / "stderr.txt"; }
    static std::string Read(const std::filesystem::path& p) {
        return std::filesystem::exists(p) ? tvtest::ReadFile(p) : "";
    }

    std::vector<std::string> args_;
    std::map<std::string, std::string> env_;
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace e2e
