// XML: a document node that parses text, prints itself with its
// declarations, and loads from a companion file.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/text_loading.h"
#include "swf/avm1/classes/xml_node.h"

#include <iterator>

namespace swf {

namespace {

bool Inherits(cObject* o, cObject* prototype) {
    int depth = 0;
    // Starts at o's prototype and not at o. The walk stops after 256 links, so a cyclic chain
    // still ends.
    for (cObject* p = o ? o->Proto() : nullptr; p && depth < 256; p = p->Proto(), ++depth) {
        if (p == prototype) return true;
    }
    return false;
}

cObject* IdMapOf(cMachine& vm, cXmlNodeState& document) {
    // The map is made on first need and then kept, so later parses add to the same object.
    if (!document.idMap) document.idMap = vm.NewObject();
    return document.idMap;
}

// Elements parsed with an id join the document's map; the map keeps what
// earlier parses put there, and what scripts add.
void MapIds(cMachine& vm, cObject* idMap, cObject* node, int depth) {
    cXmlNodeState* state = XmlNodeOf(node);
    // Nesting below depth 256 is not mapped.
    if (!state || depth > 256) return;
    if (state->type == xmlElement && state->attributes) {
        // Only an own "id" attribute counts. Its value becomes the key as a string, and a later
        // element with the same id replaces an earlier one.
        if (const cProperty* id = state->attributes->FindOwn(vm.Key("id"))) vm.SetMember(idMap, vm.ToString(id->value), node);
    }
    for (cObject* child : state->children) MapIds(vm, idMap, child, depth + 1);
}

void Parse(cMachine& vm, cObject* document, const std::string& text) {
    // ignoreWhite is read from the document, so an instance value overrides the prototype's
    // default of false.
    cXmlParsed parsed = ParseXml(text, vm.ToBoolean(vm.GetMember(document, "ignoreWhite")));
    // Old children are dropped before new ones are added. The id map is not cleared, and xmlDecl
    // and docTypeDecl are written only when the new text has them, so earlier values can remain.
    RemoveXmlChildren(document);
    AppendParsedChildren(vm, document, parsed.root);
    cObject* idMap = IdMapOf(vm, *XmlNodeOf(document));
    for (cObject* child : XmlNodeOf(document)->children) MapIds(vm, idMap, child, 0);
    if (parsed.xmlDecl) vm.SetMember(document, "xmlDecl", *parsed.xmlDecl);
    if (parsed.docTypeDecl) vm.SetMember(document, "docTypeDecl", *parsed.docTypeDecl);
    // status is written on every parse.
    vm.SetMember(document, "status", int(parsed.status));
}

// Called by super() from a subclass as well as by new.
cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    // Accepts a call through new, or a super() call whose self inherits from XML. Any other call
    // answers undefined and makes no node.
    if (!self || !(call.constructing || Inherits(self, vm.Prototypes().xml))) return {};
    MakeXmlNode(vm, self, xmlElement, cValue::Null());
    // A null or undefined argument gives an empty document without parsing, so status is not set.
    if (call.Count() > 0 && !call.Arg(0).IsNullish()) Parse(vm, self, vm.ToString(call.Arg(0)));
    return call.self;
}

cValue ParseXmlMethod(cMachine& vm, const cCall& call) {
    // On a non-node the call does nothing. A missing argument is parsed as the string form of
    // undefined.
    if (XmlNodeOf(call.self)) Parse(vm, call.self.Object(), vm.ToString(call.Arg(0)));
    return {};
}

cValue CreateElement(cMachine& vm, const cCall& call) { return NewXmlNode(vm, xmlElement, call.Arg(0)); }
cValue CreateTextNode(cMachine& vm, const cCall& call) { return NewXmlNode(vm, xmlText, call.Arg(0)); }

cValue ToString(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!XmlNodeOf(call.self)) return "[object Object]";
    std::string out;
    // Declarations come first, in this order, and are written as stored. The tree text follows.
    for (const char* declaration : {"xmlDecl", "docTypeDecl"}) {
        cValue text = vm.GetMember(self, declaration);
        if (!text.IsUndefined()) out += vm.ToString(text);
    }
    return out + XmlNodeText(vm, self);
}

cValue GetIdMap(cMachine& vm, const cCall& call) {
    cXmlNodeState* document = XmlNodeOf(call.self);
    return document ? cValue(IdMapOf(vm, *document)) : cValue();
}

cValue SetIdMap(cMachine&, const cCall& call) {
    cXmlNodeState* document = XmlNodeOf(call.self);
    // Only an object can replace the map. Other values are ignored.
    if (document && call.Arg(0).Object()) document->idMap = call.Arg(0).Object();
    return {};
}

const cAccessorEntry kAccessors[] = {
    {"idMap", GetIdMap, SetIdMap},
};

cValue OnData(cMachine& vm, const cCall& call) { return DeliverLoadedText(vm, call, "parseXML"); }

const cMethodEntry kMethods[] = {
    {"parseXML", ParseXmlMethod},
    {"createElement", CreateElement},
    {"createTextNode", CreateTextNode},
    {"toString", ToString},
    {"onData", OnData},
};

}  // namespace

void InstallXml(cMachine& vm) {
    // The XML prototype inherits from XMLNode's, so InstallXmlNode must run first to set
    // Prototypes().xmlNode.
    cObject* prototype = vm.NewObject(vm.Prototypes().xmlNode);
    vm.MutablePrototypes().xml = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    DefineTextLoadingMethods(vm, prototype);
    vm.DefineAccessors(prototype, kAccessors, std::size(kAccessors), propDontEnum | propDontDelete);
    vm.DefineHidden(prototype, "ignoreWhite", false);
    vm.DefineHidden(prototype, "contentType", "application/x-www-form-urlencoded");
    vm.DefineHidden(vm.Global(), "XML", ctor);
}

}  // namespace swf
