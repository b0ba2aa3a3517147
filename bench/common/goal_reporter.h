// What the benchmarks' goal checks share: a console reporter that keeps each benchmark's least
// wall and processor time per iteration over its repetitions, and each counter's least value (on a
// shared machine the least is the run least disturbed), and the line that says whether a goal
// was met. Benchmarks are keyed by their bare name ("BM_LoadLevelTr4", arguments cut off),
// counters by the name and the counter ("BM_LoadPeakMemoryTr4.ratio"); times are in seconds.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchgoals {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find('/'));
            keepLeast(wall, name, run.real_accumulated_time / double(run.iterations));
            keepLeast(cpu, name, run.cpu_accumulated_time / double(run.iterations));
            for (const auto& [counter, value] : run.counters)
                keepLeast(counters, name + "." + counter, value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> wall, cpu, counters;

private:
    static void keepLeast(std::map<std::string, double>& table, const std::string& key,
                          double value) {
        const auto found = table.find(key);
        if (found == table.end() || value < found->second) table[key] = value;
    }
};

// "what   value (goal <= goal): met" or "... MISSED"; true when met.
inline bool checkGoal(const std::string& what, double value, double goal) {
    const bool met = value <= goal;
    std::printf("%-66s %7.3f (goal <= %.2f): %s\n", what.c_str(), value, goal,
                met ? "met" : "MISSED");
    return met;
}

// An informative line in the same columns, with no goal.
inline void showFigure(const std::string& what, double value) {
    std::printf("%-66s %7.3f\n", what.c_str(), value);
}

}  // namespace benchgoals
