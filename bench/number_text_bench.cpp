// Number texts against std::to_chars: 1e6 values formatted with "0.##" and in the general
// form, each as a ratio to the shortest std::to_chars of the same values in the same run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/runtime/number_text.h"

namespace {

// The same count also heads the printed summary.
constexpr std::size_t value_count = 1'000'000;

// Half of them machine-file-like (thousandths of a millimetre), half arbitrary doubles.
const std::vector<double>& values() {
    // Built once at the first call and then shared, so all three benchmarks format exactly the
    // same values in the same order.
    static const std::vector<double> v = [] {
        std::vector<double> out;
        out.reserve(value_count);
        // A fixed seed makes the sequence identical in every run.
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        for (std::size_t i = 0; i < value_count; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
            // This scales [0, 1) to [-10000, 10000).
            const double x = (unit - 0.5) * 20000.0;
            // At even indexes, the cast to int64 truncates toward zero to whole thousandths:
            // 1234.56789 becomes 1234567 and then 1234.567. Odd indexes keep the full double.
            out.push_back(i % 2 == 0 ? static_cast<double>(static_cast<std::int64_t>(x * 1000)) / 1000 : x);
        }
        return out;
    }();
    return v;
}

void to_chars_shortest(benchmark::State& state) {
    // 64 characters is more than any shortest double text needs, so to_chars never fails here.
    char buf[64];
    for (auto _ : state) {
        std::size_t total = 0;
        for (double x : values()) {
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            // The lengths are summed and passed to DoNotOptimize so the conversions cannot be
            // dropped.
            total += static_cast<std::size_t>(r.ptr - buf);
        }
        benchmark::DoNotOptimize(total);
    }
}

void format_float_0_hashes(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t total = 0;
        // Each call builds a std::string, so its allocation is part of the measured cost, unlike
        // the fixed buffer of to_chars.
        for (double x : values()) total += rt::format_float("0.##", x).size();
        benchmark::DoNotOptimize(total);
    }
}

void float_to_str_general(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t total = 0;
        for (double x : values()) total += rt::float_to_str(x).size();
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(to_chars_shortest)->Unit(benchmark::kMillisecond);
BENCHMARK(format_float_0_hashes)->Unit(benchmark::kMillisecond);
BENCHMARK(float_to_str_general)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        std::string text = "\nratio to std::to_chars (" + rt::int_to_str(value_count) + " values):\n";
        // These names must match the registered benchmark names, because the reporter looks the
        // times up by name.
        for (const char* name : {"format_float_0_hashes", "float_to_str_general"})
            text += rt::format("  %-24s %s\n", {name, r.ratio_text(name, "to_chars_shortest")});
        std::fputs(text.c_str(), stdout);
    });
}
