/*
 * Turns a text field's HTML into styled runs in one left-to-right pass. cHtmlReader cuts each tag
 * out at its '>' and parses it with ParseTag, decodes entities with ReadEntity, and buffers other
 * characters in `text_`, all in the one format they were added under. Each opening tag it knows
 * flushes the buffer and pushes the current format onto `open_`, so that its closing tag can
 * restore it; Change then edits `format_` from the tag's name and attributes. Flush hands the
 * buffer to AppendRun. ParseHtmlText is the entry point and builds a fresh reader for each call.
 */
#include "swf/text/html_text.h"

#include "swf/text/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace swf {

namespace {

// Deeper nesting than any real field needs; past it tags stop changing the
// format, so hostile input cannot grow the stack without bound.
constexpr size_t maxNesting = 64;
// Upper limit for `<font size>`; sizes are also held at 1 or more.
constexpr double maxFontSize = 1000;
// Limit for margins, indents, leading and letter spacing. The lower limit depends on the
// attribute: 0 for margins and block indent, -maxLength for indent, leading and letter spacing.
constexpr double maxLength = 10000;

using Attributes = std::vector<std::pair<std::u32string, std::u32string>>;

// A tag's name is lowercased, and `closing` is set when the tag began with '/'. Attributes keep
// their order, with lowercased names and entity-decoded values; duplicates are kept and applied in
// turn.
struct Tag {
    std::u32string name;
    bool closing = false;
    Attributes attributes;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Whitespace anywhere is dropped before conversion, so "1 2" reads as 12. Only a leading number
// needs to parse, so "12px" gives 12. Any non-ASCII character, empty text, an unreadable start or
// a non-finite result such as "inf" gives none.
std::optional<double> Number(const std::u32string& text) {
    std::string ascii;
    for (char32_t c : text) {
        if (IsSpace(c)) continue;
        if (c > 0x7F) return std::nullopt;
        ascii += char(c);
    }
    // Text longer than 32 characters, once spaces are dropped, is refused before conversion.
    if (ascii.empty() || ascii.size() > 32) return std::nullopt;
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(ascii, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// "#RRGGBB"; spaces may follow the '#', digits stop at the first other
// character, and only the last six count. Without '#' or a digit the
// colour is not changed.
std::optional<Rgba> Color(const std::u32string& text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    size_t at = 1;
    while (at < text.size() && IsSpace(text[at])) ++at;
    uint32_t value = 0;
    size_t digits = 0;
    for (; at < text.size(); ++at, ++digits) {
        const char32_t c = Lower(text[at]);
        const int digit = c >= '0' && c <= '9' ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : -1;
        if (digit < 0) break;
        // The mask keeps only the last six digits: "#1234567" ends as 0x234567, and "#F" gives
        // blue 15 with red and green 0. Alpha is always 255.
        value = (value << 4 | uint32_t(digit)) & 0xFFFFFF;
    }
    if (digits == 0) return std::nullopt;
    return Rgba{uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value), 255};
}

// "Arial, Helvetica" names fallbacks: the first family is the one asked for.
std::string FirstFamily(const std::u32string& face) {
    // `find` returning npos keeps the whole face. Blanks are trimmed at both ends, so " Arial ,
    // Helvetica" gives "Arial". A face that is all blanks, or that starts with a comma, gives an
    // empty name.
    const std::u32string first = face.substr(0, face.find(','));
    const size_t begin = first.find_first_not_of(U" \t");
    if (begin == std::u32string::npos) return {};
    return EncodeUtf8(first.substr(begin, first.find_last_not_of(U" \t") - begin + 1));
}

// An unreadable number leaves `field` as it was; otherwise the value is clamped to [lowest,
// maxLength].
void SetLength(double& field, const std::u32string& text, double lowest) {
    if (auto value = Number(text)) field = std::clamp(*value, lowest, maxLength);
}

// Named entities match case-sensitively. Numeric ones take decimal digits, or hex digits after
// "#x" or "#X": "#65" and "#x41" both give 'A'. Any other character in a numeric name gives none,
// so the '&' stays literal. "#x" with no digits, zero, values past 0x10FFFF and surrogates become
// U+FFFD.
std::optional<char32_t> Entity(const std::u32string& name) {
    if (name == U"amp") return U'&';
    if (name == U"lt") return U'<';
    if (name == U"gt") return U'>';
    if (name == U"quot") return U'"';
    if (name == U"apos") return U'\'';
    if (name == U"nbsp") return U'\u00A0';
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = Lower(name[1]) == 'x';
    uint32_t code = 0;
    for (size_t at = hex ? 2 : 1; at < name.size(); ++at) {
        const char32_t c = Lower(name[at]);
        int digit = c >= '0' && c <= '9' ? int(c - '0') : hex && c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : -1;
        // Checking before each multiply keeps `code` within 32 bits: it is at most 0x10FFFF when
        // multiplied, so the result stays under 0x11000000.
        if (digit < 0 || code > 0x10FFFF) return std::nullopt;
        code = code * (hex ? 16 : 10) + uint32_t(digit);
    }
    if ((hex && name.size() == 2) || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return U'\uFFFD';
    return char32_t(code);
}

// Reads the entity or lone '&' at `at`, hands its character to `add` and
// returns where the text goes on.
template <typename Add>
size_t ReadEntity(const std::u32string& text, size_t at, Add add) {
    // Names are short: looking no further keeps a text of many '&' linear.
    size_t end = 1;
    while (end < 12 && at + end < text.size() && text[at + end] != ';') ++end;
    // For "&amp;x", `end` stops at 4 on the ';', the name is "amp", and reading resumes at the
    // 'x'. If there is no ';' within reach, or the name is unknown, only the '&' is emitted and
    // what follows is read again as plain text.
    if (at + end < text.size() && text[at + end] == ';') {
        if (auto code = Entity(text.substr(at + 1, end - 1))) {
            add(*code);
            return at + end + 1;
        }
    }
    add('&');
    return at + 1;
}

// Decodes attribute values by the same entity rules as body text.
std::u32string DecodeEntities(const std::u32string& text) {
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '&') {
            at = ReadEntity(text, at, [&](char32_t code) { decoded += code; });
        } else {
            decoded += text[at++];
        }
    }
    return decoded;
}

// Reads "<...>" content (without the brackets): name and attributes.
Tag ParseTag(const std::u32string& content) {
    Tag tag;
    size_t at = 0;
    // A leading '/' marks a closing tag. The name runs to the first space or '/', so "br/" reads
    // as "br".
    if (at < content.size() && content[at] == '/') {
        tag.closing = true;
        ++at;
    }
    while (at < content.size() && !IsSpace(content[at]) && content[at] != '/') tag.name += Lower(content[at++]);
    // Slashes between attributes are skipped like spaces. A name runs to a space or '='. A value
    // is quoted, or else bare up to the next space.
    while (at < content.size()) {
        while (at < content.size() && (IsSpace(content[at]) || content[at] == '/')) ++at;
        std::u32string name;
        while (at < content.size() && !IsSpace(content[at]) && content[at] != '=') name += Lower(content[at++]);
        while (at < content.size() && IsSpace(content[at])) ++at;
        std::u32string value;
        if (at < content.size() && content[at] == '=') {
            ++at;
            while (at < content.size() && IsSpace(content[at])) ++at;
            if (at < content.size() && (content[at] == '"' || content[at] == '\'')) {
                const char32_t quote = content[at++];
                while (at < content.size() && content[at] != quote) value += content[at++];
                // Steps past the closing quote, or past the end when the quote is never closed;
                // the value then takes the rest of the tag.
                ++at;
            } else {
                while (at < content.size() && !IsSpace(content[at])) value += content[at++];
            }
        }
        // A stray "=x" has no name and is dropped. A name without '=' gets an empty value.
        if (!name.empty()) tag.attributes.emplace_back(name, DecodeEntities(value));
    }
    return tag;
}

// Holds a reference to the markup, so it must not outlive the string; ParseHtmlText uses it only
// as a temporary.
class cHtmlReader {
public:
    cHtmlReader(const std::u32string& html, const TextFormat& base) : html_(html), format_(base) {}

    StyledText Read() {
        size_t at = 0;
        while (at < html_.size()) {
            const char32_t c = html_[at];
            if (c == '<') {
                // A '<' with no '>' anywhere after it ends reading, and the text after it is lost.
                // Tags still open at the end need no closing, since their format is already in the
                // flushed runs.
                const size_t end = html_.find('>', at);
                // An unfinished tag at the end is dropped.
                if (end == std::u32string::npos) break;
                Apply(ParseTag(html_.substr(at + 1, end - at - 1)));
                at = end + 1;
            } else if (c == '&') {
                at = ReadEntity(html_, at, [this](char32_t code) { Add(code); });
            } else {
                // A line feed in the markup breaks the paragraph as '\r' does.
                Add(c == '\n' ? '\r' : c);
                ++at;
            }
        }
        Flush();
        // The break after the last paragraph ends nothing that follows.
        if (endsWithParagraphClose_ && !styled_.empty()) {
            // Only a </p> with no character added after it leaves the flag set. In that case the
            // last character is that paragraph's break, and it is removed here, together with its
            // run if the run is left empty.
            styled_.back().text.pop_back();
            if (styled_.back().text.empty()) styled_.pop_back();
        }
        return std::move(styled_);
    }

private:
    // The tag's name and the format in force before it, which the matching closing tag restores.
    struct Open {
        std::u32string name;
        TextFormat outer;
    };

    // Unknown tags change nothing, so their text keeps the current format. <br> adds a break
    // without touching the stack. Past maxNesting a tag is neither pushed nor applied, yet a <p>
    // still breaks the line; its closing tag then closes the nearest outer tag of that name, if
    // there is one.
    void Apply(const Tag& tag) {
        if (tag.closing) {
            Close(tag.name);
        } else if (tag.name == U"br") {
            Add('\r');
        } else if (tag.name == U"p" || tag.name == U"b" || tag.name == U"i" || tag.name == U"u" ||
                   tag.name == U"font" || tag.name == U"a" || tag.name == U"textformat") {
            // Adds no break at the very start or right after a break, so "a<p>b" makes two
            // paragraphs and "<p>a" makes one.
            if (tag.name == U"p" && last_ != 0 && last_ != '\r') Add('\r');
            if (open_.size() >= maxNesting) return;
            // Flushes first, so pending text keeps the format it was written in.
            Flush();
            open_.push_back({tag.name, format_});
            Change(tag);
        }
    }

    // Unknown values leave the alignment as it was; the caller lowercases the value first.
    void SetAlign(const std::u32string& align) {
        if (align == U"left") format_.align = TextAlign::Left;
        if (align == U"right") format_.align = TextAlign::Right;
        if (align == U"center") format_.align = TextAlign::Center;
        if (align == U"justify") format_.align = TextAlign::Justify;
    }

    // <b>, <i> and <u> set their flag whatever their attributes are. Attributes count only on the
    // tags and names handled here, so, for example, align on <font> is ignored.
    void Change(const Tag& tag) {
        if (tag.name == U"b") format_.bold = true;
        if (tag.name == U"i") format_.italic = true;
        if (tag.name == U"u") format_.underline = true;
        for (const auto& [name, value] : tag.attributes) {
            if (tag.name == U"p" && name == U"align") {
                // Values are caseless, as htmlText writes them in capitals.
                std::u32string align;
                for (char32_t c : value) align += Lower(c);
                SetAlign(align);
            } else if (tag.name == U"font") {
                if (name == U"face") format_.font = FirstFamily(value);
                if (name == U"color")
                    if (auto color = Color(value)) format_.color = *color;
                if (name == U"kerning")
                    if (auto kerning = Number(value)) format_.kerning = *kerning != 0;
                if (name == U"letterspacing")
                    if (auto spacing = Number(value)) format_.letterSpacing = std::clamp(*spacing, -maxLength, maxLength);
                if (name == U"size")
                    if (auto size = Number(value)) {
                        // The sign is checked on the raw value, so " +2" is an absolute size of 2.
                        // "+2" on size 12 gives 14; "-20" on 12 gives -8, which is clamped to 1.
                        const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
                        format_.size = std::clamp(relative ? format_.size + *size : *size, 1.0, maxFontSize);
                    }
            } else if (tag.name == U"a") {
                if (name == U"href") format_.url = EncodeUtf8(value);
                if (name == U"target") format_.target = EncodeUtf8(value);
            } else if (tag.name == U"textformat") {
                if (name == U"leftmargin") SetLength(format_.leftMargin, value, 0);
                if (name == U"rightmargin") SetLength(format_.rightMargin, value, 0);
                if (name == U"blockindent") SetLength(format_.blockIndent, value, 0);
                if (name == U"indent") SetLength(format_.indent, value, -maxLength);
                if (name == U"leading") SetLength(format_.leading, value, -maxLength);
            }
        }
    }

    // Searches from the innermost open tag outward, and an unmatched closing tag does nothing. A
    // match also closes every tag opened inside it and restores the format from before the matched
    // tag, so in "<b><i>x</b>y" the y is plain.
    void Close(const std::u32string& name) {
        auto found = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) { return o.name == name; });
        if (found == open_.rend()) return;
        Flush();
        format_ = found->outer;
        open_.erase(std::next(found).base(), open_.end());
        if (name == U"p") {
            // The break that ends a paragraph looks like the text before it.
            if (text_.empty() && !styled_.empty() && last_ != '\r') {
                text_ += '\r';
                textFormat_ = styled_.back().format;
                last_ = '\r';
            } else {
                Add('\r');
            }
            endsWithParagraphClose_ = true;
        }
    }

    // The first character of pending text fixes `textFormat_`. Adding any character clears the
    // paragraph-close flag.
    void Add(char32_t c) {
        // Every format change flushes first, so pending text has one format.
        if (text_.empty()) textFormat_ = format_;
        text_ += c;
        last_ = c;
        endsWithParagraphClose_ = false;
    }

    // Empties the buffer, so the next Add takes whatever format is then current.
    void Flush() {
        AppendRun(styled_, text_, textFormat_);
        text_.clear();
    }

    const std::u32string& html_;
    TextFormat format_;
    std::vector<Open> open_;
    StyledText styled_;
    std::u32string text_;
    TextFormat textFormat_;
    // Zero before any character, so a leading <p> adds no break.
    char32_t last_ = 0;
    bool endsWithParagraphClose_ = false;
};

}  // namespace

StyledText ParseHtmlText(const std::u32string& html, const TextFormat& base) { return cHtmlReader(html, base).Read(); }

}  // namespace swf
