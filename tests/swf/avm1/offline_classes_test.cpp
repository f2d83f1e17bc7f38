// The classes a saver plays without a network, a container page or dialogs:
// what they answer, and what they report once the script that asked is done.
#include "action_assembler.h"
#include "swf/avm1/player_version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace swf::test {
namespace {

using ::testing::ElementsAre;

class OfflineClasses : public ::testing::Test {
protected:
    cValue Path(const std::vector<std::string>& names) {
        cValue v = vm.Global();
        for (const std::string& name : names) v = vm.GetMember(v, name);
        return v;
    }
    // Runs the script, then what it left for after the scripts.
    std::vector<std::string> Run(const cAssembler& script) {
        vm.RunActions(std::make_shared<const std::vector<uint8_t>>(script.Bytes()), vm.NewObject());
        vm.Loads().FinishAll(vm);
        return host.traced;
    }
    // `name` = new <class at path>(); name.<event> = function () { trace(event); }
    static void NewWithHandlers(cAssembler& script, const std::string& name, const std::vector<std::string>& path,
                                const std::vector<std::string>& events) {
        script.Push({name, 0, path[0]}).Op(0x1C);
        for (size_t i = 1; i + 1 < path.size(); ++i) script.Push({path[i]}).Op(0x4E);
        if (path.size() > 1)
            script.Push({path.back()}).Op(0x53);  // NewMethod
        else
            script.Op(0x40);
        script.Op(0x3C);
        for (const std::string& event : events) {
            cAssembler body;
            body.TraceValue(event);
            script.Get(name).Push({event}).Function("", {}, body).Op(0x4F);
        }
    }
    // trace(name.method(args...)), the arguments pushed as given.
    static void TraceCall(cAssembler& script, const std::string& name, const std::string& method,
                          std::vector<cOperand> args) {
        const int count = int(args.size());
        std::reverse(args.begin(), args.end());
        args.push_back(count);
        script.Push(args).Get(name).Push({method}).Op(0x52).Trace();
    }

    cRecordingHost host;
    cMachine vm{8, &host};
};

TEST_F(OfflineClasses, ExternalInterfaceIsUnavailableAndItsTextHelpersEscape) {
    const cValue ei = Path({"flash", "external", "ExternalInterface"});
    EXPECT_FALSE(vm.ToBoolean(vm.GetMember(ei, "available")));
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(ei, "addCallback", {"f", cValue()})));
    const struct {
        const char* helper;
        const char* in;
        const char* out;
    } cases[] = {
        {"_escapeXML", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
        {"_escapeXML", "&amp;", "&amp;amp;"},
        {"_unescapeXML", "&amp;gt;", "&gt;"},                     // one pass
        {"_unescapeXML", "a&LT;b&lt;c&#x20;", "a&LT;b<c&#x20;"},  // lower-case names only
        {"_jsQuoteString", "\\\"'", "\\\\\"'"},                   // only quotes are escaped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vm.ToString(vm.CallMethod(ei, c.helper, {c.in})), c.out) << c.helper << " " << c.in;
        EXPECT_TRUE(vm.CallMethod(ei, c.helper, {""}).IsNull()) << c.helper;
        EXPECT_TRUE(vm.CallMethod(ei, c.helper, {}).IsNull()) << c.helper;
    }
}

// The dialog a saver never shows ends as cancelled, after the script; a
// refused call reports nothing.
TEST_F(OfflineClasses, FileDialogsEndCancelledAfterTheScript) {
    cAssembler script;
    NewWithHandlers(script, "file", {"flash", "net", "FileReference"}, {"onCancel", "onSelect"});
    script.Get("file").Push({1, "file"}).Op(0x1C).Push({"addListener"}).Op(0x52).Op(0x17);
    TraceCall(script, "file", "download", {"no address"});
    TraceCall(script, "file", "download", {"http://example.com/a.txt"});
    script.TraceValue("script done");
    EXPECT_THAT(Run(script), ElementsAre("false", "true", "script done", "onCancel"));
}

TEST_F(OfflineClasses, BrowseFiltersNeedTheirOwnDescriptionAndExtension) {
    auto filter = [&](const char* description, const char* extension) {
        cObject* f = vm.NewObject();
        if (description) vm.SetMember(f, "description", description);
        if (extension) vm.SetMember(f, "extension", extension);
        return cValue(f);
    };
    cObject* inherited = vm.NewObject(filter("Text", "*.txt").Object());
    const struct {
        const char* what;
        std::vector<cValue> args;
        bool accepted;
    } cases[] = {
        {"none", {}, true},
        {"one good filter", {vm.NewArray({filter("Text", "*.txt")})}, true},
        {"empty list", {vm.NewArray()}, false},
        {"not a list", {"*.txt"}, false},
        {"not an object", {vm.NewArray({cValue(3)})}, false},
        {"no extension", {vm.NewArray({filter("Text", nullptr)})}, false},
        {"empty description", {vm.NewArray({filter("", "*.txt")})}, false},
        {"inherited fields", {vm.NewArray({inherited})}, false},
    };
    const cValue list = vm.Construct(Path({"flash", "net", "FileReferenceList"}), {});
    for (const auto& c : cases) EXPECT_EQ(vm.ToBoolean(vm.CallMethod(list, "browse", c.args)), c.accepted) << c.what;
}

// Each menu and its copy hold their own items.
TEST_F(OfflineClasses, ContextMenuCopiesAreIndependent) {
    const cValue menu = vm.Construct(Path({"ContextMenu"}), {});
    vm.SetMember(vm.GetMember(menu, "builtInItems"), "play", false);
    const cValue copy = vm.CallMethod(menu, "copy", {});
    vm.CallMethod(vm.GetMember(menu, "customItems"), "push", {vm.Construct(Path({"ContextMenuItem"}), {"About"})});
    EXPECT_FALSE(vm.ToBoolean(vm.GetMember(vm.GetMember(copy, "builtInItems"), "play")));
    EXPECT_EQ(vm.ToNumber(vm.GetMember(vm.GetMember(copy, "customItems"), "length")), 0);
    vm.CallMethod(menu, "hideBuiltInItems", {});
    EXPECT_FALSE(vm.ToBoolean(vm.GetMember(vm.GetMember(menu, "builtInItems"), "save")));
    EXPECT_TRUE(vm.ToBoolean(vm.GetMember(vm.GetMember(copy, "builtInItems"), "save")));
    const cValue item = vm.Construct(Path({"ContextMenuItem"}), {"About"});
    EXPECT_TRUE(vm.ToBoolean(vm.GetMember(item, "enabled")));
    EXPECT_FALSE(vm.ToBoolean(vm.GetMember(item, "separatorBefore")));
}

TEST_F(OfflineClasses, NetConnectionOpensOnlyToNull) {
    cAssembler status;  // trace(event.code)
    status.Push({"event"}).Op(0x1C).Push({"code"}).Op(0x4E).Trace();
    cAssembler script;
    script.Push({"nc", 0, "NetConnection"}).Op(0x40).Op(0x3C);
    script.Get("nc").Push({"onStatus"}).Function("", {"event"}, status).Op(0x4F);
    TraceCall(script, "nc", "connect", {Null()});
    TraceCall(script, "nc", "connect", {"http://example.org"});  // closes the first
    script.Get("nc").Push({"isConnected"}).Op(0x4E).Trace();
    TraceCall(script, "nc", "close", {});  // ends the attempt: an empty status
    EXPECT_THAT(Run(script), ElementsAre("NetConnection.Connect.Success", "true", "NetConnection.Connect.Closed",
                                         "true", "false", "NetConnection.Connect.Closed", "undefined", "undefined"));
}

// No printer: start refuses, and the sizes a job owns stay 0 whatever the
// movie writes or deletes.
TEST_F(OfflineClasses, PrintJobFindsNoPrinter) {
    cAssembler script;
    script.Push({"job", 0, "PrintJob"}).Op(0x40).Op(0x3C);
    TraceCall(script, "job", "start", {});
    script.Get("job").Push({"pageWidth", 5}).Op(0x4F);
    script.Get("job").Push({"pageWidth"}).Op(0x3A).Op(0x17);
    script.Get("job").Push({"pageWidth"}).Op(0x4E).Trace();
    EXPECT_THAT(Run(script), ElementsAre("false", "0"));
}

// No capture device, screen reader, printer or input method: movies that
// ask before using one take their fallback.
TEST_F(OfflineClasses, TheMachineOffersNoDevices) {
    for (const char* device : {"Camera", "Microphone"}) {
        const cValue cls = Path({device});
        EXPECT_TRUE(vm.CallMethod(cls, "get", {}).IsNull()) << device;
        EXPECT_EQ(vm.ToNumber(vm.GetMember(vm.GetMember(cls, "names"), "length")), 0) << device;
    }
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(Path({"Accessibility"}), "isActive", {})));
    const cValue capabilities = Path({"System", "capabilities"});
    EXPECT_FALSE(vm.ToBoolean(vm.GetMember(capabilities, "hasPrinting")));
    EXPECT_TRUE(vm.ToBoolean(vm.GetMember(capabilities, "hasAudio")));
    EXPECT_EQ(vm.ToString(vm.GetMember(capabilities, "version")), PlayerVersionText());
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(Path({"System", "IME"}), "getEnabled", {})));
}

TEST_F(OfflineClasses, SandboxIsLocalWithNetwork) {
    EXPECT_EQ(vm.ToString(Path({"System", "security", "sandboxType"})), "localWithNetwork");
}

}  // namespace
}  // namespace swf::test

namespace swf::test {
namespace {

class ExternalInterfaceValues : public ::testing::Test {
protected:
    cValue Helper(const char* name, const cValue& arg) {
        cValue ei = vm.GetMember(vm.GetMember(vm.GetMember(vm.Global(), "flash"), "external"), "ExternalInterface");
        return vm.CallMethod(ei, name, {arg});
    }
    cMachine vm{8};
};

TEST_F(ExternalInterfaceValues, ValuesBecomeTheirXml) {
    cObject* list = vm.NewArray({1, "a&b", true, cValue::Null(), cValue()});
    cObject* object = vm.NewObject();
    vm.SetMember(object, "k", false);
    cObject* lengthy = vm.NewObject();  // anything with a numeric length counts as an array
    vm.SetMember(lengthy, "length", 1);
    const struct {
        const char* helper;
        cValue value;
        const char* xml;
    } cases[] = {
        {"_toXML", list,
         "<array><property id=\"0\"><number>1</number></property><property id=\"1\"><string>a&amp;b</string></property>"
         "<property id=\"2\"><true/></property><property id=\"3\"><null/></property>"
         "<property id=\"4\"><undefined/></property></array>"},
        {"_toXML", object, "<object><property id=\"k\"><false/></property></object>"},
        {"_toXML", lengthy, "<array><property id=\"0\"><undefined/></property></array>"},
        {"_toXML", "", "<string>null</string>"},
        {"_argumentsToXML", list,
         "<arguments><string>a&amp;b</string><true/><null/><undefined/></arguments>"},
        {"_objectToXML", 4, "<object></object>"},
    };
    for (const auto& c : cases) EXPECT_EQ(vm.ToString(Helper(c.helper, c.value)), c.xml) << c.xml;
}

TEST_F(ExternalInterfaceValues, XmlNodesBecomeValuesAgain) {
    cValue xml = vm.Construct(vm.GetMember(vm.Global(), "XML"),
                              {"<object><property id=\"n\"><number>-2.5</number></property>"
                               "<property id=\"l\"><array><property id=\"1\"><string>s</string></property></array>"
                               "</property><property id=\"t\"><TRUE/></property></object>"});
    cValue back = Helper("_toAS", vm.GetMember(xml, "firstChild"));
    EXPECT_EQ(vm.ToNumber(vm.GetMember(back, "n")), -2.5);
    EXPECT_EQ(vm.ToString(vm.GetMember(back, "l")), "undefined,s");
    EXPECT_TRUE(vm.GetMember(back, "t").IsUndefined());  // names are case-sensitive
    EXPECT_TRUE(Helper("_toAS", "<true/>").IsUndefined());  // text is no node
    EXPECT_EQ(vm.ToString(vm.GetMember(Helper("_arrayToAS", 5), "length")), "0");
}

}  // namespace
}  // namespace swf::test
