// Drawing a busy frame against the cheapest frame there is, measured in the
// same run: 200 moving, turning shapes at 1920x1080 (the mix of the shared
// rendering benchmark movie: solid, translucent, gradient and stroked
// outlines with curves) against one full-frame clear of the same surface,
// the memory traffic that no renderer can avoid. Both in CPU time; the
// ratio is printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/cpu_time_reporter.h"
#include "swf/render/renderer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr int kWidth = 1920, kHeight = 1080, kSprites = 200;

// Uniform in [lo, hi) from a fixed sequence, the same on every run.
class cDice {
public:
    double Uniform(double lo, double hi) { return lo + (hi - lo) * double(engine_() % 1000000) / 1000000; }
    int Between(int lo, int hi) { return lo + int(engine_() % unsigned(hi - lo + 1)); }
    swf::Rgba Colour(uint8_t alpha = 255) {
        return {uint8_t(Between(30, 240)), uint8_t(Between(30, 240)), uint8_t(Between(30, 240)), alpha};
    }

private:
    std::mt19937 engine_{1234};
};

// A closed outline of n corners around the origin in which every other edge
// is a quadratic curve bulging outwards.
swf::ShapePath Blob(cDice& dice, int corners, double radius) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < corners; ++i) {
        double angle = 2 * kPi * i / corners + dice.Uniform(-0.2, 0.2);
        double r = radius * dice.Uniform(0.6, 1.0);
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    swf::ShapePath path;
    path.startX = int32_t(points[0].first);
    path.startY = int32_t(points[0].second);
    for (int i = 0; i < corners; ++i) {
        auto [x0, y0] = points[i];
        auto [x1, y1] = points[(i + 1) % corners];
        swf::PathSegment segment;
        segment.x = int32_t(x1);
        segment.y = int32_t(y1);
        if (i % 2) {
            double k = dice.Uniform(1.2, 1.6);
            segment.curve = true;
            segment.controlX = int32_t((x0 + x1) / 2 * k);
            segment.controlY = int32_t((y0 + y1) / 2 * k);
        }
        path.segments.push_back(segment);
    }
    return path;
}

swf::FillStyle Gradient(cDice& dice, swf::FillStyle::Type type, double radius) {
    swf::FillStyle fill;
    fill.type = type;
    double scale = radius / 16384, angle = dice.Uniform(0, kPi);
    fill.gradient.matrix = {scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle),
                            scale * std::cos(angle), 0, 0};
    fill.gradient.stops = {{0, dice.Colour()}, {128, dice.Colour()}, {255, dice.Colour()}};
    return fill;
}

// 200 outlines 40 to 110 pixels in radius: 100 solid (a quarter of them
// translucent), 25 with linear and 25 with radial gradients, and 50 with
// 4-pixel strokes, half of those also filled.
std::vector<swf::Shape> Sprites() {
    cDice dice;
    std::vector<swf::Shape> shapes(kSprites);
    for (int k = 0; k < kSprites; ++k) {
        swf::Shape& shape = shapes[k];
        double radius = dice.Uniform(40, 110) * 20;
        swf::ShapePath path = Blob(dice, dice.Between(5, 9), radius);
        if (k < 100) {
            swf::FillStyle fill;
            fill.color = dice.Colour(k % 4 == 0 ? 160 : 255);
            shape.fills = {fill};
        } else if (k < 150) {
            shape.fills = {Gradient(dice, k % 2 ? swf::FillStyle::Type::RadialGradient
                                                : swf::FillStyle::Type::LinearGradient, radius)};
        } else {
            if (k % 2 == 0) {
                swf::FillStyle fill;
                fill.color = dice.Colour();
                shape.fills = {fill};
            }
            swf::LineStyle line;
            line.width = 80;
            line.color = dice.Colour();
            shape.lines = {line};
            path.line = 1;
        }
        path.fill1 = shape.fills.empty() ? 0 : 1;
        shape.paths = {path};
        int32_t b = int32_t(radius * 1.7) + 80;
        shape.bounds = {-b, b, -b, b};
    }
    return shapes;
}

// Sprite i's place in frame `frame`: moving along a loop and turning.
swf::Matrix Place(int i, int frame) {
    double t = frame / 120.0 * 2 * kPi;
    double cx = 200 + (i * 733) % (kWidth - 400), cy = 150 + (i * 397) % (kHeight - 300);
    double x = cx + (50 + i % 150) * std::sin((1 + i % 2) * t + i);
    double y = cy + (50 + i % 100) * std::cos((1 + i % 3 % 2) * t + i);
    double angle = (i % 4 - 2 + (i % 4 >= 2)) * t + i;
    double scale = 1.0 / 20;
    return {scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle), scale * std::cos(angle), x, y};
}

void Frame(benchmark::State& state) {
    std::vector<swf::Shape> sprites = Sprites();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    swf::cSurface surface{pixels.data(), kWidth, kHeight, kWidth * 4};
    swf::DrawList list;
    list.background = {40, 40, 60, 255};
    list.commands.resize(kSprites);
    swf::cRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            list.commands[i].shape = &sprites[i];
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    cCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.seconds.count("Frame") && reporter.seconds.count("Clear")) {
        std::printf("200-sprite frame / full-frame clear, 1920x1080: %.1f (%.2f ms / %.2f ms CPU)\n",
                    reporter.seconds["Frame"] / reporter.seconds["Clear"], reporter.seconds["Frame"],
                    reporter.seconds["Clear"]);
    }
    benchmark::Shutdown();
    return 0;
}
