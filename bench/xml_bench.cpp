// The program XML of a program of 2,000 works (drillings, helper points, lines, arcs and Bezier
// curves in groups of 20, every value a formula over the plate): writing it from the model and
// reading it into a new program, as ratios to pugixml alone on the same document in the same
// run: the read to a parse of the text (as the reader parses it), the write to a print of the
// parsed document. The repetitions of the four alternate, so that a change of the machine's load
// falls on both sides of each ratio alike.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/bench_program.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/parameters.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/xml_parse.h"
#include "platform/runtime/number_text.h"

namespace {

constexpr int kWorks = 2000;

struct Fixture {
    ComPtr<IProgramCNC> program = make_bench_program(kWorks);
    std::string text = cnc_to_xml_text(program);
    pugi::xml_document doc;
    Fixture() { parse_xml(doc, text); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void pugixml_parse(benchmark::State& state) {
    const std::string& text = fixture().text;
    for (auto _ : state) {
        pugi::xml_document doc;
        parse_xml(doc, text);
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.counters["bytes"] = double(text.size());
}

// Collects pugixml's output in pieces and joins them once: growing one large string step by
// step costs more than the printing.
class TextCollector : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        static constexpr size_t piece_size = 64 * 1024;
        if (_pieces.empty() || _pieces.back().capacity() - _pieces.back().size() < size) {
            _pieces.emplace_back();
            _pieces.back().reserve(std::max(size, piece_size));
        }
        _pieces.back().append(static_cast<const char*>(data), size);
        _size += size;
    }

    std::string text() const {
        std::string all;
        all.reserve(_size);
        for (const std::string& piece : _pieces) all += piece;
        return all;
    }

private:
    std::vector<std::string> _pieces;
    size_t _size = 0;
};

// Printed as the program XML is printed: one TAB per level, UTF-8, into one string.
void pugixml_print(benchmark::State& state) {
    const pugi::xml_document& doc = fixture().doc;
    for (auto _ : state) {
        TextCollector text;
        doc.save(text, "\t", pugi::format_indent, pugi::encoding_utf8);
        benchmark::DoNotOptimize(text.text().data());
    }
}

void write_program_xml(benchmark::State& state) {
    const auto& program = fixture().program;
    for (auto _ : state) benchmark::DoNotOptimize(cnc_to_xml_text(program).data());
}

void read_program_xml(benchmark::State& state) { read_program_xml_of(state, fixture().text); }

BENCHMARK(pugixml_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(pugixml_print)->Unit(benchmark::kMillisecond);
BENCHMARK(write_program_xml)->Unit(benchmark::kMillisecond);
BENCHMARK(read_program_xml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Documents of 2 MB come from fresh pages that the allocator hands back after each use, so
    // whichever benchmark runs first would pay page faults the others do not: keep the memory.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::vector<char*> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleaved);  // a later flag of the command line still wins
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return run_benchmarks_with_summary(count, args.data(), [](const RatioReporter& r) {
        std::string text = "\nratio to pugixml alone on the same document (" +
                           rt::int_to_str(static_cast<int64_t>(fixture().text.size() >> 10)) + " KB, " +
                           rt::int_to_str(kWorks) + " works):\n";
        text += "  write_program_xml / pugixml_print " + r.ratio_text("write_program_xml", "pugixml_print") + "\n";
        text += "  read_program_xml / pugixml_parse  " + r.ratio_text("read_program_xml", "pugixml_parse") + "\n";
        std::fputs(text.c_str(), stdout);
    });
}
