// The classes that would talk to other programs: local connections reach
// movies of this player only, and remote calls and sockets are handed to
// the host as requests that are never sent.
#include "action_assembler.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

class cRequestHost : public test::cRecordingHost {
public:
    void NetworkRequest(const cNetworkRequest& request) override { requests.push_back(request); }
    std::vector<cNetworkRequest> requests;
};

// A handler that keeps what it was called with in _global.got and
// _global.gotCount, for the test to look at.
cValue Keep(cMachine& vm, const cCall& call) {
    vm.SetMember(vm.Global(), "got", call.Arg(0));
    vm.SetMember(vm.Global(), "gotCount", double(call.Count()));
    return {};
}

class NetworkClasses : public ::testing::Test {
protected:
    cValue New(const char* className) { return vm.Construct(vm.GetMember(vm.Global(), className), {}); }
    cValue Got() { return vm.GetMember(vm.Global(), "got"); }

    cRequestHost host;
    cMachine vm{8, &host};
};

TEST_F(NetworkClasses, ALocalMessageArrivesAfterTheScriptsAsACopy) {
    cValue receiver = New("LocalConnection");
    cValue rival = New("LocalConnection");
    cValue sender = New("LocalConnection");
    vm.SetMember(receiver, "hit", vm.NewNativeFunction(Keep));
    vm.SetMember(sender, "onStatus", vm.NewNativeFunction(Keep));
    EXPECT_TRUE(vm.ToBoolean(vm.CallMethod(receiver, "connect", {"Channel"})));
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(rival, "connect", {"channel"})));  // names ignore case
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(receiver, "connect", {"other"})));  // one name each

    cObject* payload = vm.NewObject();
    vm.SetMember(payload, "score", 7);
    EXPECT_TRUE(vm.ToBoolean(vm.CallMethod(sender, "send", {"channel", "hit", payload})));
    EXPECT_TRUE(Got().IsUndefined());

    // Without the sender's handler, "got" keeps what hit was called with.
    vm.SetMember(sender, "onStatus", cValue());
    vm.Loads().FinishAll(vm);
    ASSERT_TRUE(Got().IsObject());
    EXPECT_NE(Got().Object(), payload);
    EXPECT_EQ(vm.ToNumber(vm.GetMember(Got(), "score")), 7);
}

TEST_F(NetworkClasses, TheSenderHearsWhetherAnyoneListened) {
    cValue receiver = New("LocalConnection");
    cValue sender = New("LocalConnection");
    vm.SetMember(sender, "onStatus", vm.NewNativeFunction(Keep));
    vm.CallMethod(receiver, "connect", {"here"});
    const struct {
        const char* name;
        const char* level;
    } cases[] = {{"here", "status"}, {"localhost:here", "status"}, {"elsewhere:here", "error"}, {"nowhere", "error"}};
    for (const auto& c : cases) {
        vm.CallMethod(sender, "send", {c.name, "missingMethod"});
        vm.Loads().FinishAll(vm);
        EXPECT_EQ(vm.ToString(vm.GetMember(Got(), "level")), c.level) << c.name;
    }
    vm.CallMethod(receiver, "close", {});
    vm.CallMethod(sender, "send", {"here", "missingMethod"});
    vm.Loads().FinishAll(vm);
    EXPECT_EQ(vm.ToString(vm.GetMember(Got(), "level")), "error");
    EXPECT_FALSE(vm.ToBoolean(vm.CallMethod(sender, "send", {"here"})));
}

TEST_F(NetworkClasses, ARemoteCallIsHandedToTheHostAsItsAmfMessage) {
    cValue connection = New("NetConnection");
    vm.CallMethod(connection, "call", {"ignored", cValue::Null(), 1});  // not connected: nothing
    vm.CallMethod(connection, "connect", {"http://example.com/gw"});
    vm.CallMethod(connection, "call", {"svc.m", cValue::Null(), true});
    ASSERT_EQ(host.requests.size(), 1u);
    const cNetworkRequest& request = host.requests[0];
    EXPECT_EQ(request.url, "http://example.com/gw");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.mimeType, "application/x-amf");
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 1, 0, 5, 's', 'v', 'c', '.', 'm', 0, 2, '/', '1',
                                           0, 0, 0, 7, 0x0A, 0, 0, 0, 1, 0x01, 0x01};
    EXPECT_EQ(request.body, expected);
}

TEST_F(NetworkClasses, ASocketConnectionFailsAfterTheScript) {
    cValue socket = New("XMLSocket");
    vm.SetMember(socket, "onConnect", vm.NewNativeFunction(Keep));
    EXPECT_TRUE(vm.ToBoolean(vm.CallMethod(socket, "connect", {cValue::Null(), 1024})));
    vm.CallMethod(socket, "connect", {"example.com", "x"});
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[0].url, "localhost");
    EXPECT_EQ(host.requests[0].port, 1024);
    EXPECT_EQ(host.requests[1].url, "example.com");
    EXPECT_EQ(host.requests[1].port, 0);
    EXPECT_TRUE(Got().IsUndefined());
    vm.Loads().FinishAll(vm);
    EXPECT_TRUE(Got().IsBoolean());
    EXPECT_FALSE(vm.ToBoolean(Got()));
}

}  // namespace
}  // namespace swf
