#include "swf/avm1/machine.h"

#include "swf/avm1/conversions.h"
#include "swf/avm1/interpreter.h"
#include "swf/avm1/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace swf {

namespace {

bool IsArrayIndex(const std::string& name, size_t& index) {
    if (name.empty() || name.size() > 10) return false;
    size_t n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    if (name.size() > 1 && name[0] == '0') return false;
    index = n;
    return true;
}

bool HasAccessor(const cProperty* p) { return p && (p->getter || p->setter); }

bool HasArrayInChain(cObject* proto) {
    for (int depth = 0; proto && depth < 256; proto = proto->Proto(), ++depth) {
        if (proto->IsArray()) return true;
    }
    return false;
}

// _parent, _root, _global and the levels, in any case, on every clip: the
// name in lower case, or empty for any other name.
std::string ClipPathName(const std::string& name) {
    if (name.empty() || name[0] != '_') return {};
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "_parent" || lower == "_root" || lower == "_global") return lower;
    int level = 0;
    return LevelName(lower, level) ? lower : std::string();
}

// Counts one call of an accessor for as long as it lives.
class cRunningAccessor {
public:
    cRunningAccessor(std::unordered_map<const cProperty*, int>& running, const cProperty* p)
        : running_(running), property_(p) {
        ++running_[property_];
    }
    ~cRunningAccessor() {
        if (--running_[property_] <= 0) running_.erase(property_);
    }
    cRunningAccessor(const cRunningAccessor&) = delete;
    cRunningAccessor& operator=(const cRunningAccessor&) = delete;

private:
    std::unordered_map<const cProperty*, int>& running_;
    const cProperty* property_;
};

bool ChainLoops(const cObject* o) {
    int depth = 0;
    for (; o && depth < 256; o = o->Proto(), ++depth) {
    }
    return o != nullptr;
}

int CallsUnderWay(const std::unordered_map<const cProperty*, int>& running, const cProperty* p) {
    auto it = running.find(p);
    return it == running.end() ? 0 : it->second;
}

}  // namespace

cMachine::cMachine(int swfVersion, cClipHost* host)
    : version_(swfVersion), host_(host ? host : &defaultHost_) {
    protos_.object = heap_.Make(ObjectKind::Plain, nullptr);
    protos_.function = heap_.Make(ObjectKind::Plain, protos_.object);
    // _global inherits nothing, not even Object's methods.
    global_ = NewObject(nullptr);
    InstallBuiltins(*this);
}

cMachine::~cMachine() = default;

std::string cMachine::Key(const std::string& name) const {
    if (version_ >= 7) return name;
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

cObject* cMachine::NewObject(cObject* proto) {
    return heap_.Make(HasArrayInChain(proto) ? ObjectKind::Array : ObjectKind::Plain, proto);
}

cObject* cMachine::NewArray(const std::vector<cValue>& elements) {
    cObject* a = heap_.Make(ObjectKind::Array, protos_.array);
    SetArrayValues(a, elements);
    return a;
}

std::vector<cValue> cMachine::ArrayValues(cObject* array) {
    std::vector<cValue> values;
    size_t length = static_cast<size_t>(std::clamp<int64_t>(array->ArrayLength(), 0, kMaxArrayLength));
    values.reserve(length);
    for (size_t i = 0; i < length; ++i) values.push_back(GetMember(array, std::to_string(i)));
    return values;
}

void cMachine::SetArrayValues(cObject* array, const std::vector<cValue>& values) {
    if (values.size() > kMaxArrayLength) throw cScriptAbort{"an array grew beyond its limit"};
    array->SetElements(values);
}

cObject* cMachine::NewNativeFunction(NativeFunction fn) {
    cObject* f = heap_.Make(ObjectKind::Function, protos_.function);
    f->SetNative(fn);
    return f;
}

cObject* cMachine::NewScriptFunction(std::shared_ptr<const cFunctionCode> code) {
    cObject* f = heap_.Make(ObjectKind::Function, protos_.function);
    f->SetCode(std::move(code));
    // Every script function can be a class: it gets its own prototype.
    MakeClass(f, NewObject());
    return f;
}

cObject* cMachine::NewSuper(cObject* self, cObject* home) {
    cObject* o = heap_.Make(ObjectKind::Super, nullptr);
    o->SetSuper(self, home);
    return o;
}

cObject* cMachine::NewClipObject(cClip* clip) {
    cObject* o = heap_.Make(ObjectKind::Clip, protos_.movieClip ? protos_.movieClip : protos_.object);
    o->SetClip(clip);
    return o;
}

void cMachine::Pin(cObject* o) { ++pins_[o]; }

void cMachine::NumberNative(int group, int index, cObject* fn) {
    cObject*& slot = numberedNatives_[{group, index}];
    if (slot) Unpin(slot);
    slot = fn;
    Pin(fn);
}

cObject* cMachine::NumberedNative(int group, int index) const {
    auto found = numberedNatives_.find({group, index});
    return found == numberedNatives_.end() ? nullptr : found->second;
}

void cMachine::Unpin(cObject* o) {
    auto found = pins_.find(o);
    if (found != pins_.end() && --found->second == 0) pins_.erase(found);
}

cObject* cMachine::MakeClass(cObject* fn, cObject* prototype) {
    fn->Define(Key("prototype"), "prototype", prototype).flags |= propDontEnum | propDontDelete;
    DefineHidden(prototype, "constructor", fn);
    return prototype;
}

void cMachine::DefineMethods(cObject* target, const cMethodEntry* table, size_t count) {
    for (size_t i = 0; i < count; ++i) DefineHidden(target, table[i].name, NewNativeFunction(table[i].fn));
}

void cMachine::DefineAccessors(cObject* target, const cAccessorEntry* table, size_t count, uint32_t flags) {
    for (size_t i = 0; i < count; ++i) {
        cProperty& property = target->Define(Key(table[i].name), table[i].name, cValue(), flags);
        property.getter = NewNativeFunction(table[i].get);
        if (table[i].set) property.setter = NewNativeFunction(table[i].set);
    }
}

void cMachine::DefineHidden(cObject* target, const std::string& name, cValue value) {
    target->Define(Key(name), name, std::move(value), propDontEnum).flags |= propDontEnum;
}

// ---- members

cValue cMachine::GetOwnOrInherited(cObject* o, const cValue& self, const std::string& key) {
    cProperty* p = o->Find(key);
    if (!p) {
        // The format's player gives up the whole action list on a prototype loop.
        if (ChainLoops(o)) throw cScriptAbort{"a prototype chain loops"};
        return {};
    }
    if (p->getter) return CallGetter(*p, self);
    return p->value;
}

cValue cMachine::CallGetter(cProperty& p, const cValue& self) {
    if (p.getter->Native()) return Call(p.getter, self, {});
    if (CallsUnderWay(gettersRunning_, &p) >= AccessorCallLimit()) return p.value;
    cRunningAccessor running(gettersRunning_, &p);
    return Call(p.getter, self, {});
}

void cMachine::CallSetter(cObject* o, const std::string& key, cProperty& p, const cValue& value) {
    if (p.setter->Native()) {
        Call(p.setter, o, {value});
        return;
    }
    if (CallsUnderWay(settersRunning_, &p) >= AccessorCallLimit()) {
        p.value = value;
        return;
    }
    {
        cRunningAccessor running(settersRunning_, &p);
        Call(p.setter, o, {value});
    }
    // The setter may have removed the property; the one there now keeps
    // the value for a get past the limit.
    if (cProperty* after = o->Find(key); after && after->setter) after->value = value;
}

cValue cMachine::GetClipMember(cObject* o, const std::string& key, const std::string& name, bool& found) {
    found = true;
    if (cProperty* p = o->FindOwn(key)) return p->getter ? CallGetter(*p, o) : p->value;
    cClip* clip = o->Clip();
    int level = 0;
    if (clip && LevelName(name, level)) {
        // A level wins over a child of the same name.
        cObject* found = level >= 0 ? ClipObjectOf(host_->Level(level)) : nullptr;
        return found ? cValue(found) : cValue();
    }
    if (clip) {
        if (cClip* child = clip->Child(name)) return ClipObjectOf(child);
        int index = ClipPropertyIndex(name);
        if (index >= 0) return clip->GetProperty(static_cast<ClipProperty>(index));
        std::string path = ClipPathName(name);
        if (!path.empty()) {
            cObject* found = ResolvePath(o, path);
            return found ? cValue(found) : cValue();
        }
    }
    found = false;
    return {};
}

cValue cMachine::GetMember(const cValue& target, const std::string& name) {
    switch (target.Type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return {};
    case ValueType::String:
        if (name == "length") return static_cast<double>(Utf8Length(target.String()));
        return GetOwnOrInherited(protos_.string, target, Key(name));
    case ValueType::Number:
        return GetOwnOrInherited(protos_.number, target, Key(name));
    case ValueType::Boolean:
        return GetOwnOrInherited(protos_.boolean, target, Key(name));
    case ValueType::Object:
        break;
    }
    cObject* o = Launder(target.Object());
    std::string key = Key(name);
    // An object made without a prototype has no __proto__ at all; super's
    // is that of the prototype it stands for.
    if (key == "__proto__") {
        cObject* of = o->Kind() == ObjectKind::Super ? (o->SuperHome() ? o->SuperHome()->Proto() : nullptr) : o;
        return of && of->Proto() ? cValue(of->Proto()) : cValue();
    }
    switch (o->Kind()) {
    case ObjectKind::Array: {
        if (key != "length") break;
        if (cProperty* p = o->FindOwn(key); p && p->getter) return CallGetter(*p, o);
        return static_cast<double>(o->ArrayLength());
    }
    case ObjectKind::Super: {
        cObject* base = o->SuperHome() ? o->SuperHome()->Proto() : nullptr;
        return base ? GetOwnOrInherited(base, o->SuperThis(), key) : cValue();
    }
    case ObjectKind::Clip: {
        bool found;
        cValue v = GetClipMember(o, key, name, found);
        if (found) return v;
        break;
    }
    default:
        break;
    }
    return GetOwnOrInherited(o, o, key);
}

// Setting a shorter length drops the elements between the two lengths.
bool cMachine::SetArrayLength(cObject* o, const std::string& key, const cValue& value) {
    if (key != "length") return false;
    ResizeArray(o, ToInt32(value));
    return true;
}

void cMachine::ResizeArray(cObject* o, int32_t length) {
    int64_t from = std::max(length, 0), to = o->ArrayLength();
    // Only a shorter array loses elements: growing (each push) looks at none.
    if (from < to) {
        std::vector<std::string> dropped;
        for (const auto& [name, property] : o->Properties()) {
            size_t index;
            if (IsArrayIndex(name, index) && int64_t(index) >= from && int64_t(index) < to) dropped.push_back(name);
        }
        for (const std::string& name : dropped) o->Remove(name);
    }
    o->SetArrayLength(length);
}

// An element written at or beyond the end makes the array that long. The
// format's player reads any whole number as an index digit by digit in
// 32-bit arithmetic, so big and negative ones wrap around.
void cMachine::GrowArray(cObject* o, const std::string& name) {
    size_t digits = !name.empty() && name[0] == '-' ? 1 : 0;
    if (name.size() == digits || name.find_first_not_of("0123456789", digits) != std::string::npos) return;
    uint32_t value = 0;
    for (size_t i = digits; i < name.size(); ++i) value = value * 10u + static_cast<uint32_t>(name[i] - '0');
    int32_t wrapped = static_cast<int32_t>(digits ? 0u - value : value);
    if (wrapped >= o->ArrayLength()) ResizeArray(o, static_cast<int32_t>(static_cast<uint32_t>(wrapped) + 1u));
}

void cMachine::EndWatch(cObject* o, const std::string& key) {
    auto watch = o->Watches().find(key);
    if (watch != o->Watches().end() && watch->second.running > 0) --watch->second.running;
}

void cMachine::SetMember(const cValue& target, const std::string& name, const cValue& value) {
    cObject* o = Launder(target.Object());
    if (!o) return;
    if (o->Kind() == ObjectKind::Super) o = o->SuperThis();
    if (!o) return;
    std::string key = Key(name);
    if (key == "__proto__") {
        o->SetProto(value.Object());
        return;
    }
    cValue stored = value;
    auto watch = o->Watches().find(key);
    if (watch != o->Watches().end() && watch->second.running < AccessorCallLimit()) {
        cWatch w = watch->second;
        ++watch->second.running;
        // The watcher sees the value kept underneath, never a getter's answer.
        const cProperty* watched = o->Find(key);
        cValue old = watched ? watched->value : GetMember(o, name);
        try {
            stored = Call(w.callback, o, {cValue(name), old, value, w.userData});
        } catch (const cScriptThrow&) {
            // A watcher that throws leaves the property undefined.
            EndWatch(o, key);
            o->Define(key, name, cValue());
            throw;
        } catch (...) {
            EndWatch(o, key);
            throw;
        }
        // The callback may have called unwatch, so look the watch up again.
        EndWatch(o, key);
    }
    if (o->IsArray() && !HasAccessor(o->FindOwn(key))) {
        if (SetArrayLength(o, key, stored)) return;
        GrowArray(o, name);
    }
    if (o->Kind() == ObjectKind::Clip && o->Clip() && !o->FindOwn(key)) {
        int index = ClipPropertyIndex(name);
        if (index >= 0) {
            SetClipProperty(*this, *o->Clip(), static_cast<ClipProperty>(index), stored);
            return;
        }
    }
    if (cProperty* p = o->Find(key)) {
        if (p->setter) {
            CallSetter(o, key, *p, stored);
            return;
        }
        if (p->getter) return;
        if ((p->flags & propReadOnly) && o->FindOwn(key) == p) return;
    }
    o->Define(key, name, stored);
}

bool cMachine::DeleteMember(const cValue& target, const std::string& name) {
    cObject* o = target.Object();
    if (!o) return false;
    return o->Remove(Key(name));
}

bool cMachine::HasMember(cObject* o, const std::string& name) {
    std::string key = Key(name);
    if (o->Find(key)) return true;
    if (o->IsArray() && key == "length") return true;
    int level = 0;
    if (o->Kind() == ObjectKind::Clip && o->Clip()) {
        return o->Clip()->Child(name) || ClipPropertyIndex(name) >= 0 || LevelName(name, level);
    }
    return false;
}

// The farthest prototype's names come first; a name that a nearer object
// shadows is listed at the nearer object's place.
std::vector<std::string> cMachine::EnumerableNames(cObject* o) {
    std::vector<std::vector<std::string>> levels;
    std::unordered_set<std::string> seen;
    int depth = 0;
    for (cObject* level = o; level && depth < 256; level = level->Proto(), ++depth) {
        std::vector<std::string>& names = levels.emplace_back();
        for (const cProperty* p : level->EnumerableProperties()) {
            if (seen.insert(Key(p->name)).second) names.push_back(p->name);
        }
    }
    std::vector<std::string> names;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        names.insert(names.end(), level->begin(), level->end());
    }
    return names;
}

// ---- conversions

// One method only, with no fallback to the other: an object without
// valueOf is undefined, and one whose method returns an object stays
// itself, for the caller to convert further.
cValue cMachine::ToPrimitive(const cValue& v, bool preferString) {
    cObject* o = v.Object();
    if (!o) return v;
    if (o->Kind() == ObjectKind::Clip) return v;
    // Dates prefer their text from version 6.
    bool isDate = version_ >= 6 && protos_.date && o->Proto() == protos_.date;
    cValue fn = GetMember(o, preferString || isDate ? "toString" : "valueOf");
    if (!fn.Object() || !fn.Object()->IsFunction()) return {};
    cValue result = Call(fn, o, {});
    return result.IsObject() ? v : result;
}

double cMachine::ToNumber(const cValue& v) {
    switch (v.Type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return version_ >= 7 ? NAN : 0;
    case ValueType::Boolean:
        return v.Boolean() ? 1 : 0;
    case ValueType::Number:
        return v.Number();
    case ValueType::String:
        return version_ < 5 ? LeadingNumber(v.String()) : StringToNumber(v.String(), version_);
    case ValueType::Object:
        break;
    }
    cValue p = ToPrimitive(v);
    // Version 4 reads what it cannot convert as 0, objects too.
    if (p.IsObject()) return version_ < 5 ? 0 : NAN;
    return ToNumber(p);
}

std::string cMachine::ToString(const cValue& v) {
    switch (v.Type()) {
    case ValueType::Undefined:
        return version_ >= 7 ? "undefined" : "";
    case ValueType::Null:
        return "null";
    case ValueType::Boolean:
        return v.Boolean() ? "true" : "false";
    case ValueType::Number:
        return NumberToString(v.Number());
    case ValueType::String:
        return v.String();
    case ValueType::Object:
        break;
    }
    cObject* o = v.Object();
    if (o->Kind() == ObjectKind::Clip) return ClipPath(ClipOf(v));
    // toString must give a text; anything else prints as the type.
    cValue fn = GetMember(o, "toString");
    cValue text = fn.Object() && fn.Object()->IsFunction() ? Call(fn, o, {}) : cValue();
    if (text.IsString()) return text.String();
    return o->IsFunction() ? "[type Function]" : "[type Object]";
}

bool cMachine::ToBoolean(const cValue& v) const {
    switch (v.Type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return false;
    case ValueType::Boolean:
        return v.Boolean();
    case ValueType::Number:
        return !std::isnan(v.Number()) && v.Number() != 0;
    case ValueType::String:
        return StringToBoolean(v.String(), version_);
    case ValueType::Object:
        return true;
    }
    return false;
}

int32_t cMachine::ToInt32(const cValue& v) { return swf::ToInt32(ToNumber(v)); }

cObject* cMachine::ToObject(const cValue& v) {
    cObject* proto = nullptr;
    switch (v.Type()) {
    case ValueType::Object:
        return v.Object();
    case ValueType::String:
        proto = protos_.string;
        break;
    case ValueType::Number:
        proto = protos_.number;
        break;
    case ValueType::Boolean:
        proto = protos_.boolean;
        break;
    default:
        return nullptr;
    }
    cObject* o = NewObject(proto);
    o->SetPrimitive(v);
    // As the String constructor gives it: with("text") sees a length.
    if (v.Type() == ValueType::String)
        o->Define(Key("length"), "length", static_cast<double>(Utf8Length(v.String())), propDontEnum | propDontDelete);
    return o;
}

std::string cMachine::TypeOf(const cValue& v) {
    switch (v.Type()) {
    case ValueType::Undefined:
        return "undefined";
    case ValueType::Null:
        return "null";
    case ValueType::Boolean:
        return "boolean";
    case ValueType::Number:
        return "number";
    case ValueType::String:
        return "string";
    case ValueType::Object:
        break;
    }
    switch (v.Object()->Kind()) {
    case ObjectKind::Function:
        return "function";
    case ObjectKind::Clip:
        return v.Object()->Clip() && (v.Object()->Clip()->IsTextField() || v.Object()->Clip()->IsButton()) ? "object"
                                                                                                         : "movieclip";
    default:
        return "object";
    }
}

bool cMachine::LooseEquals(const cValue& a, const cValue& b) {
    // Version 5 compares two objects by their values: two boxed 1s are equal.
    if (version_ < 6 && a.IsObject() && b.IsObject() && a.Object() != b.Object()) {
        cValue pa = ToPrimitive(a), pb = ToPrimitive(b);
        if (pa.IsObject() && pb.IsObject()) return pa.Object() == pb.Object();
        return LooseEquals(pa, pb);
    }
    if (a.Type() == b.Type()) return StrictlyEqual(a, b);
    // An object meets a primitive through its valueOf; one without valueOf
    // is undefined and so equals null and undefined.
    if (a.IsObject()) {
        cValue pa = ToPrimitive(a);
        return !pa.IsObject() && LooseEquals(pa, b);
    }
    if (b.IsObject()) {
        cValue pb = ToPrimitive(b);
        return !pb.IsObject() && LooseEquals(a, pb);
    }
    if (a.IsNullish() || b.IsNullish()) return a.IsNullish() && b.IsNullish();
    return ToNumber(a) == ToNumber(b);
}

// The left operand converts first, and an object that stays an object
// ends the comparison as false before the right one converts. A movie clip
// is not such an object: it compares as NaN.
cValue cMachine::Compare(const cValue& a, const cValue& b, bool greater) {
    auto staysObject = [](const cValue& p) { return p.IsObject() && p.Object()->Kind() != ObjectKind::Clip; };
    cValue pa = ToPrimitive(a);
    if (staysObject(pa)) return false;
    cValue pb = ToPrimitive(b);
    if (staysObject(pb)) return false;
    if (greater) std::swap(pa, pb);
    if (pa.IsString() && pb.IsString()) return pa.String() < pb.String();
    double x = ToNumber(pa), y = ToNumber(pb);
    if (std::isnan(x) || std::isnan(y)) return {};
    return x < y;
}

// The right operand converts first. A number sum converts an object left
// by ToPrimitive again, calling its valueOf a second time.
cValue cMachine::Add(const cValue& a, const cValue& b) {
    cValue pb = ToPrimitive(b);
    cValue pa = ToPrimitive(a);
    if (pa.IsString() || pb.IsString()) {
        std::string text = ToString(pa) + ToString(pb);
        if (text.size() > kMaxStringLength) throw cScriptAbort{"a text grew beyond 64 MiB"};
        return text;
    }
    double y = ToNumber(pb);
    return ToNumber(pa) + y;
}

// An interface counts the interfaces it extends, and theirs; each is
// looked at once, so a loop of interfaces ends.
bool cMachine::Implements(cObject* iface, cObject* ctor) {
    std::vector<cObject*> pending = {iface};
    std::unordered_set<cObject*> seen;
    while (!pending.empty()) {
        cObject* next = pending.back();
        pending.pop_back();
        if (next == ctor) return true;
        if (!seen.insert(next).second) continue;
        if (cObject* prototype = GetMember(next, "prototype").Object()) {
            pending.insert(pending.end(), prototype->Interfaces().begin(), prototype->Interfaces().end());
        }
    }
    return false;
}

bool cMachine::InstanceOf(const cValue& v, cObject* ctor) {
    cObject* o = v.Object();
    if (!o) return false;
    if (!ctor) return false;
    cObject* prototype = GetMember(ctor, "prototype").Object();
    int depth = 0;
    for (cObject* p = o->Proto(); p && depth < 256; p = p->Proto(), ++depth) {
        if (p == prototype) return true;
        for (cObject* i : p->Interfaces()) {
            if (Implements(i, ctor)) return true;
        }
    }
    return false;
}

// ---- calls

cValue cMachine::Call(const cValue& fn, const cValue& self, const std::vector<cValue>& args, cObject* home) {
    cObject* f = fn.Object();
    if (!f || !f->IsFunction()) return {};
    if (f->Native()) {
        // Natives count too: toString calling toString must end.
        cCallLevel level(*this);
        return f->Native()(*this, cCall{self, args, false});
    }
    if (!f->Code()) return {};
    return RunFunction(*this, f, self, args, home);
}

// A built-in class's constructor hears that it runs on an object made
// elsewhere, so that it can make it one of its own kind.
cValue cMachine::CallSuperConstructor(const cValue& ctor, const cValue& self, const std::vector<cValue>& args,
                                      cObject* home) {
    cObject* f = ctor.Object();
    if (!f || !f->IsFunction() || !f->Native()) return Call(ctor, self, args, home);
    cCallLevel level(*this);
    return f->Native()(*this, cCall{self, args, false, true});
}

cValue cMachine::CallMethod(const cValue& target, const std::string& name, const std::vector<cValue>& args) {
    cObject* o = target.Object();
    if (o && o->Kind() == ObjectKind::Super) {
        cObject* home = o->SuperHome();
        cObject* base = home ? home->Proto() : nullptr;
        if (!base) return {};
        if (name.empty()) return CallSuperConstructor(GetMember(home, "__constructor__"), o->SuperThis(), args, base);
        return Call(GetOwnOrInherited(base, o->SuperThis(), Key(name)), o->SuperThis(), args, base);
    }
    if (name.empty()) return Call(target, cValue(), args);
    return Call(GetMember(target, name), target, args, o ? o->Proto() : nullptr);
}

cValue cMachine::Construct(const cValue& ctor, const std::vector<cValue>& args) {
    cObject* f = ctor.Object();
    if (!f || !f->IsFunction()) return {};
    cObject* o = NewObject(GetMember(f, "prototype").Object());
    DefineHidden(o, "__constructor__", f);
    if (version_ < 7) DefineHidden(o, "constructor", f);
    if (f->Native()) {
        cValue made = f->Native()(*this, cCall{o, args, true});
        // A native constructor refuses its arguments with null (a bitmap too large).
        if (made.IsNull()) return {};
        return made.IsObject() ? made : cValue(o);
    }
    if (f->Code()) RunFunction(*this, f, o, args, o->Proto());
    return o;
}

void cMachine::CheckTime() {
    if (timeCheckCountdown_-- > 0) return;
    timeCheckCountdown_ = 4096;
    if (std::chrono::steady_clock::now() - scriptStart_ > timeLimit_) {
        throw cScriptAbort{"a script ran longer than " + NumberToString(timeLimit_.count() / 1000.0) + " s"};
    }
}

// Every entry from the host: the time limit counts from the outermost one,
// and a script stopped or throwing past its last handler ends there with a
// log line, leaving the machine ready for the next.
cValue cMachine::EnterFromHost(const std::function<cValue()>& run) {
    bool outermost = callDepth_ == 0;
    if (outermost) {
        scriptStart_ = std::chrono::steady_clock::now();
        timeCheckCountdown_ = 0;
    }
    try {
        return run();
    } catch (const cScriptAbort& abort) {
        if (!outermost) throw;
        callDepth_ = 0;
        Log("ActionScript: stopped a script: " + abort.reason + ".");
    } catch (const cScriptThrow& thrown) {
        if (!outermost) throw;
        callDepth_ = 0;
        ReportUncaught(thrown.value);
    }
    return {};
}

// The format's player writes the warning into the trace output. The
// value's own toString may throw in turn; that is not reported again.
void cMachine::ReportUncaught(const cValue& thrown) {
    std::string text;
    try {
        text = ToString(thrown);
    } catch (const cScriptThrow&) {
    } catch (const cScriptAbort&) {
    }
    Trace("Warning: Uncaught exception, " + text);
}

void cMachine::RunActions(cActionBytes code, cObject* clip) {
    bool outermost = callDepth_ == 0;
    EnterFromHost([&] {
        RunTopLevel(*this, code, clip);
        return cValue();
    });
    if (outermost && heap_.Growth() > 10000 && heap_.Growth() > heap_.Count() / 2) Collect();
}

cValue cMachine::CallFromHost(const cValue& fn, const cValue& self, const std::vector<cValue>& args) {
    return EnterFromHost([&] { return Call(fn, self, args); });
}

cValue cMachine::CallMethodFromHost(const cValue& target, const std::string& name, const std::vector<cValue>& args) {
    return EnterFromHost([&] { return CallMethod(target, name, args); });
}

void cMachine::ConstructOn(cObject* o, cObject* ctor) {
    const std::vector<cValue> noArgs;
    EnterFromHost([&] {
        DefineHidden(o, "__constructor__", ctor);
        if (version_ < 7) DefineHidden(o, "constructor", ctor);
        if (ctor->Native())
            ctor->Native()(*this, cCall{o, noArgs, true});
        else if (ctor->Code())
            RunFunction(*this, ctor, o, noArgs, o->Proto());
        return cValue();
    });
}

void cMachine::Collect() {
    std::vector<cObject*> roots = {global_};
    for (cObject* p : {protos_.object, protos_.function, protos_.array, protos_.string, protos_.number,
                       protos_.boolean, protos_.date, protos_.movieClip, protos_.xmlNode, protos_.xml}) {
        roots.push_back(p);
    }
    for (const auto& [o, count] : pins_) roots.push_back(o);
    for (const cValue& v : sharedStack_) {
        if (cObject* o = v.Object()) roots.push_back(o);
    }
    timers_.VisitReferences(roots);
    aliases_.VisitReferences(roots);
    heap_.Collect(roots);
}

// ---- clips

cObject* cMachine::ClipObjectOf(cClip* clip) { return clip ? clip->ScriptObject() : nullptr; }

// A movie loaded into a clip with _lockroot set keeps its own _root, for
// the clip and everything below it.
cObject* cMachine::RootOf(cClip* clip) {
    if (!clip) return ClipObjectOf(host_->Level(0));
    for (int depth = 0; clip->Parent() && depth < 256; ++depth) {
        const cProperty* lock = clip->ScriptObject()->FindOwn("_lockroot");
        if (lock && !lock->getter && ToBoolean(lock->value)) break;
        clip = clip->Parent();
    }
    return ClipObjectOf(clip);
}

cClip* cMachine::ClipOf(const cValue& v) {
    cObject* o = Launder(v.Object());
    return o && o->Kind() == ObjectKind::Clip ? o->Clip() : nullptr;
}

cObject* cMachine::Launder(cObject* o) {
    if (!o || o->Kind() != ObjectKind::Clip || o->Clip() || o->LeftPath().empty() || laundering_) return o;
    laundering_ = true;
    cObject* found = ResolvePath(global_, o->LeftPath());
    laundering_ = false;
    return found && found->Kind() == ObjectKind::Clip && found->Clip() ? found : o;
}

std::string cMachine::ClipPath(cClip* clip) {
    if (!clip) return "";
    std::string path = clip->Name();
    int depth = 0;
    for (cClip* c = clip->Parent(); c && depth < 256; c = c->Parent(), ++depth) path = c->Name() + "." + path;
    return path;
}

cObject* cMachine::ResolvePath(cObject* base, const std::string& path) {
    cObject* current = base;
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        cClip* clip = ClipOf(current);
        for (int depth = 0; clip && clip->Parent() && depth < 256; ++depth) clip = clip->Parent();
        current = ClipObjectOf(clip);
        pos = 1;
    }
    while (current && pos < path.size()) {
        size_t next = path.find_first_of("/.", pos);
        if (next == std::string::npos) next = path.size();
        std::string segment = path.substr(pos, next - pos);
        // "a..b" and "../x" both mean the parent in the file's old syntax.
        if (segment.empty() && next < path.size() && path[next] == '.') {
            ++next;
            segment = "..";
        }
        // A slash may end the path, but two together name nothing.
        if (segment.empty() && next < path.size() && path[next] == '/' && pos > 0 && path[pos - 1] == '/') return nullptr;
        pos = next + 1;
        if (segment.empty()) continue;
        std::string key = Key(segment);
        if (segment == "..") {
            cClip* clip = ClipOf(current);
            current = clip ? ClipObjectOf(clip->Parent()) : nullptr;
        } else if (key == "_root") {
            cClip* clip = ClipOf(current);
            current = clip ? RootOf(clip) : nullptr;
        } else if (key == "_parent") {
            cClip* clip = ClipOf(current);
            current = clip ? ClipObjectOf(clip->Parent()) : nullptr;
        } else if (key == "_global") {
            current = global_;
        } else if (int level = 0; LevelName(key, level)) {
            current = level >= 0 ? ClipObjectOf(host_->Level(level)) : nullptr;
        } else if (key != "this") {
            current = GetMember(current, segment).Object();
        }
    }
    return current;
}

cScriptFrame::cScriptFrame(cMachine& vm) : frames_(vm.ScriptFrames()) {
    if (++frames_ > vm.RecursionLimit()) {
        --frames_;
        throw cScriptAbort{std::to_string(vm.RecursionLimit()) + " levels of recursion were exceeded"};
    }
}

cCallLevel::cCallLevel(cMachine& vm) : depth_(vm.CallDepth()) {
    if (++depth_ > cMachine::kMaxCallDepth) {
        --depth_;
        throw cScriptAbort{"256 levels of recursion were exceeded"};
    }
}

bool StrictlyEqual(const cValue& a, const cValue& b) {
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return true;
    case ValueType::Boolean:
        return a.Boolean() == b.Boolean();
    case ValueType::Number:
        // Unlike ECMAScript, NaN equals NaN here.
        return a.Number() == b.Number() || (std::isnan(a.Number()) && std::isnan(b.Number()));
    case ValueType::String:
        return a.SharedString() == b.SharedString() || a.String() == b.String();
    case ValueType::Object:
        return a.Object() == b.Object();
    }
    return false;
}

}  // namespace swf
