/*
 * Draws a draw list onto a surface: the surface is cleared to the premultiplied background, then
 * commands run in order, drawing shapes and opening or closing masks and layers, so earlier
 * commands lie beneath later ones. Each shape is first bounded by Reach, and one that reaches no
 * pixel is skipped. While a mask is being built, a shape's fills become 8-bit coverage in it;
 * otherwise its styles become paints, and fills then lines go through a span blender that applies
 * the current mask clip. A shape using one fill style takes the single-style rasteriser, several
 * take the compound one, and each line style is stroked alone. Impl's rasterisers, allocators and
 * caches persist between Render calls.
 */
#include "swf/render/renderer.h"

#include "swf/render/affine.h"
#include "swf/render/layer_stack.h"
#include "swf/render/mask_stack.h"
#include "swf/render/paint.h"
#include "swf/render/raster.h"
#include "swf/render/shape_edges.h"
#include "swf/render/span_blender.h"

#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_p.h>
#include <agg2/agg_span_allocator.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swf {
namespace {

void Clear(const cSurface& target, Rgba background) {
    const uint8_t a = background.a;
    // Premultiplies with rounding: v = 255 at a = 128 gives (32640 + 127) / 255 = 128.
    auto pre = [a](uint8_t v) { return uint8_t((v * a + 127) / 255); };
    // Bytes are stored blue, green, red, alpha.
    const uint8_t pixel[4] = {pre(background.b), pre(background.g), pre(background.r), a};
    uint8_t* first = target.pixels;
    for (int x = 0; x < target.width; ++x) {
        std::memcpy(first + x * 4, pixel, 4);
    }
    // Later rows are copied from row 0; only width * 4 bytes per row are written, so any padding
    // the stride leaves is untouched.
    for (int y = 1; y < target.height; ++y) {
        std::memcpy(target.pixels + ptrdiff_t(y) * target.stride, first, size_t(target.width) * 4);
    }
}

// The pixels the shape's bounds, widened by its widest line, may reach.
// Shapes that give no bounds may reach everywhere.
PixelBox Reach(const Shape& shape, const Matrix& m, int width, int height) {
    const Rect& b = shape.bounds;
    // All-zero bounds count as no bounds at all.
    if (b.xMin == 0 && b.xMax == 0 && b.yMin == 0 && b.yMax == 0) {
        return {0, 0, width, height};
    }
    double margin = 1;
    // Lines of stretched shapes stretch too: allow for the most.
    const double most = MostScale(m);
    for (const LineStyle& line : shape.lines) {
        // Half the widest stroke plus a pixel: a width-20 line under a most-scale of 2 gives 40 /
        // 2 + 1 = 21 when StrokePixelWidth is smaller. The 1e6 cap keeps huge scales finite.
        margin = std::max(margin, std::max(StrokePixelWidth(line, m), std::min(line.width * most, 1e6)) / 2 + 1);
    }
    const double xs[2] = {double(b.xMin), double(b.xMax)};
    const double ys[2] = {double(b.yMin), double(b.yMax)};
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    // All four corners are mapped, since rotation or skew can make any corner the extreme one.
    for (double x : xs) {
        for (double y : ys) {
            double px = m.a * x + m.c * y + m.tx, py = m.b * x + m.d * y + m.ty;
            x0 = std::min(x0, px), x1 = std::max(x1, px);
            y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    }
    // Not a number clamps to nothing.
    auto clamp = [](double v, int most) { return v > 0 ? (v < most ? int(v) : most) : 0; };
    return {clamp(std::floor(x0 - margin), width), clamp(std::floor(y0 - margin), height),
            clamp(std::ceil(x1 + margin), width), clamp(std::ceil(y1 + margin), height)};
}

// Enough for every gradient of a busy movie through each of its colour
// transforms: 1 KB each.
constexpr size_t kMostGradientTables = 4096;

}  // namespace

// Buffers live here and are reused frame after frame: once the first frames
// have grown them, drawing allocates nothing.
struct cRenderer::Impl {
    // Used only when a shape has several fill styles.
    Rasterizer raster;
    // Shared by single-fill shapes and every stroke; DrawSingleStyle reads whatever was last added
    // to it.
    SingleStyleRasterizer singleRaster;
    cEdgeScanline<agg::scanline_u8> scanline;
    // One style's spans come packed: a run of equal coverage, most often the
    // inside of a shape, arrives as one solid run.
    cEdgeScanline<agg::scanline_p8> packedScanline;
    agg::span_allocator<Color> colorSpans;
    agg::span_allocator<agg::gray8> coverageSpans;
    cShapeEdges edges;
    std::vector<Paint> paints;
    cGradientCache gradients;
    cMaskStack masks;
    cLayerStack layers;
    // Handed to each span blender with the mask clip.
    std::vector<uint8_t> maskedCovers;

    void DrawIfShown(const DrawCommand& command);
    void Draw(const DrawCommand& command, const cSurface& target);
    void PreparePaints(const DrawCommand& command);

    template <class BaseRenderer, class Styles, class SpanAllocator>
    void DrawFills(const DrawCommand& command, BaseRenderer& renderer, Styles& styles, SpanAllocator& spans);
    template <class BaseRenderer, class Styles, class SpanAllocator>
    void DrawLines(const DrawCommand& command, BaseRenderer& renderer, Styles& styles, SpanAllocator& spans);
    template <class BaseRenderer, class Styles, class SpanAllocator>
    void DrawSingleStyle(BaseRenderer& renderer, Styles& styles, SpanAllocator& spans, int style);
};

cRenderer::cRenderer() : impl_(std::make_unique<Impl>()) {}
cRenderer::~cRenderer() = default;

void cRenderer::Render(const DrawList& list, const cSurface& target) {
    // Nothing is drawn, not even the background, on an empty or missing surface.
    if (!target.pixels || target.width <= 0 || target.height <= 0) {
        return;
    }
    Clear(target, list.background);
    impl_->raster.clip_box(0, 0, target.width, target.height);
    impl_->singleRaster.clip_box(0, 0, target.width, target.height);
    // A shape's paths are pieces of outlines: closing each would add edges.
    impl_->singleRaster.auto_close(false);
    impl_->masks.Clear();
    impl_->layers.Reset(target);
    impl_->scanline.SetHard(!list.antiAliased);
    impl_->packedScanline.SetHard(!list.antiAliased);
    // Aliased drawing passes the surface height here, anti-aliased passes 0.
    impl_->edges.SampleRowCentres(list.antiAliased ? 0 : target.height);
    // Trimmed once a frame, before drawing, so the cache stays bounded between frames.
    impl_->gradients.Trim(kMostGradientTables);
    for (const DrawCommand& command : list.commands) {
        switch (command.kind) {
        case DrawCommand::Kind::Shape:
            if (command.shape) impl_->DrawIfShown(command);
            break;
        case DrawCommand::Kind::BeginMask:
            impl_->masks.Begin(target.width, target.height);
            break;
        case DrawCommand::Kind::EndMask:
            impl_->masks.End();
            break;
        case DrawCommand::Kind::PopMask:
            impl_->masks.Pop();
            break;
        case DrawCommand::Kind::BeginLayer:
            if (command.filters) {
                // Filtered layers get the absolute diagonal of the matrix as x and y scale, plus
                // the colour transform; the blend mode is used only by unfiltered layers.
                impl_->layers.BeginFiltered(
                    {command.filters, {std::fabs(command.matrix.a), std::fabs(command.matrix.d)}, command.colorTransform});
            } else {
                impl_->layers.Begin(BlendModeOf(command.blendMode));
            }
            break;
        case DrawCommand::Kind::EndLayer:
            impl_->layers.End();
            break;
        }
    }
}

void cRenderer::Impl::DrawIfShown(const DrawCommand& command) {
    // The current layer, so reach is clamped to its size.
    const cSurface& target = layers.Current();
    PixelBox reach = Reach(*command.shape, command.matrix, target.width, target.height);
    if (reach.Empty()) return;
    // Mask drawing writes no layer pixels, so the layer's touched area grows only for colour
    // drawing.
    if (!masks.Drawing()) layers.Touch(reach);
    Draw(command, target);
}

void cRenderer::Impl::Draw(const DrawCommand& command, const cSurface& target) {
    if (uint8_t* drawing = masks.Drawing()) {
        // One byte per pixel with stride equal to width.
        agg::rendering_buffer coverage(drawing, unsigned(target.width), unsigned(target.height), target.width);
        CoverageFormat coverageFormat(coverage);
        agg::renderer_base<CoverageFormat> renderer(coverageFormat);
        cCoverageStyles styles;
        // A mask is the area its shapes fill: their lines leave no mark.
        DrawFills(command, renderer, styles, coverageSpans);
        return;
    }
    // Paints are built only for colour drawing; coverage styles need none.
    PreparePaints(command);
    cPaintStyles styles(paints);
    cSpanBlender blender(target, masks.Clip(), maskedCovers);
    DrawFills(command, blender, styles, colorSpans);
    DrawLines(command, blender, styles, colorSpans);
}

// Fill styles first, then each line style's own fill or colour.
void cRenderer::Impl::PreparePaints(const DrawCommand& command) {
    const Shape& shape = *command.shape;
    // Fills get first claim on the kMaxStyles slots and lines share what is left; DrawLines
    // repeats this split so that paint index fills + i matches line i.
    size_t fills = std::min(shape.fills.size(), kMaxStyles);
    size_t lines = std::min(shape.lines.size(), kMaxStyles - fills);
    paints.resize(fills + lines);
    for (size_t i = 0; i < fills; ++i) {
        PreparePaint(shape.fills[i], command.matrix, command.colorTransform, gradients, paints[i]);
    }
    for (size_t i = 0; i < lines; ++i) {
        const LineStyle& line = shape.lines[i];
        // A line without its own fill is painted as a default fill style carrying only the line's
        // colour.
        FillStyle solid;
        solid.color = line.color;
        PreparePaint(line.hasFill ? line.fill : solid, command.matrix, command.colorTransform, gradients,
                     paints[fills + i]);
    }
}

// All fills in one pass.
template <class BaseRenderer, class Styles, class SpanAllocator>
void cRenderer::Impl::DrawFills(const DrawCommand& command, BaseRenderer& renderer, Styles& styles,
                                SpanAllocator& spans) {
    const Shape& shape = *command.shape;
    // An index of zero or more means one fill style; kManyFills means several; any other value
    // draws no fill.
    int onlyFill = SingleFillStyle(shape);
    if (onlyFill >= 0) {
        // AddFills returning false means no edges were added, so nothing is rendered.
        if (edges.AddFills(shape, command.matrix, singleRaster)) {
            DrawSingleStyle(renderer, styles, spans, onlyFill);
        }
    } else if (onlyFill == kManyFills && edges.AddFills(shape, command.matrix, raster)) {
        agg::render_scanlines_compound_layered(raster, scanline, renderer, spans, styles);
    }
}

// The lines in the order of their styles, over the fills.
template <class BaseRenderer, class Styles, class SpanAllocator>
void cRenderer::Impl::DrawLines(const DrawCommand& command, BaseRenderer& renderer, Styles& styles,
                                SpanAllocator& spans) {
    const Shape& shape = *command.shape;
    size_t fills = std::min(shape.fills.size(), kMaxStyles);
    size_t lines = std::min(shape.lines.size(), kMaxStyles - fills);
    for (size_t i = 0; i < lines; ++i) {
        // Line style numbers passed to AddStroke count from 1, while the paint index counts from 0
        // after the fills.
        if (edges.AddStroke(shape, command.matrix, uint32_t(i + 1), singleRaster)) {
            DrawSingleStyle(renderer, styles, spans, int(fills + i));
        }
    }
}

// AGG's scanline renderer asks a span generator for colours; this one asks
// the style table for one style's.
template <class Styles>
class cOneStyle {
public:
    cOneStyle(Styles& styles, int style) : styles_(styles), style_(unsigned(style)) {}
    // Nothing to do: the styles were prepared before drawing.
    void prepare() {}
    template <class ColorType>
    void generate(ColorType* span, int x, int y, unsigned len) {
        styles_.generate_span(span, x, y, len, style_);
    }

private:
    Styles& styles_;
    unsigned style_;
};

template <class BaseRenderer, class Styles, class SpanAllocator>
void cRenderer::Impl::DrawSingleStyle(BaseRenderer& renderer, Styles& styles, SpanAllocator& spans, int style) {
    // A solid style skips span generation and blends one colour along each run.
    if (styles.is_solid(unsigned(style))) {
        agg::renderer_scanline_aa_solid<BaseRenderer> solid(renderer);
        solid.color(styles.color(unsigned(style)));
        // Both branches read singleRaster, so the caller must have just filled it with this
        // style's edges.
        agg::render_scanlines(singleRaster, packedScanline, solid);
        return;
    }
    cOneStyle<Styles> generator(styles, style);
    agg::render_scanlines_aa(singleRaster, packedScanline, renderer, spans, generator);
}

}  // namespace swf
