// Runs the built thornvale-tool as a program and captures what it printed and its exit status.
#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace tvtest {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path ToolPath() {
    return BinaryDir() / "app" / "thornvale-tool";
}

// `envPrefix 'tool' command args`, run through the shell; stdout and stderr are kept apart.
inline ToolRun RunTool(const std::string& command, const std::string& args,
                       const std::string& envPrefix = "") {
    ToolRun r;
    TempDir dir;
    const std::filesystem::path errFile = dir.path() / "stderr";
    const std::string cmd = envPrefix + " '" + ToolPath().string() + "' " + command + " " + args +
                            " 2>'" + errFile.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (std::filesystem::exists(errFile)) r.err = ReadFile(errFile);
    return r;
}

}  // namespace tvtest
