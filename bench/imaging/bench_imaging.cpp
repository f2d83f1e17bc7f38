// Picture loading against its baselines, measured in the same run:
//   cImage::Load of a baseline JPEG   vs  djpeg -bmp of the same file to /dev/null
//   RLE8 decoding of a 1920x1080 picture  vs  memset of the same block
// The machines are shared, so both sides are measured in CPU time: this
// process's for cImage::Load, the child's (from wait4) for djpeg, which also
// leaves out the cost of starting the child. The ratios are printed after the
// table.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "imaging/image.h"

extern char** environ;

namespace {

std::string Photo(const char* size) { return std::string(ZV_BENCH_DATA) + "/photo-" + size + ".jpg"; }

void LoadJpeg(benchmark::State& state, const char* size) {
    std::string path = Photo(size);
    for (auto _ : state) {
        cImage image;
        image.Load(path.c_str(), 0, imgJPEG);
        benchmark::DoNotOptimize(image.bits);
    }
}

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

void Djpeg(benchmark::State& state, const char* size) {
    std::string path = Photo(size);
    std::vector<std::string> words = {"djpeg", "-bmp", "-outfile", "/dev/null", path};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawnp(&child, "djpeg", nullptr, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || status != 0) {
            state.SkipWithError("djpeg failed");
            break;
        }
        state.SetIterationTime(Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
    }
}

// A 1920x1080 8-bit picture as a typical RLE8 encoder leaves it: each row has
// flat stretches (encoded runs) and a detailed stretch (an absolute run).
std::vector<uint8_t> Rle8Picture(int width, int height) {
    std::vector<uint8_t> data;
    for (int r = 0; r < height; ++r) {
        int x = 0;
        while (x < width) {
            int run = std::min(200, width - x);
            if ((x / 200 + r / 64) % 3 == 0 && run >= 3) {
                data.insert(data.end(), {0, static_cast<uint8_t>(run)});
                for (int i = 0; i < run; ++i) data.push_back(static_cast<uint8_t>(x + i + r));
                if (run % 2) data.push_back(0);
            } else {
                data.insert(data.end(), {static_cast<uint8_t>(run), static_cast<uint8_t>(r / 8)});
            }
            x += run;
        }
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    return data;
}

constexpr int rleWidth = 1920, rleHeight = 1080;

void DecodeRle8(benchmark::State& state) {
    std::vector<uint8_t> data = Rle8Picture(rleWidth, rleHeight);
    for (auto _ : state) {
        state.PauseTiming();
        cBitmap bitmap;
        bitmap.header.biWidth = rleWidth;
        bitmap.header.biHeight = rleHeight;
        bitmap.header.biBitCount = 8;
        bitmap.header.biCompression = compressionRle8;
        bitmap.header.biSizeImage = static_cast<uint32_t>(data.size());
        bitmap.AllocateBits();
        std::memcpy(bitmap.bits, data.data(), data.size());
        state.ResumeTiming();
        bitmap.DecodeRLE8();
        benchmark::DoNotOptimize(bitmap.bits);
    }
    state.SetBytesProcessed(state.iterations() * rleWidth * rleHeight);
}

void Memset(benchmark::State& state) {
    std::vector<uint8_t> block(rleWidth * rleHeight);
    for (auto _ : state) {
        std::memset(block.data(), static_cast<int>(state.iterations()), block.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * rleWidth * rleHeight);
}

BENCHMARK_CAPTURE(LoadJpeg, 1920x1080, "1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Djpeg, 1920x1080, "1920x1080")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(LoadJpeg, 4000x3000, "4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Djpeg, 4000x3000, "4000x3000")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(DecodeRle8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memset)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's CPU time per iteration (djpeg's manual time) for the
// ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool manual = run.benchmark_name().find("manual_time") != std::string::npos;
            seconds[run.benchmark_name()] = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (run.counters.count("bytes_per_second")) {
                bytesPerSecond[run.benchmark_name()] = run.counters.at("bytes_per_second");
            }
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> bytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"1920x1080", "4000x3000"}) {
        std::string load = std::string("LoadJpeg/") + size;
        std::string djpeg = std::string("Djpeg/") + size + "/manual_time";
        if (reporter.seconds.count(load) && reporter.seconds.count(djpeg)) {
            std::printf("cImage::Load / djpeg -bmp, %s: %.3f\n", size,
                        reporter.seconds[load] / reporter.seconds[djpeg]);
        }
    }
    if (reporter.bytesPerSecond.count("DecodeRle8") && reporter.bytesPerSecond.count("Memset")) {
        std::printf("RLE8 decode %.0f MB/s of output, memset %.0f MB/s\n",
                    reporter.bytesPerSecond["DecodeRle8"] / 1e6, reporter.bytesPerSecond["Memset"] / 1e6);
    }
    benchmark::Shutdown();
    return 0;
}
