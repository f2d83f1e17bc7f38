#include "swf/avm1/xml_text.h"

#include <cstdint>
#include <cstring>

namespace swf {

namespace {

// Deeper nesting is refused as malformed: the tree is walked recursively.
constexpr size_t kMaxDepth = 512;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllWhite(const std::string& text) {
    for (char c : text) {
        if (!IsWhite(c)) return false;
    }
    return true;
}

void AppendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The character a numeric reference body ("#39", "#x27") stands for; 0 when
// it is none.
uint32_t NumericReference(const std::string& body) {
    if (body.size() < 2 || body[0] != '#') return 0;
    bool hex = body[1] == 'x' || body[1] == 'X';
    size_t start = hex ? 2 : 1;
    if (start >= body.size()) return 0;
    uint32_t code = 0;
    for (size_t i = start; i < body.size(); ++i) {
        char c = body[i];
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                    : -1;
        if (digit < 0) return 0;
        code = code * (hex ? 16 : 10) + uint32_t(digit);
        if (code > 0x10FFFF) return 0;
    }
    return code;
}

class cXmlParser {
public:
    cXmlParser(const std::string& text, bool ignoreWhite) : text_(text), ignoreWhite_(ignoreWhite) {}

    cXmlParsed Parse() {
        open_.push_back(&result_.root);
        while (pos_ < text_.size() && result_.status == xmlOk) {
            if (text_[pos_] == '<')
                Markup();
            else
                Text();
        }
        if (result_.status == xmlOk && open_.size() > 1) result_.status = xmlEndTagMissing;
        return std::move(result_);
    }

private:
    cXmlParsedNode& Current() { return *open_.back(); }

    void AddText(std::string value) {
        if (ignoreWhite_ && AllWhite(value)) return;
        cXmlParsedNode node;
        node.type = xmlText;
        node.value = std::move(value);
        Current().children.push_back(std::move(node));
    }

    void Text() {
        size_t end = text_.find('<', pos_);
        if (end == std::string::npos) end = text_.size();
        AddText(DecodeXmlEntities(text_.substr(pos_, end - pos_)));
        pos_ = end;
    }

    bool StartsWith(const char* prefix) const { return text_.compare(pos_, std::strlen(prefix), prefix) == 0; }

    // Skips to just past `terminator`; false (and the status) when it never comes.
    bool SkipPast(const char* terminator, XmlStatus failure, std::string* body = nullptr) {
        size_t end = text_.find(terminator, pos_);
        if (end == std::string::npos) {
            result_.status = failure;
            return false;
        }
        if (body) *body = text_.substr(pos_, end - pos_);
        pos_ = end + std::strlen(terminator);
        return true;
    }

    void Markup() {
        size_t start = pos_;
        if (StartsWith("<!--")) {
            pos_ += 4;
            SkipPast("-->", xmlCommentUnterminated);
        } else if (StartsWith("<![CDATA[")) {
            pos_ += 9;
            std::string body;
            if (SkipPast("]]>", xmlCdataUnterminated, &body)) AddText(std::move(body));
        } else if (StartsWith("<?")) {
            if (SkipPast("?>", xmlDeclarationUnterminated))
                result_.xmlDecl = std::make_unique<std::string>(text_.substr(start, pos_ - start));
        } else if (StartsWith("<!")) {
            if (SkipPast(">", xmlDoctypeUnterminated))
                result_.docTypeDecl = std::make_unique<std::string>(text_.substr(start, pos_ - start));
        } else if (StartsWith("</")) {
            EndTag();
        } else {
            StartTag();
        }
    }

    std::string Name() {
        size_t start = pos_;
        while (pos_ < text_.size() && !IsWhite(text_[pos_]) && !std::strchr("/>=", text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }

    void SkipWhite() {
        while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
    }

    void EndTag() {
        pos_ += 2;
        std::string name = Name();
        SkipWhite();
        if (pos_ >= text_.size() || text_[pos_] != '>') {
            result_.status = xmlElementMalformed;
            return;
        }
        ++pos_;
        if (open_.size() <= 1 || Current().name != name) {
            result_.status = xmlStartTagMissing;
            return;
        }
        open_.pop_back();
    }

    void StartTag() {
        ++pos_;
        cXmlParsedNode node;
        node.name = Name();
        if (node.name.empty()) {
            result_.status = xmlElementMalformed;
            return;
        }
        for (;;) {
            SkipWhite();
            if (pos_ >= text_.size()) {
                result_.status = xmlElementMalformed;
                return;
            }
            if (text_[pos_] == '>' || StartsWith("/>")) break;
            if (!Attribute(node)) return;
        }
        bool empty = text_[pos_] == '/';
        pos_ += empty ? 2 : 1;
        Current().children.push_back(std::move(node));
        // Only the newest node of the open one grows, so the pointer stays good.
        if (empty) return;
        if (open_.size() > kMaxDepth) {
            result_.status = xmlElementMalformed;
            return;
        }
        open_.push_back(&Current().children.back());
    }

    bool Attribute(cXmlParsedNode& node) {
        std::string name = Name();
        SkipWhite();
        if (name.empty() || pos_ >= text_.size() || text_[pos_] != '=') {
            result_.status = xmlElementMalformed;
            return false;
        }
        ++pos_;
        SkipWhite();
        if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
            result_.status = xmlElementMalformed;
            return false;
        }
        char quote = text_[pos_++];
        size_t end = text_.find(quote, pos_);
        if (end == std::string::npos) {
            result_.status = xmlAttributeUnterminated;
            return false;
        }
        std::string value = DecodeXmlEntities(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        for (auto& attribute : node.attributes) {
            if (attribute.first == name) {
                attribute.second = std::move(value);
                return true;
            }
        }
        node.attributes.emplace_back(std::move(name), std::move(value));
        return true;
    }

    const std::string& text_;
    bool ignoreWhite_;
    size_t pos_ = 0;
    cXmlParsed result_;
    std::vector<cXmlParsedNode*> open_;
};

}  // namespace

cXmlParsed ParseXml(const std::string& text, bool ignoreWhite) { return cXmlParser(text, ignoreWhite).Parse(); }

std::string DecodeXmlEntities(const std::string& text) {
    static const struct {
        const char* name;
        char character;
    } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string::npos;
        // A reference never holds another '&': "&&amp;" keeps its first '&'.
        if (semicolon == std::string::npos || text.find('&', i + 1) < semicolon) {
            out += text[i++];
            continue;
        }
        std::string body = text.substr(i + 1, semicolon - i - 1);
        bool known = false;
        for (const auto& named : kNamed) {
            if (body == named.name) {
                out += named.character;
                known = true;
            }
        }
        if (uint32_t code = NumericReference(body)) {
            AppendUtf8(code, out);
            known = true;
        }
        if (known) {
            i = semicolon + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace swf
