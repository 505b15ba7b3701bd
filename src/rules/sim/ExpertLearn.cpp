/*
 * Hill climbing over a table of per-card corrections, scored by playing simulated levels. Learn
 * lists the cards that offers can hold, nudges one value at a time and keeps a nudge that Score
 * rates clearly higher. Score works by swapping the process-wide table, so two calls at the same
 * time would play with each other's values.
 */
#include "rules/sim/ExpertLearn.h"

#include <cstdio>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"

double ExpertLearn::Score(const SimOptions& opt, const std::shared_ptr<const ExpertValues>& v) {
    // The table in use is held here, so that it can be put back once the levels are played.
    auto keep = ExpertValues::Current();
    ExpertValues::Use(v);
    SimOptions o = opt;
    o.policy = "expert";
    double sum = 0;
    for (int l : o.levels) sum += Simulator::RunLevel(o, l).passRate();
    ExpertValues::Use(keep);
    return o.levels.empty() ? 0.0 : sum / o.levels.size();
}

ExpertValues ExpertLearn::Learn(const LearnOptions& o, ExpertValues start) {
    if (o.perLevel) {
        ExpertValues all = start;
        for (int l : o.sim.levels) {
            LearnOptions one = o;
            // Without this the inner Learn would split by level again and not end.
            one.perLevel = false;
            one.sim.levels = {l};
            if (o.progress) o.progress("level " + std::to_string(l));
            ExpertValues from = start.For(l);
            // A start table that still held level tables could hide the nudged values from the
            // player.
            from.levels.clear();
            all.SetLevel(l, Learn(one, std::move(from)));
        }
        return all;
    }
    Simulator::LevelCount();  // tables loaded
    const auto& cfg = CfgMgr::Ins();
    // The cards the offers can hold: food as +id, items as −id.
    std::vector<int> keys;
    for (const auto& [id, g] : cfg.randomGroups) {
        if (id != TheUtils::ALL_FOOD_RND_ID && id != TheUtils::ALL_ITEM_RND_ID) continue;
        for (const RandomCell& c : g)
            keys.push_back(id == TheUtils::ALL_ITEM_RND_ID ? -c.randomRes : c.randomRes);
    }
    auto get = [](const ExpertValues& v, int k) { return k > 0 ? v.Food(k) : v.Item(-k); };
    auto set = [](ExpertValues& v, int k, double x) {
        if (k > 0)
            v.SetFood(k, x);
        else
            v.SetItem(-k, x);
    };
    ExpertValues best = std::move(start);
    double bestScore = Score(o.sim, std::make_shared<const ExpertValues>(best));
    auto say = [&](const std::string& s) {
        if (o.progress) o.progress(s);
    };
    char line[160];
    std::snprintf(line, sizeof line, "start: mean pass rate %.2f%%", 100 * bestScore);
    say(line);
    for (double step : o.steps) {
        for (int k : keys) {
            // A kept rise skips the fall, so from 0 with steps 2, 1 and 0.5 a card listed once
            // ends within 3.5 of its start.
            for (double dir : {+1.0, -1.0}) {
                ExpertValues t = best;
                set(t, k, get(best, k) + dir * step);
                const double s = Score(o.sim, std::make_shared<const ExpertValues>(t));
                // With keepAbove at 0.001, a best of 50.00% gives way only to more than 50.10%.
                if (s > bestScore + o.keepAbove) {
                    std::snprintf(line, sizeof line, "step %.2f %s %+.2f -> %.2f: %.2f%%", step,
                                  Simulator::CardName(k).c_str(), dir * step, get(t, k), 100 * s);
                    say(line);
                    best = std::move(t);
                    bestScore = s;
                    break;
                }
            }
        }
    }
    std::snprintf(line, sizeof line, "end: mean pass rate %.2f%%", 100 * bestScore);
    say(line);
    return best;
}
