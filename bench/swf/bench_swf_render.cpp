// Drawing a busy frame against the cheapest frame there is, measured in the
// same run: 200 moving sprites (a gradient-filled, stroked disc and a
// gradient-filled bar each) at 1920x1080, against one full-frame clear of
// the same surface, the memory traffic that no renderer can avoid. Both in
// CPU time; the ratio is printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "swf/render/renderer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr int kWidth = 1920, kHeight = 1080, kSprites = 200;

swf::ShapePath Disc(double radius, uint32_t fill, uint32_t line) {
    swf::ShapePath path;
    path.fill1 = fill;
    path.line = line;
    path.startX = int32_t(radius);
    double control = radius / std::cos(kPi / 8);
    for (int i = 1; i <= 8; ++i) {
        swf::PathSegment segment;
        segment.curve = true;
        segment.controlX = int32_t(control * std::cos((i - 0.5) * kPi / 4));
        segment.controlY = int32_t(control * std::sin((i - 0.5) * kPi / 4));
        segment.x = int32_t(radius * std::cos(i * kPi / 4));
        segment.y = int32_t(radius * std::sin(i * kPi / 4));
        path.segments.push_back(segment);
    }
    return path;
}

swf::ShapePath Bar(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t line) {
    swf::ShapePath path;
    path.fill1 = fill;
    path.line = line;
    path.startX = x0;
    path.startY = y0;
    for (auto [x, y] : {std::pair{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) {
        swf::PathSegment segment;
        segment.x = x;
        segment.y = y;
        path.segments.push_back(segment);
    }
    return path;
}

// A sprite 120 pixels across at 20 twips a pixel.
swf::Shape Sprite() {
    swf::Shape shape;
    swf::FillStyle radial;
    radial.type = swf::FillStyle::Type::RadialGradient;
    radial.gradient.matrix = {1200.0 / 16384, 0, 0, 1200.0 / 16384, -300, -300};
    radial.gradient.stops = {{0, {255, 255, 200, 255}}, {128, {255, 120, 0, 230}}, {255, {120, 0, 60, 200}}};
    swf::FillStyle linear;
    linear.type = swf::FillStyle::Type::LinearGradient;
    linear.gradient.matrix = {1200.0 / 16384, 0, 0, 1200.0 / 16384, 0, 0};
    linear.gradient.stops = {{0, {0, 80, 255, 255}}, {255, {0, 255, 160, 128}}};
    shape.fills = {radial, linear};
    swf::LineStyle line;
    line.width = 60;
    line.color = {20, 20, 40, 255};
    shape.lines = {line};
    shape.paths = {Disc(1000, 1, 1), Bar(-1200, 900, 1200, 1200, 2, 1)};
    shape.bounds = {-1230, 1230, -1030, 1230};
    return shape;
}

// Sprite i's place in frame `frame`: drifting, turning and breathing.
swf::Matrix Place(int i, int frame) {
    double angle = i * 0.7 + frame * 0.03;
    double scale = (0.8 + 0.3 * std::sin(i + frame * 0.05)) / 20;
    double x = std::fmod(i * 97.0 + frame * (1 + i % 5), kWidth + 200) - 100;
    double y = std::fmod(i * 57.0 + frame * (1 + i % 3), kHeight + 200) - 100;
    return {scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle), scale * std::cos(angle), x, y};
}

void Frame(benchmark::State& state) {
    swf::Shape sprite = Sprite();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    swf::cSurface surface{pixels.data(), kWidth, kHeight, kWidth * 4};
    swf::DrawList list;
    list.background = {40, 40, 60, 255};
    list.commands.resize(kSprites);
    swf::cRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            list.commands[i].shape = &sprite;
            list.commands[i].matrix = Place(i, frame);
        }
        renderer.Render(list, surface);
        benchmark::ClobberMemory();
        ++frame;
    }
}

void Clear(benchmark::State& state) {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    uint32_t colour = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++colour);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(Clear)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.seconds.count("Frame") && reporter.seconds.count("Clear")) {
        std::printf("200-sprite frame / full-frame clear, 1920x1080: %.1f (%.2f ms / %.2f ms CPU)\n",
                    reporter.seconds["Frame"] / reporter.seconds["Clear"], reporter.seconds["Frame"],
                    reporter.seconds["Clear"]);
    }
    benchmark::Shutdown();
    return 0;
}
