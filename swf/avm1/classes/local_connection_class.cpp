// LocalConnection between the movies of this player: a receiver connects
// under a name, a sender's message reaches it after the running scripts,
// its arguments copied through AMF0 as between two players, and the sender
// hears how it went. Other players on the machine are never reached.
#include "swf/avm1/amf0_reader.h"
#include "swf/avm1/amf0_writer.h"
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

namespace swf {

namespace {

constexpr const char* kDomain = "localhost";

// On the prototype: the receivers by their full names.
struct cReceivers final : cNativeState {
    std::map<std::string, cObject*> byName;
    void VisitReferences(std::vector<cObject*>& out) const override {
        for (const auto& [name, receiver] : byName) out.push_back(receiver);
    }
};

cReceivers* ReceiversOf(cMachine& vm) {
    cObject* prototype = vm.Prototypes().localConnection;
    return prototype ? dynamic_cast<cReceivers*>(prototype->NativeState()) : nullptr;
}

cObject* ReceiverNamed(cMachine& vm, const std::string& name) {
    cReceivers* receivers = ReceiversOf(vm);
    if (!receivers) return nullptr;
    auto found = receivers->byName.find(name);
    return found == receivers->byName.end() ? nullptr : found->second;
}

// Names not starting with "_" and naming no domain belong to the sender's.
std::string FullName(const std::string& name) {
    const bool qualified = name[0] == '_' || name.find(':') != std::string::npos;
    std::string full = qualified ? name : std::string(kDomain) + ":" + name;
    std::transform(full.begin(), full.end(), full.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return full;
}

cValue Construct(cMachine&, const cCall& call) { return call.self; }

cValue Domain(cMachine&, const cCall&) { return kDomain; }

cValue Connect(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    cReceivers* receivers = ReceiversOf(vm);
    if (!self || !receivers || !call.Arg(0).IsString()) return false;
    const std::string name = call.Arg(0).String();
    if (name.empty() || name.find(':') != std::string::npos) return false;
    for (const auto& [known, receiver] : receivers->byName) {
        if (receiver == self) return false;
    }
    return receivers->byName.emplace(FullName(name), self).second;
}

cValue Close(cMachine& vm, const cCall& call) {
    cReceivers* receivers = ReceiversOf(vm);
    if (!receivers) return {};
    for (auto it = receivers->byName.begin(); it != receivers->byName.end(); ++it) {
        if (it->second == call.self.Object()) {
            receivers->byName.erase(it);
            break;
        }
    }
    return {};
}

void Report(cMachine& vm, cObject* sender, const char* level) {
    cObject* status = vm.NewObject();
    vm.SetMember(status, "level", level);
    vm.CallMethodFromHost(sender, "onStatus", {status});
}

// A message reaches whoever listens under the name when it is delivered,
// provided someone listened when it was sent. The sender hears first.
void Deliver(cMachine& vm, cObject* sender, const std::string& name, const std::string& method,
             const std::vector<uint8_t>& message, bool heardWhenSent) {
    cObject* receiver = heardWhenSent ? ReceiverNamed(vm, name) : nullptr;
    Report(vm, sender, receiver ? "status" : "error");
    if (!receiver) return;
    cAmf0Reader reader(vm, message.data(), message.size());
    std::vector<cValue> arguments;
    while (!reader.AtEnd()) {
        cValue value;
        if (!reader.ReadValue(value)) break;
        arguments.push_back(value);
    }
    vm.CallMethodFromHost(receiver, method, arguments);
}

// The class's own methods cannot be called from another movie.
bool Protected(const std::string& method) {
    for (const char* name : {"send", "connect", "close", "allowDomain", "allowInsecureDomain", "domain"}) {
        if (method == name) return true;
    }
    return false;
}

cValue Send(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() < 2 || !call.Arg(0).IsString() || !call.Arg(1).IsString()) return false;
    const std::string name = call.Arg(0).String();
    const std::string method = call.Arg(1).String();
    if (name.empty() || method.empty() || Protected(method)) return false;
    // Each argument is copied on its own, as separate messages would be.
    std::vector<uint8_t> message;
    for (size_t i = 2; i < call.Count(); ++i) {
        cAmf0Writer writer(vm, Amf0Arrays::StrictWhenDense);
        writer.WriteValue(call.Arg(i));
        message.insert(message.end(), writer.Bytes().begin(), writer.Bytes().end());
    }
    const std::string full = FullName(name);
    const bool heard = ReceiverNamed(vm, full) != nullptr;
    vm.Loads().AddTask(vm, self, [full, method, message, heard](cMachine& machine, cObject* sender) {
        Deliver(machine, sender, full, method, message, heard);
    });
    return true;
}

const cMethodEntry kMethods[] = {
    {"domain", Domain},
    {"connect", Connect},
    {"close", Close},
    {"send", Send},
};

}  // namespace

void InstallLocalConnection(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    prototype->SetNativeState(std::make_unique<cReceivers>());
    vm.MutablePrototypes().localConnection = prototype;
    vm.Pin(prototype);
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    for (const cMethodEntry& method : kMethods) prototype->FindOwn(vm.Key(method.name))->flags |= propDontDelete;
    vm.DefineHidden(vm.Global(), "LocalConnection", ctor);
}

}  // namespace swf
