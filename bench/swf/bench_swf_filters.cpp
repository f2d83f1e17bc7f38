// What filters cost a frame at 1920x1080: a clip with an ordinary glow, and
// the worst a movie can ask for, the widest blur in the most passes over a
// clip covering the screen. The layer is cut to the screen, so the second
// costs a bounded number of passes over it, whatever the clip's size.
#include <benchmark/benchmark.h>

#include <vector>

#include "swf/render/renderer.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

swf::Shape Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    swf::ShapePath path;
    path.startX = x0;
    path.startY = y0;
    path.fill1 = 1;
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) {
        swf::PathSegment segment;
        segment.x = x;
        segment.y = y;
        path.segments.push_back(segment);
    }
    swf::Shape shape;
    swf::FillStyle fill;
    fill.color = {200, 40, 40, 255};
    shape.fills.push_back(fill);
    shape.paths.push_back(path);
    shape.bounds = {x0, x1, y0, y1};
    return shape;
}

void DrawFiltered(benchmark::State& state, const swf::Shape& shape, const std::vector<swf::Filter>& filters) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    swf::cSurface surface{pixels.data(), kWidth, kHeight, kWidth * 4};
    swf::DrawList list;
    list.background = {255, 255, 255, 255};
    swf::DrawCommand begin;
    begin.kind = swf::DrawCommand::Kind::BeginLayer;
    begin.filters = &filters;
    swf::DrawCommand draw;
    draw.shape = &shape;
    draw.matrix = {0.05, 0, 0, 0.05, 0, 0};
    swf::DrawCommand end;
    end.kind = swf::DrawCommand::Kind::EndLayer;
    list.commands = {begin, draw, end};
    swf::cRenderer renderer;
    for (auto _ : state) {
        renderer.Render(list, surface);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_GlowOn300PixelClip(benchmark::State& state) {
    swf::Filter glow;
    glow.kind = swf::Filter::Kind::Glow;
    glow.blurX = glow.blurY = 10;
    glow.quality = 2;
    DrawFiltered(state, Box(20 * 800, 20 * 400, 20 * 1100, 20 * 700), {glow});
}
BENCHMARK(BM_GlowOn300PixelClip)->Unit(benchmark::kMillisecond);

void BM_WidestBlurOnHugeClip(benchmark::State& state) {
    swf::Filter blur;
    blur.kind = swf::Filter::Kind::Blur;
    blur.blurX = blur.blurY = 255;
    blur.quality = 31;
    DrawFiltered(state, Box(-20 * 100000, -20 * 100000, 20 * 100000, 20 * 100000), {blur});
}
BENCHMARK(BM_WidestBlurOnHugeClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
