#include "swf/text_snapshot_class.h"

#include "swf/avm1/machine.h"
#include "swf/movie/movie.h"
#include "swf/movie/text_characters.h"
#include "swf/text/text_encoding.h"
#include "swf/timeline_clip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

// The snapshot's text, with a '\n' between lines, kept on the object under
// a name no script writes.
constexpr const char* kTextKey = "\x01snapshot";

// A '\n' where a record moves to another line; glyphs of fonts the movie
// lacks stand for nothing.
std::u32string CharactersOf(const TextCharacter& text, const cMovie& movie) {
    std::u32string characters;
    for (size_t i = 0; i < text.runs.size(); ++i) {
        const TextCharacter::GlyphRun& run = text.runs[i];
        if (i > 0 && run.y != text.runs[i - 1].y) characters += U'\n';
        const Character* font = movie.Find(run.fontId);
        if (!font || font->kind != CharacterKind::Font) continue;
        for (uint32_t glyph : run.glyphs)
            if (const char32_t code = static_cast<const FontCharacter*>(font)->font->CodeAt(glyph)) characters += code;
    }
    return characters;
}

// The clip's static texts in depth order; each starts a line.
std::u32string StaticTextOf(cClip* clip) {
    auto* timeline = dynamic_cast<cTimelineClip*>(clip);
    if (!timeline) return {};
    std::u32string text;
    for (const auto& [depth, object] : timeline->Timeline().Objects()) {
        if (!object.character || object.character->kind != CharacterKind::Text) continue;
        const std::u32string characters =
            CharactersOf(*static_cast<const TextCharacter*>(object.character), timeline->Timeline().Movie());
        if (characters.empty()) continue;
        if (!text.empty()) text += U'\n';
        text += characters;
    }
    return text;
}

std::u32string SnapshotText(cMachine& vm, const cValue& self) {
    cObject* object = self.Object();
    cProperty* stored = object ? object->FindOwn(vm.Key(kTextKey)) : nullptr;
    return stored ? DecodeUtf8(vm.ToString(stored->value)) : std::u32string();
}

// Characters only: line ends are not counted.
std::u32string WithoutLineEnds(std::u32string text) {
    text.erase(std::remove(text.begin(), text.end(), U'\n'), text.end());
    return text;
}

double Index(cMachine& vm, const cValue& v) {
    const double n = vm.ToNumber(v);
    return std::isfinite(n) ? std::trunc(n) : 0;
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    cClip* clip = call.Count() > 0 ? vm.ClipOf(call.Arg(0)) : nullptr;
    if (self && clip) {
        const std::string key = vm.Key(kTextKey);
        self->Define(key, key, EncodeUtf8(StaticTextOf(clip)), propDontEnum);
    }
    return {};
}

cValue GetCount(cMachine& vm, const cCall& call) {
    return double(WithoutLineEnds(SnapshotText(vm, call.self)).size());
}

// getText(start, end[, includeLineEndings]): at least one character, the
// start held inside the text.
cValue GetText(cMachine& vm, const cCall& call) {
    if (call.Count() < 2 || call.Count() > 3) return {};
    const std::u32string text = SnapshotText(vm, call.self);
    const double count = double(WithoutLineEnds(text).size());
    if (count == 0) return "";
    const double start = std::clamp(Index(vm, call.Arg(0)), 0.0, count - 1);
    const double end = std::clamp(Index(vm, call.Arg(1)), start + 1, count);
    const bool lineEnds = call.Count() == 3 && vm.ToBoolean(call.Arg(2));
    std::u32string out;
    size_t index = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            if (lineEnds && index > start && index < end) out += c;
            continue;
        }
        if (index >= start && index < end) out += c;
        ++index;
    }
    return EncodeUtf8(out);
}

char32_t Folded(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// findText(start, text, caseSensitive): the first match at or after start.
cValue FindText(cMachine& vm, const cCall& call) {
    if (call.Count() != 3) return {};
    std::u32string text = WithoutLineEnds(SnapshotText(vm, call.self));
    std::u32string wanted = DecodeUtf8(vm.ToString(call.Arg(1)));
    const double start = Index(vm, call.Arg(0));
    if (wanted.empty() || start < 0 || start >= double(text.size())) return -1.0;
    if (!vm.ToBoolean(call.Arg(2))) {
        std::transform(text.begin(), text.end(), text.begin(), Folded);
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), Folded);
    }
    const size_t found = text.find(wanted, size_t(start));
    return found == std::u32string::npos ? -1.0 : double(found);
}

cValue Nothing(cMachine&, const cCall&) { return {}; }

cValue GetTextSnapshot(cMachine& vm, const cCall& call) {
    // The class is looked up now: a script may have replaced it.
    return vm.Construct(vm.GetMember(vm.Global(), "TextSnapshot"), {call.self});
}

// The order scripts see when they enumerate a snapshot, newest first.
const cMethodEntry kMethods[] = {
    {"getCount", GetCount},           {"setSelected", Nothing},        {"getSelected", Nothing},
    {"getText", GetText},             {"getSelectedText", Nothing},    {"hitTestTextNearPos", Nothing},
    {"findText", FindText},           {"setSelectColor", Nothing},     {"getTextRunInfo", Nothing},
};

}  // namespace

void InstallTextSnapshot(cMachine& vm) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    cObject* proto = vm.MakeClass(ctor, vm.NewObject());
    // Unlike most built-in methods, these are enumerable.
    for (const cMethodEntry& method : kMethods)
        proto->Define(vm.Key(method.name), method.name, vm.NewNativeFunction(method.fn));
    vm.DefineHidden(vm.Global(), "TextSnapshot", ctor);
    if (cObject* clipProto = vm.Prototypes().movieClip) {
        const cMethodEntry snapshot[] = {{"getTextSnapshot", GetTextSnapshot}};
        vm.DefineMethods(clipProto, snapshot, 1);
    }
}

}  // namespace swf
