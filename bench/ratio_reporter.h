#pragma once
// Benchmark programs print their figures as ratios to a baseline measured in the same run.
// This console reporter also keeps each benchmark's time per iteration for that summary: the
// median of its repetitions (--benchmark_repetitions), so one lucky or unlucky repetition
// neither hides nor invents growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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
            times.short_name = run.run_name.function_name;
            if (!run.run_name.args.empty()) times.short_name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration) {
                times.repetitions.push_back(run.GetAdjustedRealTime());
                for (const auto& [counter, value] : run.counters) times.counters[counter].repetitions.push_back(value);
            } else if (run.aggregate_name == "median") {
                times.median = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters) times.counters[counter].median = value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median time per iteration in the benchmark's unit; 0 when the benchmark did not run. The
    // name is the full one ("name/arg/repeats:7"), that with "_median" as the console shows
    // it, or just "name/arg" when only one run has it: the suffixes that repetitions, minimum
    // times and iteration counts add to the name do not have to be spelt.
    double seconds(const std::string& name) const {
        const Times* times = find(name);
        return times ? times->value() : 0;
    }

    // Median of a user counter of the benchmark over its repetitions; 0 when it did not run.
    double counter(const std::string& name, const std::string& counter) const {
        const Times* times = find(name);
        if (!times) return 0;
        const auto it = times->counters.find(counter);
        return it == times->counters.end() ? 0 : it->second.value();
    }

    // seconds(name) / seconds(baseline), 0 when either did not run.
    double ratio(const std::string& name, const std::string& baseline) const {
        const double base = seconds(baseline);
        return base > 0 ? seconds(name) / base : 0;
    }

    // The ratio with `decimals` digits, or "n/a" when either did not run: a summary never shows
    // a figure it did not measure.
    std::string ratio_text(const std::string& name, const std::string& baseline, int decimals = 2) const {
        if (seconds(name) <= 0 || seconds(baseline) <= 0) return "n/a";
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, ratio(name, baseline));
        return text;
    }

    // The ratio and its verdict against the most it may be: "0.62  (target <= 0.5: missed)".
    std::string ratio_with_target(const std::string& name, const std::string& baseline, double target,
                                  int decimals = 2) const;

private:
    struct Values {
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
    struct Times : Values {
        std::string short_name;  // function and arguments
        std::map<std::string, Values> counters;
    };

    const Times* find(const std::string& name) const {
        if (auto it = times_.find(name); it != times_.end()) return &it->second;
        const std::string suffix = "_median";
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return find(name.substr(0, name.size() - suffix.size()));
        const Times* only = nullptr;
        for (const auto& [full, times] : times_) {
            if (times.short_name != name) continue;
            if (only) return nullptr;  // ambiguous: the caller must spell the full name
            only = &times;
        }
        return only;
    }

    std::map<std::string, Times> times_;
};

// The median of the values, 0 for none.
inline double median_of(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure and its verdict against the most it may be: "0.62  (target <= 0.5: missed)"; "n/a"
// for a figure not measured (0).
inline std::string figure_with_target(double figure, double target, int decimals = 2) {
    char text[96];
    if (figure <= 0)
        std::snprintf(text, sizeof text, "n/a  (target <= %g: not measured)", target);
    else
        std::snprintf(text, sizeof text, "%.*f  (target <= %g: %s)", decimals, figure, target,
                      figure <= target ? "met" : "missed");
    return text;
}

inline std::string RatioReporter::ratio_with_target(const std::string& name, const std::string& baseline,
                                                    double target, int decimals) const {
    return figure_with_target(ratio(name, baseline), target, decimals);
}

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
