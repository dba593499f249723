#pragma once
// Benchmark programs print their figures as ratios to a baseline measured in the same run.
// This console reporter also keeps each benchmark's time per iteration for that summary.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            // Repeated benchmarks are known by their aggregates ("name_median").
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration by full benchmark name ("name/arg"), in the benchmark's unit; 0 when
    // the benchmark did not run.
    double seconds(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0 : it->second;
    }

    // seconds(name) / seconds(baseline), 0 when either did not run.
    double ratio(const std::string& name, const std::string& baseline) const {
        const double base = seconds(baseline);
        return base > 0 ? seconds(name) / base : 0;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs the benchmarks the command line selects, then prints `summary` of the reporter.
inline int run_benchmarks_with_summary(int argc, char** argv,
                                       const std::function<void(const RatioReporter&)>& summary) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}
