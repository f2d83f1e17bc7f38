// htmlText as scripts read it back: each paragraph in a <P ALIGN>, inside a
// <TEXTFORMAT> when it has margins, indents or leading; one <FONT> with
// every character format opens the paragraph, and a later run that differs
// nests a <FONT> with only what changed, then <A>, <B>, <I>, <U>. A run
// that matches a format already open closes back to it.
#include "swf/text/html_text.h"

#include "swf/text/text_encoding.h"

#include <cstdio>

namespace swf {

namespace {

// A stretch of one run with no breaks. `format` points into the StyledText passed to WriteHtmlText
// and stays valid only during that call.
struct Piece {
    std::u32string text;
    const TextFormat* format;
};

// All five markup characters are escaped; each other character is encoded to UTF-8 on its own.
std::string Escaped(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&apos;";
        else out += EncodeUtf8(std::u32string(1, c));
    }
    return out;
}

// %g keeps at most six significant digits: 12.5 gives "12.5" and 1234567 gives "1.23457e+06".
std::string Number(double n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", n);
    return buffer;
}

// Alpha is not written.
std::string Color(const Rgba& c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

// Left, and any value not listed, give LEFT.
const char* AlignName(TextAlign align) {
    switch (align) {
    case TextAlign::Right: return "RIGHT";
    case TextAlign::Center: return "CENTER";
    case TextAlign::Justify: return "JUSTIFY";
    default: return "LEFT";
    }
}

// Compares every character field but none of the paragraph ones (align, margins, indents,
// leading), which only shape the paragraph tags.
bool SameCharacters(const TextFormat& a, const TextFormat& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.letterSpacing == b.letterSpacing &&
           a.kerning == b.kerning && a.url == b.url && a.target == b.target && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}

// Nesting only adds: an open <B> cannot be turned off inside it.
bool CanNest(const TextFormat& outer, const TextFormat& inner) {
    // An open link can hold only text with the same link and target.
    return (!outer.bold || inner.bold) && (!outer.italic || inner.italic) && (!outer.underline || inner.underline) &&
           (outer.url.empty() || (outer.url == inner.url && outer.target == inner.target));
}

// With `all`, every attribute is written; otherwise only those that differ, so going from size 12
// to 14 gives ` SIZE="14"`.
std::string FontAttributes(const TextFormat& outer, const TextFormat& inner, bool all) {
    std::string attributes;
    auto add = [&](bool differs, const char* name, const std::string& value) {
        if (all || differs) attributes += std::string(" ") + name + "=\"" + value + "\"";
    };
    add(outer.font != inner.font, "FACE", inner.font);
    add(outer.size != inner.size, "SIZE", Number(inner.size));
    add(outer.color != inner.color, "COLOR", Color(inner.color));
    add(outer.letterSpacing != inner.letterSpacing, "LETTERSPACING", Number(inner.letterSpacing));
    add(outer.kerning != inner.kerning, "KERNING", inner.kerning ? "1" : "0");
    return attributes;
}

// Appends paragraphs to `html_`. `open_` is a stack of open formats, each with the text that
// closes it; its bottom entry is the paragraph's base <FONT>.
class cHtmlWriter {
public:
    void Paragraph(const std::vector<Piece>& pieces, const TextFormat& paragraph) {
        const std::string layout = LayoutAttributes(paragraph);
        if (!layout.empty()) html_ += "<TEXTFORMAT" + layout + ">";
        html_ += std::string("<P ALIGN=\"") + AlignName(paragraph.align) + "\">";
        // The base takes its font attributes from the first piece, or from the paragraph format
        // when there are no pieces. Style flags and link are cleared, so they always come from
        // nested tags.
        TextFormat base = pieces.empty() ? paragraph : *pieces.front().format;
        base.bold = base.italic = base.underline = false;
        base.url.clear();
        base.target.clear();
        html_ += "<FONT" + FontAttributes(base, base, true) + ">";
        open_.push_back({base, "</FONT>"});
        for (const Piece& piece : pieces) {
            MoveTo(*piece.format);
            html_ += Escaped(piece.text);
        }
        while (!open_.empty()) Close();
        html_ += "</P>";
        if (!layout.empty()) html_ += "</TEXTFORMAT>";
    }

    std::string Html() { return std::move(html_); }

private:
    struct Open {
        TextFormat format;
        std::string closing;
    };

    static std::string LayoutAttributes(const TextFormat& f) {
        std::string attributes;
        auto add = [&](const char* name, double value) {
            if (value != 0) attributes += std::string(" ") + name + "=\"" + Number(value) + "\"";
        };
        add("LEFTMARGIN", f.leftMargin);
        add("RIGHTMARGIN", f.rightMargin);
        add("INDENT", f.indent);
        add("BLOCKINDENT", f.blockIndent);
        add("LEADING", f.leading);
        return attributes;
    }

    void Close() {
        html_ += open_.back().closing;
        open_.pop_back();
    }

    // First looks for a format already open, innermost first, and closes down to it so its tags
    // are reused. Otherwise it closes tags until the top can hold the new format, then nests.
    // Example: with [base, bold] open, an italic-only run closes </B>, then nests <I> on the base.
    void MoveTo(const TextFormat& format) {
        for (size_t k = open_.size(); k-- > 0;) {
            if (!SameCharacters(open_[k].format, format)) continue;
            while (open_.size() > k + 1) Close();
            return;
        }
        while (open_.size() > 1 && !CanNest(open_.back().format, format)) Close();
        Nest(open_.back().format, format);
    }

    // The closing text is built in reverse order: an opening of <FONT><A><B> gets </B></A></FONT>.
    void Nest(const TextFormat& outer, const TextFormat& inner) {
        std::string opening, closing;
        const std::string font = FontAttributes(outer, inner, false);
        if (!font.empty()) {
            opening += "<FONT" + font + ">";
            closing = "</FONT>" + closing;
        }
        // A link opens only when none is open, since CanNest already required an outer link to
        // match.
        if (!inner.url.empty() && outer.url.empty()) {
            opening += "<A HREF=\"" + inner.url + "\" TARGET=\"" + inner.target + "\">";
            closing = "</A>" + closing;
        }
        auto tag = [&](bool on, bool wasOn, const char* name) {
            if (!on || wasOn) return;
            opening += std::string("<") + name + ">";
            closing = std::string("</") + name + ">" + closing;
        };
        tag(inner.bold, outer.bold, "B");
        tag(inner.italic, outer.italic, "I");
        tag(inner.underline, outer.underline, "U");
        html_ += opening;
        open_.push_back({inner, closing});
    }

    std::string html_;
    std::vector<Open> open_;
};

}  // namespace

// Splits each run at every '\r' and '\n', and each break ends a paragraph, so "\r\n" leaves an
// empty paragraph between them. Text after the last break becomes a final paragraph only when it
// is not empty.
std::u32string WriteHtmlText(const StyledText& text) {
    cHtmlWriter writer;
    std::vector<Piece> pieces;
    for (const TextRun& run : text) {
        size_t start = 0;
        // `start` can reach the run's length after a break at its end; that pass finds nothing and
        // stops.
        while (start <= run.text.size()) {
            const size_t end = run.text.find_first_of(U"\r\n", start);
            const size_t stop = end == std::u32string::npos ? run.text.size() : end;
            if (stop > start) pieces.push_back({run.text.substr(start, stop - start), &run.format});
            if (end == std::u32string::npos) break;
            // A paragraph takes the format of its first character, or an
            // empty one that of its break.
            writer.Paragraph(pieces, pieces.empty() ? run.format : *pieces.front().format);
            pieces.clear();
            start = end + 1;
        }
    }
    if (!pieces.empty()) writer.Paragraph(pieces, *pieces.front().format);
    // The markup is built as UTF-8 and decoded back to UTF-32 text.
    return DecodeUtf8(writer.Html());
}

}  // namespace swf
