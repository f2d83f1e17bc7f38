// What XML and XMLNode share: the node links each script node keeps out of
// the script's sight, and the building and printing of trees.
#pragma once

#include "swf/avm1/machine.h"
#include "swf/avm1/xml_text.h"

#include <vector>

namespace swf {

struct cXmlNodeState final : cNativeState {
    XmlNodeType type = xmlElement;
    cValue name = cValue::Null();   // elements; null for text and documents
    cValue value = cValue::Null();  // text nodes
    cObject* parent = nullptr;
    std::vector<cObject*> children;
    cObject* attributes = nullptr;
    cObject* childNodes = nullptr;  // the array scripts see, refreshed on each read
    cObject* idMap = nullptr;       // documents: the elements parsed with an id, by id

    void VisitReferences(std::vector<cObject*>& out) const override;
};

// The node state of a script value; null for anything that is no node.
cXmlNodeState* XmlNodeOf(const cValue& v);
// Gives `self` (made by XMLNode's or XML's constructor) a node state.
cXmlNodeState& MakeXmlNode(cMachine& vm, cObject* self, XmlNodeType type, cValue nameOrValue);
// A new XMLNode object.
cObject* NewXmlNode(cMachine& vm, XmlNodeType type, cValue nameOrValue);
// Appends script nodes for the parsed nodes below `parsed` to `parent`.
void AppendParsedChildren(cMachine& vm, cObject* parent, const cXmlParsedNode& parsed);
void RemoveXmlChildren(cObject* parent);
// The node as XML text, its children included.
std::string XmlNodeText(cMachine& vm, cObject* node);

}  // namespace swf
