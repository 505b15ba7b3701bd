#pragma once
// Measures the expert player's corrections: a search over the table, one card at a time, that
// keeps a change when it raises the mean pass rate of the levels played on the same seeds.
#include <functional>
#include <string>

#include "rules/sim/ExpertPolicy.h"
#include "rules/sim/Simulator.h"

struct LearnOptions {
    SimOptions sim;                        // levels, runs, seed, threads, talents
    std::vector<double> steps{2, 1, 0.5};  // tried up and down, in this order
    double keepAbove = 0.001;              // the least rise in the mean pass rate that counts
    bool perLevel = false;                 // a table for each level, each measured on its own
    std::function<void(const std::string&)> progress;
};

class ExpertLearn {
  public:
    // The mean pass rate over the levels with the table in use.
    static double Score(const SimOptions& opt, const std::shared_ptr<const ExpertValues>& v);
    // Starts from `start` and returns the best table found.
    static ExpertValues Learn(const LearnOptions& o, ExpertValues start);
};
