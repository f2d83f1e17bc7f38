/*
 * Turns script values into ExternalInterface's XML text, and XML node trees back into script
 * values, for the static helpers installed on ExternalInterface. ToXml picks an encoding by value
 * type; any object whose length member is a number goes through ArrayToXml, and every other object
 * through ObjectToXml. Each nested value adds one to depth, and past kMaxDepth it is written as
 * undefined, which also ends cycles. ToAs reads nodes only through member lookups (nodeName,
 * childNodes, firstChild, attributes), so any object shaped like an XML node converts. Every
 * length is clamped to the machine's array limit before it is looped over.
 */
#include "swf/avm1/classes/external_interface_values.h"

#include "swf/avm1/machine.h"
#include "swf/avm1/xml_text.h"

#include <algorithm>
#include <iterator>

namespace swf {

namespace {

// Values nested deeper than this (or in a cycle) are cut short.
constexpr int kMaxDepth = 64;

std::string ToXml(cMachine& vm, const cValue& v, int depth);

// A missing or non-numeric length converts to 0, and a negative one is raised to 0, so such values
// yield no elements.
int32_t LengthOf(cMachine& vm, const cValue& v) { return std::max(0, vm.ToInt32(vm.GetMember(v, "length"))); }

std::string ArrayToXml(cMachine& vm, const cValue& a, int depth) {
    std::string out = "<array>";
    const int32_t length = std::min<int32_t>(LengthOf(vm, a), int32_t(cMachine::kMaxArrayLength));
    for (int32_t i = 0; i < length; ++i) {
        const std::string id = std::to_string(i);
        out += "<property id=\"" + id + "\">" + ToXml(vm, vm.GetMember(a, id), depth + 1) + "</property>";
    }
    return out + "</array>";
}

// The first argument is the function's name, which is written elsewhere.
std::string ArgumentsToXml(cMachine& vm, const cValue& a, int depth) {
    std::string out = "<arguments>";
    const int32_t length = std::min<int32_t>(LengthOf(vm, a), int32_t(cMachine::kMaxArrayLength));
    // Starting at index 1 skips the name. Each value is written bare, with no property wrapper and
    // no index.
    for (int32_t i = 1; i < length; ++i) out += ToXml(vm, vm.GetMember(a, std::to_string(i)), depth + 1);
    return out + "</arguments>";
}

std::string ObjectToXml(cMachine& vm, const cValue& o, int depth) {
    std::string out = "<object>";
    if (cObject* object = o.Object()) {
        for (const std::string& name : vm.EnumerableNames(object)) {
            out += "<property id=\"" + name + "\">" + ToXml(vm, vm.GetMember(o, name), depth + 1) + "</property>";
        }
    }
    return out + "</object>";
}

std::string ToXml(cMachine& vm, const cValue& v, int depth) {
    // The top call is depth 0, so values down to depth 64 are written.
    if (depth > kMaxDepth) return "<undefined/>";
    switch (v.Type()) {
    case ValueType::Undefined: return "<undefined/>";
    case ValueType::Null: return "<null/>";
    case ValueType::Boolean: return v.Boolean() ? "<true/>" : "<false/>";
    case ValueType::Number: return "<number>" + vm.ToString(v) + "</number>";
    // An empty text escapes to null, as _escapeXML answers.
    case ValueType::String: return "<string>" + (v.String().empty() ? std::string("null") : EscapeXml(v.String())) + "</string>";
    case ValueType::Object: break;
    }
    // Any object with a numeric length, not only arrays, is encoded as an array.
    if (vm.GetMember(v, "length").IsNumber()) return ArrayToXml(vm, v, depth);
    return ObjectToXml(vm, v, depth);
}

cValue ToAs(cMachine& vm, const cValue& node, int depth);

// The text of the node's first child as it prints, its entities decoded.
std::string FirstText(cMachine& vm, const cValue& node) {
    // The first child is turned into text with ToString and then has its entities decoded, so
    // "&lt;" in a string node reads back as "<".
    return DecodeXmlEntities(vm.ToString(vm.GetMember(node, "firstChild")));
}

// Each child of the node in turn.
template <typename Visit>
void ForEachChild(cMachine& vm, const cValue& node, Visit visit) {
    const cValue children = vm.GetMember(node, "childNodes");
    const int32_t count = std::min<int32_t>(LengthOf(vm, children), int32_t(cMachine::kMaxArrayLength));
    for (int32_t i = 0; i < count; ++i) visit(vm.GetMember(children, std::to_string(i)));
}

// <property id="..."> children, each holding one value.
cValue PropertiesToAs(cMachine& vm, const cValue& node, cObject* target, int depth) {
    ForEachChild(vm, node, [&](const cValue& property) {
        // The property's id comes from its attributes object and becomes the member name. Its
        // first child is the value node.
        const std::string id = vm.ToString(vm.GetMember(vm.GetMember(property, "attributes"), "id"));
        vm.SetMember(target, id, ToAs(vm, vm.GetMember(property, "firstChild"), depth + 1));
    });
    return target;
}

cValue ToAs(cMachine& vm, const cValue& node, int depth) {
    // Anything that is not an object, or that lies past the depth limit, converts to undefined.
    if (!node.IsObject() || depth > kMaxDepth) return {};
    // Names compare as == does: a String object matches its text.
    const cValue name = vm.GetMember(node, "nodeName");
    auto is = [&](const char* kind) { return vm.LooseEquals(name, kind); };
    if (is("number")) return vm.ToNumber(FirstText(vm, node));
    if (is("string")) return FirstText(vm, node);
    if (is("true")) return true;
    if (is("false")) return false;
    if (is("null")) return cValue::Null();
    if (is("array")) return PropertiesToAs(vm, node, vm.NewArray(), depth);
    if (is("object")) return PropertiesToAs(vm, node, vm.NewObject(), depth);
    // A node name outside the seven kinds above converts to undefined.
    return {};
}

cValue ToXmlMethod(cMachine& vm, const cCall& call) { return ToXml(vm, call.Arg(0), 0); }
cValue ArrayToXmlMethod(cMachine& vm, const cCall& call) { return ArrayToXml(vm, call.Arg(0), 0); }
cValue ArgumentsToXmlMethod(cMachine& vm, const cCall& call) { return ArgumentsToXml(vm, call.Arg(0), 0); }
cValue ObjectToXmlMethod(cMachine& vm, const cCall& call) { return ObjectToXml(vm, call.Arg(0), 0); }
cValue ToAsMethod(cMachine& vm, const cCall& call) { return ToAs(vm, call.Arg(0), 0); }
cValue ArrayToAsMethod(cMachine& vm, const cCall& call) { return PropertiesToAs(vm, call.Arg(0), vm.NewArray(), 0); }
cValue ObjectToAsMethod(cMachine& vm, const cCall& call) { return PropertiesToAs(vm, call.Arg(0), vm.NewObject(), 0); }

cValue ArgumentsToAsMethod(cMachine& vm, const cCall& call) {
    std::vector<cValue> values;
    // Each child is itself a value node, read from depth 1. Unlike _argumentsToXML, no leading
    // element is skipped.
    ForEachChild(vm, call.Arg(0), [&](const cValue& child) { values.push_back(ToAs(vm, child, 1)); });
    return vm.NewArray(values);
}

const cMethodEntry kMethods[] = {
    {"_toXML", ToXmlMethod},           {"_arrayToXML", ArrayToXmlMethod}, {"_argumentsToXML", ArgumentsToXmlMethod},
    {"_objectToXML", ObjectToXmlMethod}, {"_toAS", ToAsMethod},           {"_arrayToAS", ArrayToAsMethod},
    {"_objectToAS", ObjectToAsMethod},   {"_argumentsToAS", ArgumentsToAsMethod},
};

}  // namespace

void DefineExternalInterfaceValueHelpers(cMachine& vm, cObject* externalInterface) {
    vm.DefineMethods(externalInterface, kMethods, std::size(kMethods));
}

}  // namespace swf
