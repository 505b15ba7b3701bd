// thornvale-tool: the developer tool (table check, network time query, simulator, save dump).
#include <cstdio>
#include <exception>

#include "ToolCommand.h"

std::vector<ToolCommand>& ToolCommand::All() {
    static std::vector<ToolCommand> all;
    return all;
}

static int Usage() {
    std::fprintf(stderr, "usage: thornvale-tool <command> [args]\n");
    for (const auto& c : ToolCommand::All()) std::fprintf(stderr, "  %s\n", c.usage.c_str());
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string name = argv[1];
    for (const auto& c : ToolCommand::All()) {
        if (c.name != name) continue;
        try {
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thornvale-tool %s: %s\n", name.c_str(), e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "thornvale-tool: unknown command '%s'\n", name.c_str());
    return Usage();
}
