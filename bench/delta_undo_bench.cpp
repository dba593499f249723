// Binary deltas and the snapshot undo buffer on XML-like documents of 100 KB and 5 MB that
// change by small edits, each as a ratio to a plain memcpy of the document in the same run.
// A snapshot is measured on a full buffer of 50 (the oldest is dropped, the previous snapshot
// becomes a delta); an undo step is one undo or redo inside such a buffer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/binary_delta.h"
#include "base/undo_buffer.h"
#include "platform/runtime/number_text.h"
#include "bench/ratio_reporter.h"

namespace {

constexpr int kCapacity = 50;
const std::vector<int64_t> kSizes = {100 << 10, 5 << 20};

struct Random {
    uint64_t state = 0x9E3779B97F4A7C15u;
    uint32_t next(uint32_t below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return uint32_t((state >> 33) % below);
    }
};

std::string element(Random& rnd) {
    std::string s = "\t\t<drill name=\"D";
    for (auto [value, next] : {std::pair{rnd.next(100000), "\" x=\""}, {rnd.next(2800), "\" y=\""},
                               {rnd.next(2070), "\" depth=\""}, {rnd.next(40), "\" diameter=\"8\" tool=\"T"},
                               {rnd.next(20), "\"/>\n"}}) {
        s += std::to_string(value);
        s += next;
    }
    return s;
}

std::string make_document(int64_t size, Random& rnd) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<program>\n\t<plate x=\"2800\" y=\"2070\"/>\n";
    while (int64_t(doc.size()) < size) doc += element(rnd);
    return doc + "</program>\n";
}

// One edit of the kind an editor makes: a value changed, an element added or deleted.
void edit(std::string& doc, Random& rnd) {
    size_t at = doc.find('\n', rnd.next(uint32_t(doc.size() - 600)) + 60) + 1;
    size_t end = doc.find('\n', at) + 1;
    switch (rnd.next(3)) {
    case 0: doc[doc.find("x=\"", at) + 3] = char('0' + rnd.next(10)); break;
    case 1: doc.insert(at, element(rnd)); break;
    default: doc.erase(at, end - at);
    }
}

class Document : public CInterfacedObject, public virtual IUndoDataSource {
public:
    std::string text;

    // In pieces, as a document writer would.
    void save(TStream& stream) override {
        for (size_t at = 0; at < text.size(); at += 4096)
            stream.write(text.data() + at, int64_t(std::min<size_t>(4096, text.size() - at)));
    }
    void restore(TStream& stream) override {
        text.resize(size_t(stream.size()));
        stream.read(text.data(), int64_t(text.size()));
    }
};

void memcpy_document(benchmark::State& state) {
    Random rnd;
    std::string doc = make_document(state.range(0), rnd);
    std::string copy(doc.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), doc.data(), doc.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// Two neighbouring versions of a document.
struct Versions {
    TBytes older, newer;
    explicit Versions(int64_t size) {
        Random rnd;
        std::string doc = make_document(size, rnd);
        older.assign(doc.begin(), doc.end());
        edit(doc, rnd);
        newer.assign(doc.begin(), doc.end());
    }
};

// A document with a full undo buffer of its last versions.
struct EditedDocument {
    Random rnd;
    ComPtr<Document> doc = make_object<Document>();
    ComPtr<IUndoBuffer> buffer = CreateMemoryUndoBuffer(doc.get(), kCapacity, true);
    explicit EditedDocument(int64_t size) {
        doc->text = make_document(size, rnd);
        for (int i = 0; i < kCapacity; ++i) {
            edit(doc->text, rnd);
            buffer->snapshot(true);
        }
    }
};

void compute_delta(benchmark::State& state) {
    Versions v(state.range(0));
    size_t delta_size = 0;
    for (auto _ : state) delta_size = ComputeDelta(v.newer, v.older).size();
    state.counters["delta_bytes"] = double(delta_size);
}

void apply_delta(benchmark::State& state) {
    Versions v(state.range(0));
    TBytes delta = ComputeDelta(v.newer, v.older);
    for (auto _ : state) benchmark::DoNotOptimize(ApplyDelta(v.newer, delta).data());
}

void undo_snapshot(benchmark::State& state) {
    EditedDocument d(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        edit(d.doc->text, d.rnd);
        state.ResumeTiming();
        d.buffer->snapshot(true);
    }
}

// Undo down to the oldest snapshot, then redo up to the newest, and again.
void undo_step(benchmark::State& state) {
    EditedDocument d(state.range(0));
    bool back = true;
    for (auto _ : state) {
        if (back ? !d.buffer->undo() : !d.buffer->redo()) {
            back = !back;
            back ? d.buffer->undo() : d.buffer->redo();
        }
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t size : kSizes) b->Arg(size);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(memcpy_document)->Apply(sizes);
BENCHMARK(compute_delta)->Apply(sizes);
BENCHMARK(apply_delta)->Apply(sizes);
BENCHMARK(undo_snapshot)->Apply(sizes);
BENCHMARK(undo_step)->Apply(sizes);

// Each size's figures as ratios to a memcpy of the document of that size.
void print_ratios(const RatioReporter& reporter) {
    std::string text = "\nratio to memcpy of the document:\n";
    for (int64_t size : kSizes) {
        const std::string arg = "/" + rt::int_to_str(size);
        if (reporter.seconds("memcpy_document" + arg) <= 0) continue;
        text += "  " + rt::int_to_str(size >> 10) + " KB:";
        for (const char* name : {"compute_delta", "apply_delta", "undo_snapshot", "undo_step"}) {
            if (reporter.seconds(name + arg) > 0)
                text += std::string("  ") + name + " " +
                        rt::format_float("0.0", reporter.ratio(name + arg, "memcpy_document" + arg));
        }
        text += "\n";
    }
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) { return run_benchmarks_with_summary(argc, argv, print_ratios); }
