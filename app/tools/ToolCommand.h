#pragma once
// Subcommands of thornvale-tool register themselves: one file per command, each with a static
// ToolCommand::Registrar.
#include <functional>
#include <string>
#include <vector>

struct ToolCommand {
    using Run = std::function<int(const std::vector<std::string>& args)>;
    std::string name;
    std::string usage;
    Run run;

    static std::vector<ToolCommand>& All();
    struct Registrar {
        Registrar(std::string name, std::string usage, Run run) {
            All().push_back({std::move(name), std::move(usage), std::move(run)});
        }
    };
};
