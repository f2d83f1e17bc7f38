// Device fonts natively: FreeType over the font files under the usual font
// folders, indexed once by family name. Outlines are read unscaled and
// unhinted, in the face's own units, as the GDI sibling reads them on Windows.
#include "swf/text/font_system.h"
#include "swf/text/glyph_path.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace swf {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

using Library = std::shared_ptr<FT_LibraryRec_>;

class cFreeTypeFace : public cFontFace {
public:
    cFreeTypeFace(Library library, FT_Face face) : library_(std::move(library)), face_(face) {}
    ~cFreeTypeFace() override { FT_Done_Face(face_); }
    cFreeTypeFace(const cFreeTypeFace&) = delete;
    cFreeTypeFace& operator=(const cFreeTypeFace&) = delete;

    FontMetrics Metrics() override {
        FontMetrics metrics;
        metrics.emSquare = face_->units_per_EM;
        metrics.ascent = face_->ascender;
        metrics.descent = -face_->descender;
        metrics.leading = std::max(0, face_->height - (face_->ascender - face_->descender));
        return metrics;
    }

    bool LoadGlyph(char32_t code, Glyph& glyph) override {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0) return false;
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
        if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        cGlyphPath path;
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            static_cast<cGlyphPath*>(user)->MoveTo(to->x, -to->y);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            static_cast<cGlyphPath*>(user)->LineTo(to->x, -to->y);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            static_cast<cGlyphPath*>(user)->QuadTo(control->x, -control->y, to->x, -to->y);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
            static_cast<cGlyphPath*>(user)->CubicTo(c1->x, -c1->y, c2->x, -c2->y, to->x, -to->y);
            return 0;
        };
        if (FT_Outline_Decompose(&face_->glyph->outline, &funcs, &path) != 0) return false;
        glyph.outline = path.Finish();
        glyph.advance = static_cast<int32_t>(face_->glyph->advance.x);
        return true;
    }

    int32_t Kerning(char32_t left, char32_t right) override {
        if (!FT_HAS_KERNING(face_)) return 0;
        FT_Vector delta{};
        if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                           FT_KERNING_UNSCALED, &delta) != 0)
            return 0;
        return static_cast<int32_t>(delta.x);
    }

private:
    Library library_;  // outlives the face
    FT_Face face_;
};

struct FaceFile {
    std::string path;
    FT_Long index = 0;
    int weight = 400;
    int width = 5;  // OS/2 width class: 5 is neither condensed nor expanded
    bool italic = false;
};

class cFreeTypeSystem : public cFontSystem {
public:
    explicit cFreeTypeSystem(Library library) : library_(std::move(library)) {
        for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) Index(folder);
    }

    std::string FamilyOf(Generic generic) const override {
        switch (generic) {
        case Generic::Serif: return "DejaVu Serif";
        case Generic::Typewriter: return "DejaVu Sans Mono";
        case Generic::Sans: break;
        }
        return "DejaVu Sans";
    }

    std::unique_ptr<cFontFace> Open(const std::string& family, bool bold, bool italic) override {
        auto found = families_.find(Lower(family));
        if (found == families_.end()) return nullptr;
        // The slant asked for before anything else, then normal width (a
        // family may hold condensed faces under the same name), then the
        // nearest weight.
        const int wanted = bold ? 700 : 400;
        const FaceFile* best = nullptr;
        int bestScore = 0;
        for (const FaceFile& file : found->second) {
            const int score = (file.italic == italic ? 0 : 100000) + std::abs(file.width - 5) * 1000 +
                              std::abs(file.weight - wanted);
            if (!best || score < bestScore) {
                best = &file;
                bestScore = score;
            }
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library_.get(), best->path.c_str(), best->index, &face) != 0) return nullptr;
        return std::make_unique<cFreeTypeFace>(library_, face);
    }

private:
    void Index(const std::filesystem::path& folder) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) IndexFile(it->path().string());
        }
    }

    void IndexFile(const std::string& path) {
        FT_Long count = 1;
        for (FT_Long index = 0; index < count; ++index) {
            FT_Face face = nullptr;
            if (FT_New_Face(library_.get(), path.c_str(), index, &face) != 0) return;
            count = face->num_faces;
            if (face->family_name && FT_IS_SCALABLE(face)) {
                FaceFile file{path, index, 400, 5, (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
                if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
                    file.weight = os2->usWeightClass;
                    file.width = os2->usWidthClass;
                } else if (face->style_flags & FT_STYLE_FLAG_BOLD) {
                    file.weight = 700;
                }
                families_[Lower(face->family_name)].push_back(file);
            }
            FT_Done_Face(face);
        }
    }

    Library library_;
    std::map<std::string, std::vector<FaceFile>> families_;
};

}  // namespace

std::unique_ptr<cFontSystem> OpenSystemFonts() {
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) throw std::runtime_error("OpenSystemFonts - FreeType did not start.");
    return std::make_unique<cFreeTypeSystem>(Library(raw, FT_Done_FreeType));
}

}  // namespace swf
