// The program XML of a program of 2,000 works (drillings, helper points, lines, arcs and Bezier
// curves in groups of 20, every value a formula over the plate): writing it from the model and
// reading it into a new program, each as a ratio to pugixml parsing and printing the same
// document alone in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <pugixml.hpp>

#include "bench/bench_program.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/parameters.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/xml_parse.h"
#include "platform/runtime/number_text.h"

namespace {

constexpr int kWorks = 2000;

struct Fixture {
    ComPtr<IProgramCNC> program = make_bench_program(kWorks);
    std::string text = cnc_to_xml_text(program);
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void pugixml_parse_and_print(benchmark::State& state) {
    const std::string& text = fixture().text;
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size(), xml_parse_options);
        // Printed the way the program writer prints: one TAB per level, into one string.
        benchmark::DoNotOptimize(cnc_document_text(doc).data());
    }
    state.counters["bytes"] = double(text.size());
}

void write_program_xml(benchmark::State& state) {
    const auto& program = fixture().program;
    for (auto _ : state) benchmark::DoNotOptimize(cnc_to_xml_text(program).data());
}

void read_program_xml(benchmark::State& state) { read_program_xml_of(state, fixture().text); }

BENCHMARK(pugixml_parse_and_print)->Unit(benchmark::kMillisecond);
BENCHMARK(write_program_xml)->Unit(benchmark::kMillisecond);
BENCHMARK(read_program_xml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        std::string text = "\nratio to pugixml parsing and printing the same document (" +
                           rt::int_to_str(static_cast<int64_t>(fixture().text.size() >> 10)) + " KB, " +
                           rt::int_to_str(kWorks) + " works):\n";
        for (const char* name : {"write_program_xml", "read_program_xml"})
            text += std::string("  ") + name + " " + rt::format_float("0.0", r.ratio(name, "pugixml_parse_and_print")) +
                    "\n";
        std::fputs(text.c_str(), stdout);
    });
}
