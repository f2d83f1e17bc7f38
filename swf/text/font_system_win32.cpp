// Device fonts on Windows: the system's fonts through GDI glyph outlines, so
// device text goes through our rasteriser and is anti-aliased like every
// shape. Each face is realised once at a large em size in a memory device
// context of its own; outlines come unhinted, in that em's pixels.
#include "swf/text/font_system.h"
#include "swf/text/glyph_path.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace swf {

namespace {

// Large enough that rounding outlines to whole units loses nothing visible.
constexpr int emSize = 2048;

std::wstring Wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

double Value(FIXED f) { return f.value + f.fract / 65536.0; }

// GGO_NATIVE's records: each contour a TTPOLYGONHEADER followed by its
// TTPOLYCURVE pieces, all within the header's byte count. Quadratic
// B-splines put their on-curve points implicitly between control points.
void ReadContours(const std::vector<uint8_t>& data, cGlyphPath& path) {
    size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= data.size()) {
        TTPOLYGONHEADER header;
        memcpy(&header, data.data() + at, sizeof header);
        if (header.cb < sizeof header || header.cb > data.size() - at) return;
        const size_t end = at + header.cb;
        double x = Value(header.pfxStart.x), y = -Value(header.pfxStart.y);
        path.MoveTo(x, y);
        size_t piece = at + sizeof header;
        while (piece + offsetof(TTPOLYCURVE, apfx) <= end) {
            WORD type = 0, count = 0;
            memcpy(&type, data.data() + piece + offsetof(TTPOLYCURVE, wType), sizeof type);
            memcpy(&count, data.data() + piece + offsetof(TTPOLYCURVE, cpfx), sizeof count);
            const size_t pointsAt = piece + offsetof(TTPOLYCURVE, apfx);
            if (count > (end - pointsAt) / sizeof(POINTFX)) return;
            std::vector<POINTFX> raw(count);
            if (count) memcpy(raw.data(), data.data() + pointsAt, count * sizeof(POINTFX));
            std::vector<std::pair<double, double>> p;
            for (const POINTFX& point : raw) p.emplace_back(Value(point.x), -Value(point.y));
            if (type == TT_PRIM_LINE) {
                for (auto [px, py] : p) path.LineTo(px, py);
            } else if (type == TT_PRIM_QSPLINE) {
                for (size_t i = 0; i + 1 < p.size(); ++i) {
                    const bool last = i + 2 == p.size();
                    const double ex = last ? p[i + 1].first : (p[i].first + p[i + 1].first) / 2;
                    const double ey = last ? p[i + 1].second : (p[i].second + p[i + 1].second) / 2;
                    path.QuadTo(p[i].first, p[i].second, ex, ey);
                }
            } else if (type == TT_PRIM_CSPLINE) {
                for (size_t i = 0; i + 2 < p.size(); i += 3)
                    path.CubicTo(p[i].first, p[i].second, p[i + 1].first, p[i + 1].second, p[i + 2].first, p[i + 2].second);
            }
            piece = pointsAt + count * sizeof(POINTFX);
        }
        path.Close();
        at = end;
    }
}

class cGdiFace : public cFontFace {
public:
    cGdiFace(HDC dc, HFONT font) : dc_(dc), font_(font), previous_(SelectObject(dc, font)) {}
    ~cGdiFace() override {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    cGdiFace(const cGdiFace&) = delete;
    cGdiFace& operator=(const cGdiFace&) = delete;

    std::wstring FaceName() const {
        wchar_t name[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, name);
        return name;
    }

    FontMetrics Metrics() override {
        TEXTMETRICW text{};
        GetTextMetricsW(dc_, &text);
        FontMetrics metrics;
        metrics.emSquare = emSize;
        metrics.ascent = text.tmAscent;
        metrics.descent = text.tmDescent;
        metrics.leading = text.tmExternalLeading;
        return metrics;
    }

    bool LoadGlyph(char32_t code, Glyph& glyph) override {
        // GDI takes one UTF-16 unit per character here.
        if (code > 0xFFFF) return false;
        const wchar_t character = static_cast<wchar_t>(code);
        WORD index = 0;
        if (GetGlyphIndicesW(dc_, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR || index == 0xFFFF)
            return false;
        const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        GLYPHMETRICS metrics{};
        const UINT format = GGO_NATIVE | GGO_UNHINTED;
        const DWORD size = GetGlyphOutlineW(dc_, code, format, &metrics, 0, nullptr, &identity);
        if (size == GDI_ERROR) return false;
        std::vector<uint8_t> data(size);
        if (size && GetGlyphOutlineW(dc_, code, format, &metrics, size, data.data(), &identity) == GDI_ERROR)
            return false;
        cGlyphPath path;
        ReadContours(data, path);
        glyph.outline = path.Finish();
        glyph.advance = metrics.gmCellIncX;
        return true;
    }

    int32_t Kerning(char32_t left, char32_t right) override {
        if (!kerningRead_) ReadKerning();
        auto found = kerning_.find({left, right});
        return found == kerning_.end() ? 0 : found->second;
    }

private:
    void ReadKerning() {
        kerningRead_ = true;
        const DWORD count = GetKerningPairsW(dc_, 0, nullptr);
        if (count == 0) return;
        std::vector<KERNINGPAIR> pairs(count);
        const DWORD read = GetKerningPairsW(dc_, count, pairs.data());
        for (DWORD i = 0; i < read && i < count; ++i)
            kerning_[{pairs[i].wFirst, pairs[i].wSecond}] = pairs[i].iKernAmount;
    }

    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
    bool kerningRead_ = false;
    std::map<std::pair<char32_t, char32_t>, int32_t> kerning_;
};

class cGdiSystem : public cFontSystem {
public:
    std::string FamilyOf(Generic generic) const override {
        switch (generic) {
        case Generic::Serif: return "Times New Roman";
        case Generic::Typewriter: return "Courier New";
        case Generic::Sans: break;
        }
        return "Arial";
    }

    std::unique_ptr<cFontFace> Open(const std::string& family, bool bold, bool italic) override {
        const std::wstring name = Wide(family);
        if (name.empty() || name.size() >= LF_FACESIZE) return nullptr;
        LOGFONTW request{};
        request.lfHeight = -emSize;
        request.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        request.lfItalic = italic;
        request.lfCharSet = DEFAULT_CHARSET;
        request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        request.lfQuality = ANTIALIASED_QUALITY;
        wcscpy(request.lfFaceName, name.c_str());
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc) return nullptr;
        HFONT font = CreateFontIndirectW(&request);
        if (!font) {
            DeleteDC(dc);
            return nullptr;
        }
        auto face = std::make_unique<cGdiFace>(dc, font);
        // GDI realises some font for any name. A family of its own must be
        // the one realised; the usual families may come as the system's
        // substitutes (Wine with only DejaVu maps all of them to DejaVu Sans).
        if (lstrcmpiW(face->FaceName().c_str(), name.c_str()) != 0 && !IsUsualFamily(family)) return nullptr;
        return face;
    }

private:
    bool IsUsualFamily(const std::string& family) const {
        for (Generic generic : {Generic::Sans, Generic::Serif, Generic::Typewriter})
            if (family == FamilyOf(generic)) return true;
        return false;
    }
};

}  // namespace

std::unique_ptr<cFontSystem> OpenSystemFonts() { return std::make_unique<cGdiSystem>(); }

}  // namespace swf
