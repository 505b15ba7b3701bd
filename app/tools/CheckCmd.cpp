// thornvale-tool check [ASSETS]: loads the design tables as the game does and checks them.
#include <cstdio>
#include <filesystem>

#include "ToolCommand.h"
#include "config/CfgCheck.h"
#include "platform/Assets.h"

namespace {

// Runs the table check behind the `check` command and turns its result into output and an exit
// code. The registrar below adds RunCheck to the command table before main starts, and the tool
// calls it once the operands have been read.
int RunCheck(const ToolArgs& args) {
    const std::filesystem::path root =
        args.operands().empty() ? tv::AssetsRoot() : std::filesystem::path(args.operands()[0]);
    const CfgCheckResult r = CfgCheck::CheckAssets(root);
    if (r.ok()) {
        std::printf("%s\n", r.OkLine().c_str());
        return 0;
    }
    // The problems go to stdout, just as the ok line does, so the exit code is what tells a script
    // which of the two it got.
    for (const CfgProblem& p : r.problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("%zu problem(s) in %s\n", r.problems.size(), root.string().c_str());
    return 1;
}

ToolCommand::Registrar reg({
    .name = "check",
    .summary = "load the design tables as the game does and check every rule the data must keep",
    .flags = {},
    .operands = "[ASSETS]",
    .minOperands = 0,
    .maxOperands = 1,
    .details = "ASSETS is the assets folder; without it the one the game finds: THORNVALE_ASSETS,\n"
               "else assets/ beside the binary, else the source tree's assets/.\n"
               "Prints one \"ok:\" line and exits 0, or one line per problem and exits 1.",
    .run = RunCheck,
});

}  // namespace
