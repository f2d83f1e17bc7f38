// XML as text: the parser behind XML.parseXML and the escaping that
// XMLNode.toString writes. Pure text work; the script nodes are made from
// its tree in classes/xml_class.cpp.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace swf {

enum XmlNodeType { xmlElement = 1, xmlText = 3 };

// XML.status after a parse.
enum XmlStatus {
    xmlOk = 0,
    xmlCdataUnterminated = -2,
    xmlDeclarationUnterminated = -3,
    xmlDoctypeUnterminated = -4,
    xmlCommentUnterminated = -5,
    xmlElementMalformed = -6,
    xmlAttributeUnterminated = -8,
    xmlEndTagMissing = -9,
    xmlStartTagMissing = -10,
};

struct cXmlParsedNode {
    XmlNodeType type = xmlElement;
    std::string name;   // elements
    std::string value;  // text, entities already decoded
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<cXmlParsedNode> children;
};

struct cXmlParsed {
    cXmlParsedNode root;  // holds the top-level nodes
    std::unique_ptr<std::string> xmlDecl;  // "<?xml ... ?>" when present
    std::unique_ptr<std::string> docTypeDecl;
    XmlStatus status = xmlOk;
};

// What parses before an error stays in the tree, as the reference player
// keeps it. `ignoreWhite` drops text nodes made of white space only.
cXmlParsed ParseXml(const std::string& text, bool ignoreWhite);

// &lt; &gt; &amp; &quot; &apos; and numeric references; unknown ones stay.
std::string DecodeXmlEntities(const std::string& text);
// The five characters that XML reserves, as entities.
std::string EscapeXml(const std::string& text);

}  // namespace swf
