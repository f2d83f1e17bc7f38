#include "swf/style_sheet_class.h"

#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/load_queue.h"
#include "swf/style_sheet_transform.h"
#include "swf/text/style_sheet_parser.h"

#include <iterator>

namespace swf {

namespace {

cValue Construct(cMachine&, const cCall& call) { return call.constructing ? call.self : cValue(); }

// `_css` or `_styles`, made on first use.
cObject* Table(cMachine& vm, cObject* sheet, const char* name) {
    if (cObject* table = vm.GetMember(sheet, name).Object()) return table;
    cObject* made = vm.NewObject();
    vm.SetMember(sheet, name, made);
    return made;
}

// A style is copied in and out, one level deep: the sheet keeps its own
// object, whose values are the script's. Anything but an object is null.
cValue CopyOfStyle(cMachine& vm, const cValue& style) {
    cObject* from = style.Object();
    if (!from) return cValue::Null();
    cObject* copy = vm.NewObject();
    for (const std::string& name : vm.EnumerableNames(from)) vm.SetMember(copy, name, vm.GetMember(from, name));
    return copy;
}

void StoreStyle(cMachine& vm, cObject* sheet, const std::string& selector, const cValue& style) {
    vm.SetMember(Table(vm, sheet, "_css"), selector, style);
    const cValue format = vm.CallMethod(sheet, "transform", {style});
    vm.SetMember(Table(vm, sheet, "_styles"), selector, format);
}

cValue SetStyle(cMachine& vm, const cCall& call) {
    if (cObject* sheet = call.self.Object()) StoreStyle(vm, sheet, vm.ToString(call.Arg(0)), CopyOfStyle(vm, call.Arg(1)));
    return {};
}

cValue GetStyle(cMachine& vm, const cCall& call) {
    cObject* css = vm.GetMember(call.self, "_css").Object();
    return css ? CopyOfStyle(vm, vm.GetMember(css, vm.ToString(call.Arg(0)))) : cValue::Null();
}

cValue GetStyleNames(cMachine& vm, const cCall& call) {
    std::vector<cValue> names;
    if (cObject* css = vm.GetMember(call.self, "_css").Object()) {
        for (const std::string& name : vm.EnumerableNames(css)) names.emplace_back(name);
    }
    return vm.NewArray(names);
}

cValue Clear(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    vm.SetMember(call.self, "_css", vm.NewObject());
    vm.SetMember(call.self, "_styles", vm.NewObject());
    return {};
}

// All or nothing: text with a fault anywhere changes no style.
cValue ParseCss(cMachine& vm, const cCall& call) {
    cObject* sheet = call.self.Object();
    std::vector<StyleRule> rules;
    if (!sheet || !ParseStyleSheet(vm.ToString(call.Arg(0)), rules)) return false;
    for (const StyleRule& rule : rules) {
        cObject* style = vm.NewObject();
        for (const auto& [name, value] : rule.properties) vm.SetMember(style, name, value);
        StoreStyle(vm, sheet, rule.selector, style);
    }
    return true;
}

cValue Load(cMachine& vm, const cCall& call) {
    cObject* sheet = call.self.Object();
    if (!sheet || call.Count() == 0) return false;
    vm.Loads().Add(vm, sheet, vm.ToString(call.Arg(0)), cLoadQueue::Kind::Data);
    return true;
}

// onLoad hears whether the text parsed; a file that could not be read
// (undefined) is never parsed.
cValue OnData(cMachine& vm, const cCall& call) {
    const cValue parsed = call.Arg(0).IsUndefined() ? cValue(false) : vm.CallMethod(call.self, "parse", {call.Arg(0)});
    vm.CallMethod(call.self, "onLoad", {parsed});
    return {};
}

cValue Transform(cMachine& vm, const cCall& call) { return TextFormatOfStyle(vm, call.Arg(0)); }

cValue Nothing(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"setStyle", SetStyle}, {"getStyle", GetStyle}, {"getStyleNames", GetStyleNames},
    {"clear", Clear},       {"parseCSS", ParseCss}, {"parse", ParseCss},
    {"load", Load},         {"onData", OnData},     {"onLoad", Nothing},
    {"transform", Transform},
};

}  // namespace

void InstallStyleSheet(cMachine& vm, cObject* textField) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    cObject* proto = vm.MakeClass(ctor, vm.NewObject());
    vm.DefineMethods(proto, kMethods, std::size(kMethods));
    for (const cMethodEntry& method : kMethods) {
        proto->FindOwn(vm.Key(method.name))->flags |= propDontEnum | propDontDelete | propReadOnly;
    }
    vm.DefineHidden(textField, "StyleSheet", ctor);
    HideBeforeVersion(vm, textField, "StyleSheet", 7);
}

}  // namespace swf
