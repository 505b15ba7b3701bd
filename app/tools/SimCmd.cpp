// thornvale-tool sim: the headless balance simulator.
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

int ToInt(const std::string& flag, const std::string& v) {
    size_t used = 0;
    long long n = 0;
    try {
        n = std::stoll(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != v.size() || v.empty())
        throw std::runtime_error(flag + " needs a whole number, got '" + v + "'");
    if (n < 0 || n > 2'000'000'000) throw std::runtime_error(flag + " is out of range: " + v);
    return static_cast<int>(n);
}

int RunSim(const std::vector<std::string>& args) {
    SimOptions opt;
    std::string level = "1";
    bool json = false;
    std::string talents;
    std::string learnOut, valuesFile;
    bool learnPerLevel = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--level") {
            level = value();
        } else if (a == "--runs") {
            opt.runs = ToInt(a, value());
        } else if (a == "--seed") {
            const std::string& v = value();
            size_t used = 0;
            try {
                opt.seed = std::stoull(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != v.size() || v.empty() || v[0] == '-')
                throw std::runtime_error("--seed needs a whole number, got '" + v + "'");
        } else if (a == "--policy") {
            opt.policy = value();
        } else if (a == "--threads") {
            opt.threads = ToInt(a, value());
            if (opt.threads < 1 || opt.threads > 256)
                throw std::runtime_error("--threads must be 1 to 256");
        } else if (a == "--talents") {
            talents = value();
        } else if (a == "--endless") {
            opt.endless = true;
        } else if (a == "--endless-cap") {
            opt.endlessCap = ToInt(a, value());
        } else if (a == "--force") {
            opt.force.push_back(Simulator::CardKey(value()));
        } else if (a == "--ban") {
            opt.ban.push_back(Simulator::CardKey(value()));
        } else if (a == "--learn") {
            learnOut = value();
        } else if (a == "--learn-per-level") {
            learnPerLevel = true;
        } else if (a == "--values") {
            valuesFile = value();
        } else if (a == "--json") {
            json = true;
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    bool known = false;
    for (const auto& p : Simulator::PolicyNames()) known |= p == opt.policy;
    if (!known)
        throw std::runtime_error("unknown policy '" + opt.policy + "' (random, greedy, expert)");
    if (opt.runs < 1) throw std::runtime_error("--runs must be at least 1");
    if (!talents.empty()) ReadTalentsFile(talents, opt);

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
        const int l = ToInt("--level", level);
        if (l < 1 || l > count)
            throw std::runtime_error("--level must be 1 to " + std::to_string(count) + " or all");
        opt.levels.push_back(l);
        std::string why;
        if (opt.endless && !Simulator::EndlessAllowed(l, &why)) {
            std::fprintf(stderr, "thornvale-tool sim: --endless refused: %s\n", why.c_str());
            return 2;
        }
    }

    if (!valuesFile.empty()) {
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
    if (!learnOut.empty()) {
        LearnOptions lo;
        lo.sim = opt;
        lo.perLevel = learnPerLevel;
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

ToolCommand::Registrar reg(
    "sim",
    "sim --level N|all --runs R [--seed S] [--policy random|greedy|expert] [--threads T] "
    "[--talents FILE] [--force CARD] [--ban CARD] [--endless] [--json] [--values FILE] "
    "[--learn OUT [--learn-per-level]]",
    RunSim);

}  // namespace
