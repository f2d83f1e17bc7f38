// ExternalInterface: a saver has no container page to talk to, so it is
// never available; its text helpers work as they do anywhere.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/external_interface_values.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/xml_text.h"

#include <iterator>

namespace swf {

namespace {

// The helpers answer null for no text at all.
bool TextArg(cMachine& vm, const cCall& call, std::string& text) {
    // With no argument, or an argument whose text is empty, every helper answers null.
    if (call.Count() == 0) return false;
    text = vm.ToString(call.Arg(0));
    return !text.empty();
}

cValue EscapeXmlText(cMachine& vm, const cCall& call) {
    std::string text;
    if (!TextArg(vm, call, text)) return cValue::Null();
    return EscapeXml(text);
}

// Only the five entities, spelled in lower case, in one pass.
cValue UnescapeXml(cMachine& vm, const cCall& call) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text, out;
    if (!TextArg(vm, call, text)) return cValue::Null();
    // A single pass: replaced text is not scanned again, so "&amp;lt;" becomes "&lt;", not "<".
    // Upper-case and numeric entities are copied as written.
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            // Near the end of the text, fewer characters remain than the entity has, so the
            // comparison fails and the character is copied.
            if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out += c;
                i += std::char_traits<char>::length(entity);
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

cValue JsQuoteString(cMachine& vm, const cCall& call) {
    std::string text, out;
    if (!TextArg(vm, call, text)) return cValue::Null();
    for (char c : text) {
        // Only double quotes get a backslash; backslashes and every other character pass through,
        // so a"b becomes a\"b.
        if (c == '"') out += '\\';
        out += c;
    }
    return out;
}

// Without a container, addCallback always fails and call always answers null.
cValue AddCallback(cMachine&, const cCall&) { return false; }
cValue Call(cMachine&, const cCall&) { return cValue::Null(); }
cValue Construct(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"addCallback", AddCallback},
    {"call", Call},
    {"_escapeXML", EscapeXmlText},
    {"_unescapeXML", UnescapeXml},
    {"_jsQuoteString", JsQuoteString},
};

}  // namespace

void InstallExternalInterface(cMachine& vm) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, vm.NewObject());
    // The methods go on the constructor itself, as statics; the prototype made above gets none.
    vm.DefineMethods(ctor, kMethods, std::size(kMethods));
    DefineExternalInterfaceValueHelpers(vm, ctor);
    vm.DefineHidden(ctor, "available", false);
    // An existing flash object is reused, otherwise a hidden one is made. flash.external, however,
    // is always replaced with a new object holding only ExternalInterface.
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* external = vm.NewObject();
    vm.SetMember(flash, "external", external);
    vm.SetMember(external, "ExternalInterface", ctor);
}

}  // namespace swf
