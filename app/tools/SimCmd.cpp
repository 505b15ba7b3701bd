// thornvale-tool sim: the headless balance simulator.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "ToolCommand.h"
#include "config/CfgCheck.h"
#include "config/CfgMgrParent.h"
#include "rules/sim/ExpertLearn.h"
#include "rules/sim/Simulator.h"

namespace {

std::string PolicyList() {
    std::string s;
    for (const auto& p : Simulator::PolicyNames()) s += (s.empty() ? "" : ", ") + p;
    return s;
}

int RunSim(const ToolArgs& args) {
    SimOptions opt;
    const std::string level = args.value("--level", "1");
    opt.runs = int(args.number("--runs", 1, 2'000'000'000, opt.runs));
    if (args.has("--seed")) {
        const std::string v = args.value("--seed");
        const auto r = std::from_chars(v.data(), v.data() + v.size(), opt.seed);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
            throw UsageError("--seed needs a whole number from 0 to 18446744073709551615, got '" +
                             v + "'");
    }
    opt.policy = args.value("--policy", opt.policy);
    opt.threads = int(args.number("--threads", 1, 256, opt.threads));
    opt.endless = args.has("--endless");
    opt.endlessCap = int(args.number("--endless-cap", 1, 2'000'000'000, opt.endlessCap));
    const bool json = args.has("--json");
    bool known = false;
    for (const auto& p : Simulator::PolicyNames()) known |= p == opt.policy;
    if (!known) throw UsageError("unknown policy '" + opt.policy + "' (" + PolicyList() + ")");
    if (args.has("--talents")) ReadTalentsFile(args.value("--talents"), opt);
    for (const char* flag : {"--force", "--ban"}) {
        for (const std::string& c : args.values(flag)) {
            int key = 0;
            try {
                key = Simulator::CardKey(c);
            } catch (const std::runtime_error& e) {
                throw UsageError(std::string(flag) + ": " + e.what());
            }
            (flag == std::string("--force") ? opt.force : opt.ban).push_back(key);
        }
    }

    // Tables that break a design rule are played, with a warning for each; tables that break
    // an integrity rule cannot be played as the rules say, and the load refuses them.
    const CfgCheckResult check = CfgCheck::CheckAssets(CfgMgrParent::assetsRoot());
    int broken = 0;
    for (const CfgProblem& p : check.problems) {
        broken += p.integrity ? 1 : 0;
        std::fprintf(stderr, "thornvale-tool sim: %s%s\n",
                     p.integrity ? "" : "warning: ", p.ToString().c_str());
    }
    if (broken > 0) {
        std::fprintf(stderr, "thornvale-tool sim: the design tables cannot be played\n");
        return 1;
    }

    const int count = Simulator::LevelCount();
    if (level == "all") {
        for (int l = 1; l <= count; ++l) opt.levels.push_back(l);
    } else {
        const int l = int(ParseWholeNumber("--level", level, 1, count));
        opt.levels.push_back(l);
        std::string why;
        if (opt.endless && !Simulator::EndlessAllowed(l, &why))
            throw UsageError("--endless refused: " + why);
    }

    if (args.has("--values")) {
        const std::string valuesFile = args.value("--values");
        std::ifstream in(valuesFile);
        if (!in) throw std::runtime_error("cannot read values file " + valuesFile);
        nlohmann::json j;
        try {
            in >> j;
        } catch (const std::exception& e) {
            throw std::runtime_error("values file " + valuesFile + " is not JSON: " + e.what());
        }
        ExpertValues::Use(std::make_shared<const ExpertValues>(ExpertValues::FromJson(j)));
    }
    if (args.has("--learn")) {
        const std::string learnOut = args.value("--learn");
        LearnOptions lo;
        lo.sim = opt;
        lo.perLevel = args.has("--learn-per-level");
        lo.progress = [](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); };
        const ExpertValues v = ExpertLearn::Learn(lo, *ExpertValues::Current());
        std::ofstream out(learnOut);
        if (!out) throw std::runtime_error("cannot write " + learnOut);
        out << v.ToJson().dump(2) << "\n";
        if (!out) throw std::runtime_error("cannot write " + learnOut);
        return 0;
    }

    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    if (!json)
        std::printf("policy %s, %d runs per level, seed %llu, %d thread(s)%s\n", opt.policy.c_str(),
                    opt.runs, static_cast<unsigned long long>(opt.seed), opt.threads,
                    opt.endless ? ", endless" : "");
    for (int l : opt.levels) {
        const LevelStats s = Simulator::RunLevel(opt, l);
        if (json)
            all.push_back(Simulator::Json(s));
        else
            std::fputs(Simulator::Text(s).c_str(), stdout);
        std::fflush(stdout);
    }
    if (json) {
        nlohmann::ordered_json out;
        out["policy"] = opt.policy;
        out["runs"] = opt.runs;
        out["seed"] = opt.seed;
        out["threads"] = opt.threads;
        out["endless"] = opt.endless;
        if (level == "all")
            out["levels"] = all;
        else
            out["level"] = all.at(0);
        std::cout << out.dump(2) << "\n";
    }
    return 0;
}

// A new flag: one line in this table, read in RunSim with args.value / args.values (repeated) /
// args.number / args.has; a bad value is a UsageError.
ToolCommand::Registrar reg({
    .name = "sim",
    .summary = "the headless balance simulator: whole level runs on the real rules",
    .flags =
        {
            {"--level", "N|all", "the level to play, or every level in turn (default 1)"},
            {"--runs", "R", "runs per level (default 100)"},
            {"--seed", "S", "the seed every run's own seed comes from (default 1)"},
            {"--policy", "NAME",
             "who makes the choices: random, greedy or expert (default greedy)"},
            {"--threads", "T", "runs played at once, 1 to 256 (default 1)"},
            {"--talents", "FILE", "talent levels: {\"food\": {\"<id>\": level}, \"item\": {...}}"},
            {"--force", "CARD",
             "take this card whenever it is offered (id, item:id or name; repeatable)"},
            {"--ban", "CARD", "never take this card (id, item:id or name; repeatable)"},
            {"--endless", "", "play on in endless mode after a pass, where the level has it"},
            {"--endless-cap", "W", "an endless run still fed at week W stops there (default 200)"},
            {"--json", "", "print the figures as JSON instead of text"},
            {"--values", "FILE", "the expert player's corrections (default: the shipped ones)"},
            {"--learn", "OUT", "measure the expert player's corrections and write them to OUT"},
            {"--learn-per-level", "", "with --learn: measure a table of its own for each level"},
        },
    .operands = "",
    .minOperands = 0,
    .maxOperands = 0,
    .details = "The figures do not depend on --threads. See docs/balance.md.",
    .run = RunSim,
});

}  // namespace
