// XMLNode: one node of an XML tree, its links as read-only properties.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/xml_node.h"

#include <algorithm>
#include <iterator>

namespace swf {

// Trees deeper than this are printed only down to it: a script can nest
// nodes without end, the C++ stack cannot.
constexpr int kMaxPrintDepth = 1024;

// Reports each object the node holds outside script properties: parent, children, attributes, the
// childNodes array and the id map.
void cXmlNodeState::VisitReferences(std::vector<cObject*>& out) const {
    if (parent) out.push_back(parent);
    out.insert(out.end(), children.begin(), children.end());
    if (attributes) out.push_back(attributes);
    if (childNodes) out.push_back(childNodes);
    if (idMap) out.push_back(idMap);
}

cXmlNodeState* XmlNodeOf(const cValue& v) {
    cObject* o = v.Object();
    return o ? dynamic_cast<cXmlNodeState*>(o->NativeState()) : nullptr;
}

cXmlNodeState& MakeXmlNode(cMachine& vm, cObject* self, XmlNodeType type, cValue nameOrValue) {
    auto state = std::make_unique<cXmlNodeState>();
    state->type = type;
    (type == xmlText ? state->value : state->name) = std::move(nameOrValue);
    // Each node gets its own new attributes object. A state already on self is replaced and not
    // merged.
    state->attributes = vm.NewObject();
    cXmlNodeState& made = *state;
    self->SetNativeState(std::move(state));
    // The returned reference points into the state that self now owns.
    return made;
}

// A movie may give XMLNode another prototype; the nodes parsed or made
// afterwards take it.
cObject* CurrentXmlNodePrototype(cMachine& vm) {
    cObject* original = vm.Prototypes().xmlNode;
    const cProperty* ctor = original->FindOwn(vm.Key("constructor"));
    // The original prototype's own constructor property leads to that constructor's current
    // prototype. If that is no object, the original prototype is used.
    cObject* current = ctor && ctor->value.Object() ? vm.GetMember(ctor->value, "prototype").Object() : nullptr;
    return current ? current : original;
}

cObject* NewXmlNode(cMachine& vm, XmlNodeType type, cValue nameOrValue) {
    cObject* node = vm.NewObject(CurrentXmlNodePrototype(vm));
    MakeXmlNode(vm, node, type, std::move(nameOrValue));
    return node;
}

namespace {

// A childNodes array that a script kept follows every change of the tree.
void RefreshChildNodes(cXmlNodeState& state) {
    // The array's elements are rewritten from children, so a script's own writes to it are lost at
    // the next change. Before childNodes is first read there is no array, and nothing is done.
    if (state.childNodes) state.childNodes->SetElements({state.children.begin(), state.children.end()});
}

void Detach(cObject* node) {
    cXmlNodeState* state = XmlNodeOf(node);
    // A node without a parent is left as it is.
    if (!state || !state->parent) return;
    cXmlNodeState& parent = *XmlNodeOf(state->parent);
    parent.children.erase(std::remove(parent.children.begin(), parent.children.end(), node), parent.children.end());
    RefreshChildNodes(parent);
    state->parent = nullptr;
}

bool IsSelfOrAncestor(cObject* candidate, cObject* node) {
    // Walks up the parent links from node, for at most 1 << 20 steps. Insert uses it to keep a
    // node out of its own subtree.
    for (int depth = 0; node && depth < 1 << 20; ++depth) {
        if (node == candidate) return true;
        node = XmlNodeOf(node)->parent;
    }
    return false;
}

// Puts `child` into `parent` before `before` (null: at the end); a node
// never goes inside itself.
bool Insert(cObject* parent, cObject* child, cObject* before) {
    cXmlNodeState* p = XmlNodeOf(parent);
    // Insert fails when parent or child is no node, or when child is parent or one of its
    // ancestors.
    if (!p || !XmlNodeOf(child) || IsSelfOrAncestor(child, parent)) return false;
    // A given before must be a current child of parent and must differ from child.
    if (before && (!XmlNodeOf(before) || XmlNodeOf(before)->parent != parent || before == child)) return false;
    // Detach runs before the position is searched. If child already sits in p, erasing it would
    // otherwise invalidate the iterator.
    Detach(child);
    auto at = before ? std::find(p->children.begin(), p->children.end(), before) : p->children.end();
    p->children.insert(at, child);
    RefreshChildNodes(*p);
    XmlNodeOf(child)->parent = parent;
    return true;
}

// The attributes in the order they were written (enumeration lists newest first).
std::vector<std::pair<std::string, cValue>> Attributes(cMachine& vm, cObject* attributes) {
    std::vector<std::pair<std::string, cValue>> list;
    for (const cProperty* p : attributes->EnumerableProperties()) list.emplace_back(p->name, p->value);
    // The properties are reversed so that attributes print in the order they were set.
    std::reverse(list.begin(), list.end());
    (void)vm;
    return list;
}

void Print(cMachine& vm, cObject* node, int depth, std::string& out) {
    cXmlNodeState& state = *XmlNodeOf(node);
    if (state.type == xmlText) {
        // A text node with a null or undefined value prints nothing.
        if (!state.value.IsNullish()) out += EscapeXml(vm.ToString(state.value));
        return;
    }
    bool named = !state.name.IsNullish();
    // A document has no name, so it prints only its children.
    if (named) {
        out += "<" + vm.ToString(state.name);
        for (const auto& [name, value] : Attributes(vm, state.attributes))
            out += " " + name + "=\"" + EscapeXml(vm.ToString(value)) + "\"";
        // A childless element closes itself, as in <c />. An element with children prints as <a
        // b="1"><c /></a>. Attribute values are escaped; names are not.
        if (state.children.empty()) {
            out += " />";
            return;
        }
        out += ">";
    }
    // Past kMaxPrintDepth the tags still print, but the children are left out.
    if (depth < kMaxPrintDepth) {
        // A getter run by ToString may change the tree: walk a copy.
        std::vector<cObject*> children = state.children;
        for (cObject* child : children) Print(vm, child, depth + 1, out);
    }
    if (named) out += "</" + vm.ToString(state.name) + ">";
}

cXmlNodeState* Self(const cCall& call) { return XmlNodeOf(call.self); }

cValue OrNull(cObject* o) { return o ? cValue(o) : cValue::Null(); }

cObject* Sibling(cObject* node, int step) {
    cXmlNodeState* state = XmlNodeOf(node);
    if (!state || !state->parent) return nullptr;
    auto& siblings = XmlNodeOf(state->parent)->children;
    auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.end()) return nullptr;
    // The step is added to the node's index among its siblings. Stepping past either end gives
    // null.
    ptrdiff_t index = (at - siblings.begin()) + step;
    return index >= 0 && index < ptrdiff_t(siblings.size()) ? siblings[size_t(index)] : nullptr;
}

std::string Prefix(cMachine& vm, const cXmlNodeState& state) {
    std::string name = vm.ToString(state.name);
    size_t colon = name.find(':');
    // The prefix is the text before the first colon. "x:y" gives "x", and a name with no colon
    // gives "".
    return colon == std::string::npos ? "" : name.substr(0, colon);
}

// Whether an attribute declares a namespace, and for which prefix. The
// format's player reads any name starting "xmlns" as one: "xmlns:p" for
// "p", anything else ("xmlns", "xmlns:", "xmlnsabc") for the default.
bool DeclaresNamespace(const std::string& attribute, std::string& prefix) {
    if (attribute.compare(0, 5, "xmlns") != 0) return false;
    prefix = attribute.size() > 5 && attribute[5] == ':' ? attribute.substr(6) : std::string();
    return true;
}

// The value of the nearest, first declaration for `prefix` ("" for the default).
cValue NamespaceFor(cMachine& vm, cObject* node, const std::string& prefix) {
    // Nearer nodes win. Within one node, the first declaration in written order wins. When no
    // declaration matches, the result is null.
    for (int depth = 0; node && depth < 1 << 20; ++depth) {
        cXmlNodeState& state = *XmlNodeOf(node);
        for (const auto& [name, value] : Attributes(vm, state.attributes)) {
            std::string declared;
            if (DeclaresNamespace(name, declared) && declared == prefix) return value;
        }
        node = state.parent;
    }
    return cValue::Null();
}

cValue GetFirstChild(cMachine&, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    // A node with no children gives null; a non-node self gives undefined. The other link getters
    // follow the same split.
    return OrNull(s->children.empty() ? nullptr : s->children.front());
}

cValue GetLastChild(cMachine&, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    return OrNull(s->children.empty() ? nullptr : s->children.back());
}

cValue GetNextSibling(cMachine&, const cCall& call) {
    return Self(call) ? OrNull(Sibling(call.self.Object(), 1)) : cValue();
}

cValue GetPreviousSibling(cMachine&, const cCall& call) {
    return Self(call) ? OrNull(Sibling(call.self.Object(), -1)) : cValue();
}

cValue GetParentNode(cMachine&, const cCall& call) { return Self(call) ? OrNull(Self(call)->parent) : cValue(); }

cValue GetChildNodes(cMachine& vm, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    // The array is made once and then kept current by RefreshChildNodes, so every read answers the
    // same object.
    if (!s->childNodes) {
        s->childNodes = vm.NewArray();
        RefreshChildNodes(*s);
    }
    return s->childNodes;
}

cValue GetNodeType(cMachine&, const cCall& call) { return Self(call) ? cValue(int(Self(call)->type)) : cValue(); }
cValue GetNodeName(cMachine&, const cCall& call) { return Self(call) ? Self(call)->name : cValue(); }
cValue GetNodeValue(cMachine&, const cCall& call) { return Self(call) ? Self(call)->value : cValue(); }
cValue GetAttributes(cMachine&, const cCall& call) { return Self(call) ? cValue(Self(call)->attributes) : cValue(); }

// Undefined leaves the name as it was.
cValue SetNodeName(cMachine&, const cCall& call) {
    cXmlNodeState* s = Self(call);
    // Null is stored as a name, and a node given null prints without tags.
    if (s && !call.Arg(0).IsUndefined()) s->name = call.Arg(0);
    return {};
}

cValue SetNodeValue(cMachine&, const cCall& call) {
    // Any value is stored, undefined included.
    if (cXmlNodeState* s = Self(call)) s->value = call.Arg(0);
    return {};
}

cValue SetAttributes(cMachine&, const cCall& call) {
    cXmlNodeState* s = Self(call);
    // Non-object values are ignored.
    if (s && call.Arg(0).Object()) s->attributes = call.Arg(0).Object();
    return {};
}

cValue GetPrefix(cMachine& vm, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    // A node without a name (a text node or a document) has a null prefix.
    return s->name.IsNullish() ? cValue::Null() : cValue(Prefix(vm, *s));
}

cValue GetLocalName(cMachine& vm, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    if (s->name.IsNullish()) return cValue::Null();
    std::string name = vm.ToString(s->name);
    // Everything after the first colon is the local name, so "a:b:c" gives "b:c". A name with no
    // colon comes back whole.
    return name.substr(name.find(':') == std::string::npos ? 0 : name.find(':') + 1);
}

cValue GetNamespaceUri(cMachine& vm, const cCall& call) {
    cXmlNodeState* s = Self(call);
    if (!s) return {};
    if (s->name.IsNullish()) return cValue::Null();
    // A name with no prefix looks up the default namespace.
    return NamespaceFor(vm, call.self.Object(), Prefix(vm, *s));
}

cValue GetNamespaceForPrefix(cMachine& vm, const cCall& call) {
    if (!Self(call)) return {};
    return NamespaceFor(vm, call.self.Object(), vm.ToString(call.Arg(0)));
}

cValue GetPrefixForNamespace(cMachine& vm, const cCall& call) {
    if (!Self(call)) return {};
    std::string uri = vm.ToString(call.Arg(0));
    for (cObject* node = call.self.Object(); node; node = XmlNodeOf(node)->parent) {
        for (const auto& [name, value] : Attributes(vm, XmlNodeOf(node)->attributes)) {
            std::string declared;
            // The value is compared first and the name checked second. The nearest node's first
            // matching declaration wins, and a default declaration answers "".
            if (vm.ToString(value) == uri && DeclaresNamespace(name, declared)) return declared;
        }
    }
    return cValue::Null();
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    // Only a call through new builds a node. XMLNode(...) called as a function answers undefined.
    if (!call.constructing || !self) return {};
    int type = vm.ToInt32(call.Arg(0));
    // Any type number other than text's makes an element. The second argument becomes the value or
    // name.
    MakeXmlNode(vm, self, type == xmlText ? xmlText : xmlElement, call.Arg(1));
    return call.self;
}

// A child of this node already stays where it is; one of another node moves.
cValue AppendChild(cMachine&, const cCall& call) {
    const cXmlNodeState* child = XmlNodeOf(call.Arg(0));
    if (Self(call) && !(child && child->parent == call.self.Object()))
        Insert(call.self.Object(), call.Arg(0).Object(), nullptr);
    return {};
}

cValue InsertBefore(cMachine&, const cCall& call) {
    // A null or non-object reference node inserts nothing. The call is not treated as an append.
    if (Self(call) && call.Arg(1).Object()) Insert(call.self.Object(), call.Arg(0).Object(), call.Arg(1).Object());
    return {};
}

cValue RemoveNode(cMachine&, const cCall& call) {
    // Removes this node from its parent. The node's own children stay with it.
    if (Self(call)) Detach(call.self.Object());
    return {};
}

cValue HasChildNodes(cMachine&, const cCall& call) {
    return Self(call) ? cValue(!Self(call)->children.empty()) : cValue();
}

cObject* Clone(cMachine& vm, cObject* node, bool deep, int depth) {
    cXmlNodeState& state = *XmlNodeOf(node);
    // The copy takes the current XMLNode prototype and has no parent.
    cObject* copy = NewXmlNode(vm, state.type, state.type == xmlText ? state.value : state.name);
    cXmlNodeState& copied = *XmlNodeOf(copy);
    // Attribute values are copied into the copy's own attributes object, not shared.
    for (const auto& [name, value] : Attributes(vm, state.attributes)) vm.SetMember(copied.attributes, name, value);
    // A shallow clone has no children. A deep clone stops copying at kMaxPrintDepth levels.
    if (deep && depth < kMaxPrintDepth) {
        for (cObject* child : state.children) Insert(copy, Clone(vm, child, true, depth + 1), nullptr);
    }
    return copy;
}

cValue CloneNode(cMachine& vm, const cCall& call) {
    if (!Self(call)) return {};
    return Clone(vm, call.self.Object(), vm.ToBoolean(call.Arg(0)), 0);
}

cValue ToString(cMachine& vm, const cCall& call) {
    if (!Self(call)) return "[object Object]";
    return XmlNodeText(vm, call.self.Object());
}

const cMethodEntry kMethods[] = {
    {"appendChild", AppendChild},
    {"insertBefore", InsertBefore},
    {"removeNode", RemoveNode},
    {"cloneNode", CloneNode},
    {"hasChildNodes", HasChildNodes},
    {"toString", ToString},
    {"getNamespaceForPrefix", GetNamespaceForPrefix},
    {"getPrefixForNamespace", GetPrefixForNamespace},
};

const cAccessorEntry kAccessors[] = {
    {"firstChild", GetFirstChild, nullptr},
    {"lastChild", GetLastChild, nullptr},
    {"nextSibling", GetNextSibling, nullptr},
    {"previousSibling", GetPreviousSibling, nullptr},
    {"parentNode", GetParentNode, nullptr},
    {"childNodes", GetChildNodes, nullptr},
    {"nodeType", GetNodeType, nullptr},
    {"nodeName", GetNodeName, SetNodeName},
    {"nodeValue", GetNodeValue, SetNodeValue},
    {"attributes", GetAttributes, SetAttributes},
    {"prefix", GetPrefix, nullptr},
    {"localName", GetLocalName, nullptr},
    {"namespaceURI", GetNamespaceUri, nullptr},
};

}  // namespace

void AppendParsedChildren(cMachine& vm, cObject* parent, const cXmlParsedNode& parsed) {
    for (const cXmlParsedNode& child : parsed.children) {
        // Each node is inserted before its children are added. Attributes are set in parse order,
        // which the Attributes reversal turns back into written order.
        cObject* node = NewXmlNode(vm, child.type, child.type == xmlText ? cValue(child.value) : cValue(child.name));
        for (const auto& [name, value] : child.attributes) vm.SetMember(XmlNodeOf(node)->attributes, name, value);
        Insert(parent, node, nullptr);
        AppendParsedChildren(vm, node, child);
    }
}

void RemoveXmlChildren(cObject* parent) {
    cXmlNodeState* state = XmlNodeOf(parent);
    if (!state) return;
    // Parent links are cleared here directly instead of through Detach, which would erase the
    // children one by one.
    for (cObject* child : state->children) XmlNodeOf(child)->parent = nullptr;
    state->children.clear();
    RefreshChildNodes(*state);
}

std::string XmlNodeText(cMachine& vm, cObject* node) {
    std::string out;
    // A non-node gives an empty text.
    if (XmlNodeOf(node)) Print(vm, node, 0, out);
    return out;
}

void InstallXmlNode(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    // Both InstallXml and CurrentXmlNodePrototype read this prototype, so this installer must run
    // before InstallXml.
    vm.MutablePrototypes().xmlNode = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineAccessors(prototype, kAccessors, std::size(kAccessors), propDontEnum | propDontDelete);
    vm.DefineHidden(vm.Global(), "XMLNode", ctor);
}

}  // namespace swf
