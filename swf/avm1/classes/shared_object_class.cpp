// SharedObject: local objects whose data outlives the run, kept by the
// host's store under their path and name (a saver keeps them per user and
// saver). One object per name for the machine's life; what it holds is
// written on flush and again when the movie ends. Remote objects need a
// server, which a saver never has.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/shared_objects.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/shared_object_file.h"
#include "swf/avm1/shared_object_store.h"

#include <iterator>
#include <map>

namespace swf {

namespace {

struct cSharedObjectState final : cNativeState {
    std::string key;
    std::string name;
    cObject* data = nullptr;
    void VisitReferences(std::vector<cObject*>& out) const override { out.push_back(data); }
};

// On the prototype: every object made, so getLocal gives the same one again.
struct cSharedObjectRegistry final : cNativeState {
    std::map<std::string, cObject*> objects;
    void VisitReferences(std::vector<cObject*>& out) const override {
        for (const auto& [key, object] : objects) out.push_back(object);
    }
};

cSharedObjectRegistry* RegistryOf(cMachine& vm) {
    cObject* prototype = vm.Prototypes().sharedObject;
    return prototype ? dynamic_cast<cSharedObjectRegistry*>(prototype->NativeState()) : nullptr;
}

cSharedObjectState* StateOf(const cValue& v) {
    cObject* o = v.Object();
    return o ? dynamic_cast<cSharedObjectState*>(o->NativeState()) : nullptr;
}

// Names the format's player refuses: they could not be file names there.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (std::string("~%&\\;:\"',<>?# ").find(c) != std::string::npos) return false;
    }
    return true;
}

bool HasMembers(cObject* o) { return !o->EnumerableProperties().empty(); }

bool Save(cMachine& vm, cSharedObjectState& state) {
    cSharedObjectStore* store = vm.Host().SharedObjects();
    if (!store) return true;
    if (!HasMembers(state.data)) {
        store->Remove(state.key);
        return true;
    }
    return store->Write(state.key, EncodeSharedObject(vm, state.name, state.data));
}

cValue GetLocal(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return cValue::Null();
    const std::string name = vm.ToString(call.Arg(0));
    if (!ValidName(name)) return cValue::Null();
    const std::string path = call.Arg(1).IsString() ? call.Arg(1).String() : std::string();
    const std::string key = path + "/" + name;
    cSharedObjectRegistry* registry = RegistryOf(vm);
    if (!registry) return cValue::Null();
    auto found = registry->objects.find(key);
    if (found != registry->objects.end()) return found->second;

    cObject* self = vm.NewObject(vm.Prototypes().sharedObject);
    auto state = std::make_unique<cSharedObjectState>();
    state->key = key;
    state->name = name;
    state->data = vm.NewObject();
    vm.DefineHidden(self, "data", state->data);
    std::vector<uint8_t> bytes;
    cSharedObjectStore* store = vm.Host().SharedObjects();
    if (store && store->Read(key, bytes) && !DecodeSharedObject(vm, bytes, state->data)) {
        vm.Log("SharedObject " + name + ": its stored file is damaged; it starts empty");
        state->data->Properties().clear();
    }
    self->SetNativeState(std::move(state));
    registry->objects.emplace(key, self);
    return self;
}

cValue Flush(cMachine& vm, const cCall& call) {
    cSharedObjectState* state = StateOf(call.self);
    if (!state) return {};
    return Save(vm, *state);
}

cValue Clear(cMachine& vm, const cCall& call) {
    cSharedObjectState* state = StateOf(call.self);
    if (!state) return {};
    for (const cProperty* p : state->data->EnumerableProperties()) vm.DeleteMember(state->data, p->name);
    if (cSharedObjectStore* store = vm.Host().SharedObjects()) store->Remove(state->key);
    return {};
}

cValue GetSize(cMachine& vm, const cCall& call) {
    cSharedObjectState* state = StateOf(call.self);
    if (!state) return {};
    if (!HasMembers(state->data)) return 0;
    return double(EncodeSharedObject(vm, state->name, state->data).size());
}

cValue Nothing(cMachine&, const cCall&) { return {}; }
cValue Refused(cMachine&, const cCall&) { return false; }
cValue NoRemote(cMachine&, const cCall&) { return cValue::Null(); }
cValue Zero(cMachine&, const cCall&) { return 0; }
cValue Construct(cMachine&, const cCall& call) { return call.self; }

const cMethodEntry kMethods[] = {
    {"flush", Flush}, {"clear", Clear},       {"getSize", GetSize}, {"close", Nothing},
    {"send", Nothing}, {"connect", Refused}, {"setFps", Refused},
};

const cMethodEntry kStaticMethods[] = {
    {"deleteAll", Zero},
    {"getDiskUsage", Zero},
};

}  // namespace

void InstallSharedObject(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    prototype->SetNativeState(std::make_unique<cSharedObjectRegistry>());
    vm.MutablePrototypes().sharedObject = prototype;
    vm.Pin(prototype);
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineMethods(ctor, kStaticMethods, std::size(kStaticMethods));
    vm.SetMember(ctor, "getLocal", vm.NewNativeFunction(GetLocal));
    vm.SetMember(ctor, "getRemote", vm.NewNativeFunction(NoRemote));
    vm.DefineHidden(vm.Global(), "SharedObject", ctor);
}

void SaveSharedObjects(cMachine& vm) {
    cSharedObjectRegistry* registry = RegistryOf(vm);
    if (!registry) return;
    for (const auto& [key, object] : registry->objects) {
        cSharedObjectState* state = StateOf(object);
        if (state && !Save(vm, *state)) vm.Log("SharedObject " + state->name + " could not be kept");
    }
}

}  // namespace swf
