#pragma once
// Benchmark programs print their figures as ratios to a baseline measured in the same run.
// This console reporter also keeps each benchmark's time per iteration for that summary: the
// median of its repetitions (--benchmark_repetitions), so one lucky or unlucky repetition
// neither hides nor invents growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Times& times = times_[run.run_name.str()];
            if (run.run_type == Run::RT_Iteration)
                times.repetitions.push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                times.median = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median time per iteration by full benchmark name ("name/arg"), in the benchmark's unit; 0
    // when the benchmark did not run.
    double seconds(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second.value();
    }

    // seconds(name) / seconds(baseline), 0 when either did not run.
    double ratio(const std::string& name, const std::string& baseline) const {
        const double base = seconds(baseline);
        return base > 0 ? seconds(name) / base : 0;
    }

private:
    struct Times {
        std::vector<double> repetitions;
        double median = 0;  // the library's own, when it computed one

        double value() const {
            if (median > 0 || repetitions.empty()) return median;
            std::vector<double> sorted = repetitions;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t n = sorted.size();
            return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        }
    };

    std::map<std::string, Times> times_;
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
