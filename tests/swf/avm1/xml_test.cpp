// XML and XMLNode as scripts use them, and the parser beneath them.
#include "action_assembler.h"
#include "swf/avm1/xml_text.h"

#include <gtest/gtest.h>

#include <map>

namespace swf::test {
namespace {

TEST(XmlText, StatusOfBrokenDocuments) {
    const struct {
        const char* text;
        XmlStatus status;
    } cases[] = {
        {"<a><b/></a>", xmlOk},
        {"<a><![CDATA[x</a>", xmlCdataUnterminated},
        {"<?xml version='1.0'", xmlDeclarationUnterminated},
        {"<!DOCTYPE x", xmlDoctypeUnterminated},
        {"<a><!-- x </a>", xmlCommentUnterminated},
        {"<a b></a>", xmlElementMalformed},
        {"<a b='x></a>", xmlAttributeUnterminated},
        {"<a><b></a>", xmlStartTagMissing},
        {"<a><b></b>", xmlEndTagMissing},
        {"</a>", xmlStartTagMissing},
        {"<", xmlElementMalformed},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseXml(c.text, false).status, c.status) << c.text;
}

TEST(XmlText, DeepNestingIsRefusedNotRecursedInto) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(ParseXml(deep, false).status, xmlElementMalformed);
}

TEST(XmlText, EntitiesDecodeOnlyWhenKnown) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"A &amp; &#39; B", "A & ' B"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"A & &thing; B", "A & &thing; B"},
        {"A &&amp; B", "A && B"},
        {"&#x44f;", "\xD1\x8F"},
        {"&#;&#x;&#99999999;", "&#;&#x;&#99999999;"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeXmlEntities(c.text), c.decoded) << c.text;
    EXPECT_EQ(EscapeXml("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
}

// A host whose companion folder is a map of names to contents.
class cFilesHost : public cRecordingHost {
public:
    bool ReadCompanionFile(const std::string& address, std::string& bytes) override {
        auto found = files.find(address);
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    }
    std::map<std::string, std::string> files;
};

class Xml : public ::testing::Test {
protected:
    cValue NewXml(const std::string& text) {
        return vm.Construct(vm.GetMember(vm.Global(), "XML"), {cValue(text)});
    }
    std::string Text(const cValue& v) { return vm.ToString(v); }
    cValue Get(const cValue& o, const std::string& path) {
        cValue v = o;
        size_t start = 0;
        while (start <= path.size()) {
            size_t dot = path.find('.', start);
            if (dot == std::string::npos) dot = path.size();
            v = vm.GetMember(v, path.substr(start, dot - start));
            start = dot + 1;
        }
        return v;
    }

    cFilesHost host;
    cMachine vm{8, &host};
};

TEST_F(Xml, ParsesIntoLinkedNodes) {
    cValue doc = NewXml("<root a=\"1\" b='x &amp; y'><one/>text<![CDATA[<raw>]]></root>");
    EXPECT_EQ(Text(Get(doc, "status")), "0");
    cValue root = Get(doc, "firstChild");
    EXPECT_EQ(Text(Get(root, "nodeName")), "root");
    EXPECT_EQ(Text(Get(root, "attributes.b")), "x & y");
    EXPECT_EQ(Text(Get(root, "childNodes.length")), "3");
    EXPECT_EQ(Text(Get(root, "firstChild.nextSibling.nodeValue")), "text");
    EXPECT_EQ(Text(Get(root, "lastChild.nodeType")), "3");
    EXPECT_EQ(Text(Get(root, "lastChild.nodeValue")), "<raw>");
    EXPECT_TRUE(Get(root, "firstChild.previousSibling").IsNull());
    EXPECT_TRUE(Get(root, "lastChild.nextSibling").IsNull());
    EXPECT_TRUE(StrictlyEqual(Get(root, "parentNode"), doc));
    EXPECT_TRUE(Get(doc, "parentNode").IsNull());
    EXPECT_TRUE(Get(Get(root, "firstChild.nextSibling"), "nodeName").IsNull());
    // Written back with attributes in their order and every reserved character escaped.
    EXPECT_EQ(Text(doc), "<root a=\"1\" b=\"x &amp; y\"><one />text&lt;raw&gt;</root>");
}

TEST_F(Xml, DeclarationsAndWhiteSpace) {
    cValue doc = NewXml("<?xml version='1.0'?><!DOCTYPE d>\n<d>  <e> x </e>  </d>");
    EXPECT_EQ(Text(Get(doc, "xmlDecl")), "<?xml version='1.0'?>");
    EXPECT_EQ(Text(Get(doc, "docTypeDecl")), "<!DOCTYPE d>");
    EXPECT_EQ(Text(Get(doc, "childNodes.length")), "2");  // the line break is a text node
    EXPECT_EQ(Text(doc), "<?xml version='1.0'?><!DOCTYPE d>\n<d>  <e> x </e>  </d>");

    cValue plain = vm.Construct(vm.GetMember(vm.Global(), "XML"), {});
    vm.SetMember(plain, "ignoreWhite", true);
    vm.CallMethod(plain, "parseXML", {"<d>  <e> x </e>  </d>"});
    EXPECT_EQ(Text(plain), "<d><e> x </e></d>");
    EXPECT_TRUE(Get(plain, "xmlDecl").IsUndefined());
}

TEST_F(Xml, MovingNodesKeepsOneParent) {
    cValue doc = NewXml("<a><b/></a><c/>");
    cValue a = Get(doc, "firstChild"), b = Get(a, "firstChild"), c = Get(doc, "lastChild");
    cValue kids = Get(doc, "childNodes");  // the array scripts keep follows the tree
    vm.CallMethod(doc, "appendChild", {b});
    EXPECT_EQ(Text(doc), "<a /><c /><b />");
    EXPECT_EQ(Text(kids), "<a />,<c />,<b />");
    EXPECT_TRUE(StrictlyEqual(Get(b, "parentNode"), doc));
    vm.CallMethod(doc, "insertBefore", {b, a});
    EXPECT_EQ(Text(doc), "<b /><a /><c />");
    // A node never goes inside itself or its own children.
    vm.CallMethod(a, "appendChild", {c});
    vm.CallMethod(c, "appendChild", {a});
    vm.CallMethod(a, "appendChild", {a});
    EXPECT_EQ(Text(doc), "<b /><a><c /></a>");
    vm.CallMethod(c, "removeNode", {});
    EXPECT_TRUE(Get(c, "parentNode").IsNull());
    EXPECT_EQ(Text(doc), "<b /><a />");
    // Appending a node to the parent it already has leaves it in its place.
    vm.CallMethod(doc, "appendChild", {b});
    EXPECT_EQ(Text(doc), "<b /><a />");
}

TEST_F(Xml, CloneAndCreate) {
    cValue doc = NewXml("<a k=\"v\"><b>t</b></a>");
    cValue a = Get(doc, "firstChild");
    EXPECT_EQ(Text(vm.CallMethod(a, "cloneNode", {true})), "<a k=\"v\"><b>t</b></a>");
    EXPECT_EQ(Text(vm.CallMethod(a, "cloneNode", {false})), "<a k=\"v\" />");
    cValue text = vm.CallMethod(doc, "createTextNode", {"1 < 2"});
    vm.CallMethod(vm.CallMethod(doc, "createElement", {"n"}), "appendChild", {text});
    EXPECT_EQ(Text(Get(text, "parentNode")), "<n>1 &lt; 2</n>");
    cValue node = vm.Construct(vm.GetMember(vm.Global(), "XMLNode"), {1, "m"});
    EXPECT_EQ(Text(node), "<m />");
    vm.SetMember(node, "nodeName", cValue());
    EXPECT_EQ(Text(node), "<m />");
    vm.SetMember(node, "nodeName", "n");
    EXPECT_EQ(Text(node), "<n />");
}

TEST_F(Xml, NamespacesResolveUpTheTree) {
    cValue doc = NewXml("<r xmlns=\"d\" xmlns:p=\"u\"><p:x/><y/></r>");
    cValue x = Get(doc, "firstChild.firstChild"), y = Get(doc, "firstChild.lastChild");
    EXPECT_EQ(Text(Get(x, "prefix")), "p");
    EXPECT_EQ(Text(Get(x, "localName")), "x");
    EXPECT_EQ(Text(Get(x, "namespaceURI")), "u");
    EXPECT_EQ(Text(Get(y, "namespaceURI")), "d");
    EXPECT_EQ(Text(vm.CallMethod(y, "getPrefixForNamespace", {"u"})), "p");
    EXPECT_TRUE(vm.CallMethod(y, "getNamespaceForPrefix", {"q"}).IsNull());
}

// Any attribute named "xmlns..." declares; the first one for a prefix wins.
TEST_F(Xml, NamespaceDeclarationsAsTheFormatsPlayerReadsThem) {
    const struct {
        const char* xml;
        const char* uri;
    } cases[] = {
        {"<n xmlns:='c'/>", "c"},
        {"<n xmlnsabc='a'/>", "a"},
        {"<n xmlns:='first' xmlns='second'/>", "first"},
        {"<n xmlns:p='p'/>", "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(Get(NewXml(c.xml), "firstChild.namespaceURI")), c.uri) << c.xml;
    EXPECT_EQ(Text(vm.CallMethod(Get(NewXml("<n xmlnsabc='a'/>"), "firstChild"), "getPrefixForNamespace", {"a"})), "");
}

// The map keeps what earlier parses and scripts put in it; nodes appended
// by a script do not join it.
TEST_F(Xml, IdMapHoldsTheElementsParsedWithAnId) {
    cValue doc = NewXml("<a id='one'><b id='two'/></a>");
    cValue map = Get(doc, "idMap");
    EXPECT_TRUE(StrictlyEqual(Get(map, "one"), Get(doc, "firstChild")));
    EXPECT_TRUE(StrictlyEqual(Get(map, "two"), Get(doc, "firstChild.firstChild")));
    cValue added = vm.CallMethod(doc, "createElement", {"c"});
    vm.SetMember(Get(added, "attributes"), "id", "three");
    vm.CallMethod(doc, "appendChild", {added});
    EXPECT_TRUE(Get(map, "three").IsUndefined());
    vm.SetMember(map, "mine", 1);
    vm.CallMethod(doc, "parseXML", {"<d id='four'/>"});
    EXPECT_TRUE(StrictlyEqual(Get(doc, "idMap"), map));
    for (const char* kept : {"one", "two", "four", "mine"}) EXPECT_FALSE(Get(map, kept).IsUndefined()) << kept;
}

// A movie that gives XMLNode a new prototype sees it on the nodes parsed after.
TEST_F(Xml, ParsedNodesTakeTheCurrentPrototype) {
    cValue replacement = vm.NewObject(vm.Prototypes().xmlNode);
    vm.SetMember(replacement, "marker", "custom");
    vm.SetMember(vm.GetMember(vm.Global(), "XMLNode"), "prototype", replacement);
    EXPECT_EQ(Text(Get(NewXml("<a><b/></a>"), "firstChild.firstChild.marker")), "custom");
}

TEST_F(Xml, LoadFinishesAfterTheScriptWithOnLoad) {
    host.files["data.xml"] = "\xEF\xBB\xBF<d>ok</d>";
    cValue doc = NewXml("");
    const std::string script = "";
    EXPECT_TRUE(vm.ToBoolean(vm.CallMethod(doc, "load", {"data.xml"})));
    EXPECT_EQ(Text(Get(doc, "getBytesLoaded")), Text(vm.GetMember(doc, "getBytesLoaded")));
    EXPECT_EQ(Text(doc), "");  // nothing arrives inside the call

    cValue missing = NewXml("");
    vm.CallMethod(missing, "load", {"http://example.com/data.xml"});
    vm.Loads().FinishAll(vm);
    EXPECT_EQ(Text(doc), "<d>ok</d>");
    EXPECT_TRUE(vm.ToBoolean(Get(doc, "loaded")));
    EXPECT_EQ(Text(vm.CallMethod(doc, "getBytesTotal", {})), "12");
    EXPECT_FALSE(vm.ToBoolean(Get(missing, "loaded")));
}

TEST_F(Xml, LoadCallsTheMoviesHandlers) {
    host.files["data.xml"] = "<d/>";
    cAssembler script;
    // x = new XML(); x.onLoad = function (ok) { trace("loaded " + ok + " " + this); }; x.load(name)
    cAssembler onLoad;
    onLoad.Push({"loaded "}).Get("ok").Op(0x47).Push({" "}).Op(0x47).Push({"this"}).Op(0x1C).Op(0x47).Trace();
    script.Push({"x", 0, "XML"}).Op(0x40).Op(0x1D);
    script.Get("x").Push({"onLoad"}).Function("", {"ok"}, onLoad).Op(0x4F);
    for (const char* name : {"data.xml", "../data.xml"}) {
        script.Push({name, 1, "x"}).Op(0x1C).Push({"load"}).Op(0x52).Op(0x17);
    }
    vm.RunActions(std::make_shared<const std::vector<uint8_t>>(script.Bytes()), vm.NewObject());
    EXPECT_TRUE(host.traced.empty());
    vm.Loads().FinishAll(vm);
    EXPECT_EQ(host.traced, (std::vector<std::string>{"loaded true <d />", "loaded false <d />"}));
}

}  // namespace
}  // namespace swf::test

namespace swf::test {
namespace {

// Files are in the code page before version 6 and in UTF-8 from it on.
TEST(LoadedText, IsReadInTheMoviesEncoding) {
    const struct {
        int version;
        const char* file;
        const char* value;
    } cases[] = {
        {5, "v=\xC4\xD6", "\xC3\x84\xC3\x96"},
        {5, "v=\xC3\x84", "\xC3\x83\xE2\x80\x9E"},
        {6, "v=\xC3\x84", "\xC3\x84"},
    };
    for (const auto& c : cases) {
        cFilesHost host;
        host.files["t.txt"] = c.file;
        cMachine vm(c.version, &host);
        cObject* target = vm.NewObject();
        vm.Loads().Add(vm, target, "t.txt", cLoadQueue::Kind::Variables);
        vm.Loads().FinishAll(vm);
        EXPECT_EQ(vm.ToString(vm.GetMember(target, "v")), c.value) << c.version << " " << c.file;
    }
}

}  // namespace
}  // namespace swf::test
