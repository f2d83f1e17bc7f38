// Archive reading costs, each next to its baseline from the same run:
//   opening a 64 MiB archive against a 1 MiB one (two reads either way);
//   Get of a compressed, scrambled movie against raw zlib uncompress of the
//   same stream; Unscramble of the stored bytes against that inflate;
//   the peak memory of one Get against fullSize + storedSize + 1 MiB.
// Ratios use the median CPU time (user and system) of 5 runs: on a shared
// machine wall time mostly measures the neighbours. They are printed after
// the table.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pak/pak_file.h"

namespace {

constexpr uint32_t MiB = 1024 * 1024;
const PakTag tagTest = MakePakTag('T', 'E', 'S', 'T');

// Movie-like bytes: mostly short repeats, some noise; zlib gets about 3:1.
std::vector<uint8_t> MovieBytes(uint32_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (uint32_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = (state >> 28) < 3 ? uint8_t(state >> 20) : uint8_t((i / 16) ^ (i % 7));
    }
    return bytes;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zv_pak_bench_" + std::to_string(getpid()) + "_" + name))
        .string();
}

// One archive per size, written once: one movie entry of `mib` MiB.
const std::string& ArchiveOf(uint32_t mib, uint8_t compress) {
    static std::map<std::pair<uint32_t, uint8_t>, std::string> archives;
    auto key = std::make_pair(mib, compress);
    auto found = archives.find(key);
    if (found != archives.end()) return found->second;
    std::string path = TempPath(std::to_string(mib) + "_" + std::to_string(compress) + ".pak");
    {
        cPakFile pak(path, false, 1, compress, fileAccessRead | fileAccessWrite, 7);
        std::vector<uint8_t> movie = MovieBytes(mib * MiB);
        pak.Put(tagTest, 1, uint32_t(movie.size()), movie.data());
        for (int id = 2; id < 36; ++id) pak.Put(pakTagText, id, 0, "a short text entry");
    }
    return archives[key] = path;
}

// The stored (unscrambled) zlib stream of the movie entry.
std::vector<uint8_t> StoredStream(uint32_t mib, bool unscrambled) {
    cPakFile pak(ArchiveOf(mib, 2), true, 0, 0, fileAccessRead);
    const PakSlot& slot = pak.Slots()[pak.Find(tagTest, 1)];
    std::vector<uint8_t> stored(slot.storedSize);
    FILE* file = std::fopen(pak.FileName().c_str(), "rb");
    std::fseek(file, long(slot.offset), SEEK_SET);
    size_t read = std::fread(stored.data(), 1, stored.size(), file);
    std::fclose(file);
    stored.resize(read);
    if (unscrambled) Unscramble(pak.Recipe(), stored.data(), uint32_t(stored.size()), 1);
    return stored;
}

void BM_Open(benchmark::State& state) {
    const std::string& path = ArchiveOf(uint32_t(state.range(0)), 0);
    for (auto _ : state) {
        cPakFile pak(path, true, 0, 0, fileAccessRead);
        benchmark::DoNotOptimize(pak.Slots().data());
    }
}
BENCHMARK(BM_Open)->Arg(1)->Arg(64)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_Get(benchmark::State& state) {
    uint32_t mib = uint32_t(state.range(0));
    cPakFile pak(ArchiveOf(mib, 2), true, 0, 0, fileAccessRead);
    for (auto _ : state) {
        uint8_t* data = pak.Get(tagTest, 1);
        benchmark::DoNotOptimize(data);
        pak.Release(tagTest, 1, data);
    }
}
BENCHMARK(BM_Get)->Arg(1)->Arg(16)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_RawUncompress(benchmark::State& state) {
    uint32_t mib = uint32_t(state.range(0));
    std::vector<uint8_t> stream = StoredStream(mib, true);
    std::vector<uint8_t> full(mib * MiB);
    for (auto _ : state) {
        uLongf length = uLongf(full.size());
        if (uncompress(full.data(), &length, stream.data(), uLong(stream.size())) != Z_OK) state.SkipWithError("zlib");
        benchmark::DoNotOptimize(full.data());
    }
}
BENCHMARK(BM_RawUncompress)->Arg(1)->Arg(16)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_Unscramble(benchmark::State& state) {
    uint32_t mib = uint32_t(state.range(0));
    std::vector<uint8_t> stream = StoredStream(mib, false);
    PakRecipe recipe = MakeRecipe(7);
    for (auto _ : state) {
        Unscramble(recipe, stream.data(), uint32_t(stream.size()), 1);
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(BM_Unscramble)->Arg(1)->Arg(16)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Resident kilobytes from /proc/self/status: "VmRSS" now, "VmHWM" the peak.
long StatusKiB(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') kib = std::atol(line + length + 1);
    }
    std::fclose(status);
    return kib;
}

// One Get in a child process whose peak resident size is reset first (by
// writing 5 to clear_refs); its rise is compared with fullSize + storedSize
// + 1 MiB.
void BM_PeakMemoryOfGet(benchmark::State& state) {
    uint32_t mib = uint32_t(state.range(0));
    const std::string& path = ArchiveOf(mib, 2);
    double peakMiB = 0, budgetMiB = 0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) state.SkipWithError("pipe");
        pid_t child = fork();
        if (child == 0) {
            cPakFile pak(path, true, 0, 0, fileAccessRead);
            const PakSlot& slot = pak.Slots()[pak.Find(tagTest, 1)];
            // Free heap pages inherited from the parent would hide the rise.
            malloc_trim(0);
            FILE* clear = std::fopen("/proc/self/clear_refs", "w");
            bool reset = clear && std::fputs("5", clear) >= 0;
            if (clear) std::fclose(clear);
            long before = StatusKiB("VmRSS");
            uint8_t* data = pak.Get(tagTest, 1);
            long peak = StatusKiB("VmHWM");
            double figures[2] = {reset ? double(peak - before) / 1024.0 : -1.0,
                                 double(slot.fullSize + slot.storedSize + MiB) / MiB};
            pak.Release(tagTest, 1, data);
            ssize_t written = write(pipeEnds[1], figures, sizeof figures);
            _exit(written == sizeof figures ? 0 : 1);
        }
        double figures[2] = {};
        ssize_t got = read(pipeEnds[0], figures, sizeof figures);
        waitpid(child, nullptr, 0);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (got != sizeof figures || figures[0] < 0) state.SkipWithError("peak resident size not measurable");
        peakMiB = figures[0];
        budgetMiB = figures[1];
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["budget_MiB"] = budgetMiB;
}
BENCHMARK(BM_PeakMemoryOfGet)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps each run's time (or counters) by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Repeated benchmarks are compared by their medians.
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
            for (const auto& [name, counter] : run.counters) counters[run.benchmark_name() + "." + name] = counter;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* label, const std::string& a, const std::string& b, const char* limit) {
        if (!times.count(a) || !times.count(b)) return;
        std::printf("%-48s %6.3f   (goal %s)\n", label, times[a] / times[b], limit);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of median CPU times from this run\n");
    reporter.PrintRatio("open 64 MiB / open 1 MiB", "BM_Open/64", "BM_Open/1", "<= 1.2");
    reporter.PrintRatio("Get 1 MiB / raw uncompress 1 MiB", "BM_Get/1", "BM_RawUncompress/1", "<= 1.15");
    reporter.PrintRatio("Get 16 MiB / raw uncompress 16 MiB", "BM_Get/16", "BM_RawUncompress/16", "<= 1.15");
    reporter.PrintRatio("Unscramble 1 MiB / raw uncompress 1 MiB", "BM_Unscramble/1", "BM_RawUncompress/1", "<= 0.15");
    reporter.PrintRatio("Unscramble 16 MiB / raw uncompress 16 MiB", "BM_Unscramble/16", "BM_RawUncompress/16",
                        "<= 0.15");
    const std::string peak = "BM_PeakMemoryOfGet/16/iterations:1";
    if (reporter.counters.count(peak + ".peak_MiB")) {
        std::printf("%-48s %6.1f MiB of %.1f MiB allowed\n", "peak memory of Get 16 MiB",
                    reporter.counters[peak + ".peak_MiB"], reporter.counters[peak + ".budget_MiB"]);
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        if (entry.path().filename().string().rfind("zv_pak_bench_" + std::to_string(getpid()), 0) == 0) {
            std::filesystem::remove(entry.path());
        }
    }
    benchmark::Shutdown();
}
