// The dispatch loop: every action of versions 3 to 8 in one switch.
//
// A block (a whole action list, a function body, a With or Try body) runs
// in RunBlock; nested bodies run in nested calls, and a jump that leaves a
// body travels outward until the block that holds its target.
#include "swf/avm1/interpreter.h"

#include "swf/avm1/action_reader.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/object.h"
#include "swf/avm1/text.h"
#include "swf/text/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace swf {

namespace {

struct cFrame {
    cActionBytes bytes;
    cConstantPool constants;
    cScopeChain scope;         // innermost first; _global is searched after it
    cObject* base = nullptr;   // the timeline the script belongs to
    cObject* target = nullptr; // SetTarget may move frame actions elsewhere
    bool baseGoneAtStart = false;  // unload actions run on a clip already gone
    cValue self;
    cObject* locals = nullptr; // a function's activation; null at top level and in functions that need none
    bool inFunction = false;
    // super is made on its first use: most calls never ask for it.
    cObject* super = nullptr;
    cObject* superSelf = nullptr;
    cObject* superHome = nullptr;
    std::vector<cValue> registers;
    std::vector<cValue> stack;
};

struct cBlockEnd {
    enum Kind { Done, Returned, JumpedOut } kind = Done;
    cValue value;
    size_t target = 0;
};

// Whether code can add variables to its function's locals: DefineLocal,
// DefineLocal2, or a Try, whose catch may name a variable. Nested functions'
// bodies are read too, which errs on the safe side.
bool MayDefineLocals(const std::vector<uint8_t>& bytes, size_t begin, size_t end) {
    for (size_t pc = begin; pc < end;) {
        uint8_t code = bytes[pc++];
        if (code == 0x3C || code == 0x41 || code == 0x8F) return true;
        if (code >= 0x80) {
            if (pc + 2 > end) break;
            // A named function is a local of the function defining it.
            bool defineFunction = code == 0x9B || code == 0x8E;
            if (defineFunction && pc + 2 < end && bytes[pc + 2] != 0) return true;
            pc += 2 + size_t(bytes[pc] | bytes[pc + 1] << 8);
        }
    }
    return false;
}

// Parameters, arguments or the code itself may put variables in a call's
// locals; a function that keeps all in registers and declares nothing has
// no use for them.
bool NeedsLocals(const cFunctionCode& code) {
    if (!code.isFunction2 || !(code.flags & (fnPreloadArguments | fnSuppressArguments))) return true;
    for (const cParameter& p : code.parameters) {
        if (p.reg == 0 || p.reg >= std::max<size_t>(code.registerCount, 1)) return true;
    }
    return MayDefineLocals(*code.bytes, code.begin, code.end);
}

// A movie in memory is loaded to its end, and then the format's player
// counts every frame up to this one (from 0) as loaded, whatever the clip's
// length.
constexpr int32_t kLastLoadedFrame = 16000;

// WaitForFrame2's frame: a whole number counts from 1, wrapping as a 32-bit
// integer does; any other text is a label, loaded when it is there or not.
bool WaitedFrameLoaded(const std::string& text) {
    size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return true;
    uint32_t number = 0;
    for (size_t i = start; i < text.size(); ++i) number = number * 10 + uint32_t(text[i] - '0');
    if (text[0] == '-') number = 0u - number;
    return static_cast<int32_t>(number - 1u) <= kLastLoadedFrame;
}

// The script object of a clip that has left the display list.
// The N of "_levelN" in any case; -1 for any other name.
int LevelNumber(const std::string& name) {
    if (name.size() < 7 || name.size() > 11) return -1;
    for (size_t i = 0; i < 6; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != "_level"[i]) return -1;
    }
    if (name.find_first_not_of("0123456789", 6) != std::string::npos) return -1;
    return std::atoi(name.c_str() + 6);
}

bool IsGoneClip(const cObject* o) { return o && o->Kind() == ObjectKind::Clip && !o->Clip(); }

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

class cInterpreter {
public:
    cInterpreter(cMachine& vm, cFrame& frame) : vm_(vm), f_(frame) {}

    cBlockEnd RunBlock(size_t begin, size_t end);
    size_t SkipActions(size_t pc, int count);

private:
    cValue Pop() {
        if (f_.stack.empty()) return {};
        cValue v = std::move(f_.stack.back());
        f_.stack.pop_back();
        return v;
    }
    void Push(cValue v) {
        if (f_.stack.size() >= cMachine::kMaxStack) throw cScriptAbort{"the stack grew beyond its limit"};
        f_.stack.push_back(std::move(v));
    }
    // Version 4 movies have no functions: their top-level code keeps the
    // old results, while a function of a version 4 movie acts as version 5.
    bool Version4Code() const { return vm_.Version() < 5 && !f_.inFunction; }
    // Results of comparisons are numbers in version 4 code.
    void PushBool(bool b) { Version4Code() ? Push(b ? 1.0 : 0.0) : Push(b); }
    std::vector<cValue> PopArguments() { return PopValues(PopNumber()); }
    std::vector<cValue> PopValues(double n);
    double PopNumber() { return vm_.ToNumber(Pop()); }
    std::string PopString() { return vm_.ToString(Pop()); }
    // Texts are UTF-8 in the machine; movies before version 6 wrote theirs
    // in their code page.
    std::string ScriptText(std::string bytes) const {
        if (vm_.Version() >= 6 || std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) return bytes;
        return EncodeUtf8(DecodeSystemCodePage(bytes));
    }

    void Execute(uint8_t code, cActionReader& in, size_t& pc, size_t next, cBlockEnd& out);
    void DoPush(cActionReader& in);
    void DoDefineFunction(cActionReader& in, bool version2, size_t next, size_t& pc);
    cBlockEnd DoTry(cActionReader& in, size_t next, size_t& pc);
    void DoGotoFrame2(cActionReader& in);
    void DoGetProperty();
    void DoSetProperty();
    void DoEnumerate(cObject* o);

    // Variables.
    cValue GetVariable(const std::string& name);
    void SetVariable(const std::string& name, const cValue& value);
    bool LookupPlain(const std::string& name, cValue& out);
    bool LookupInScope(const std::string& name, cValue& out);
    cObject* Super() {
        if (!f_.super && f_.superSelf) f_.super = vm_.NewSuper(f_.superSelf, f_.superHome);
        return f_.super;
    }
    cObject* CallFunctionThis(const std::string& name);
    cObject* SplitPath(const std::string& name, std::string& variable, bool reading = false);
    void DefineLocal(const std::string& name, const cValue& value);
    cObject* Root(cObject* from);

    cClip* TargetClip() { return vm_.ClipOf(ClipOrRoot()); }
    cObject* ClipByValue(const cValue& v);
    void Retarget(const std::string& path);
    void RetargetScope();
    // A target that names no clip leaves the movie's root to act on.
    cObject* ClipOrRoot() { return f_.target ? f_.target : Root(f_.base); }
    // loadVariables and loadVariablesNum: the clip ("_level1" for the
    // latter) gets the file's variables once this script is done.
    void LoadVariables(const std::string& url, const std::string& target) {
        if (cObject* clip = vm_.ResolvePath(ClipOrRoot(), target)) vm_.Loads().Add(vm_, clip, url, cLoadQueue::Kind::Variables);
    }
    // getURL to "_levelN" and loadMovie (a target clip) load a movie; any
    // other target is the host's.
    void GetUrl(const std::string& url, const std::string& target, bool intoClip, int method) {
        int level = LevelNumber(target);
        if (level >= 0) {
            vm_.Host().LoadMovie(nullptr, level, url, nullptr);
        } else if (intoClip) {
            cObject* clip = vm_.ResolvePath(ClipOrRoot(), target);
            if (vm_.ClipOf(clip)) vm_.Host().LoadMovie(clip, 0, url, nullptr);
        } else {
            vm_.Host().GetUrl(Navigation(url, target, method));
        }
    }
    // Methods 1 (GET) and 2 (POST) send the variables of the script's clip.
    cNetworkRequest Navigation(const std::string& url, const std::string& target, int method) {
        cNetworkRequest request;
        request.kind = cNetworkRequest::Kind::Navigate;
        request.url = url;
        request.target = target;
        request.method = method == 1 ? "GET" : method == 2 ? "POST" : "";
        if (request.method.empty()) return request;
        cObject* clip = ClipOrRoot();
        for (const std::string& name : vm_.EnumerableNames(clip)) {
            const cValue value = vm_.GetMember(clip, name);
            if (!value.IsObject()) request.variables.emplace_back(name, vm_.ToString(value));
        }
        return request;
    }
    // A call that removed the script's own clip ends the script there; a
    // call on nothing at all never got that far.
    void EndIfBaseGone(const cValue& called, cBlockEnd& out) {
        if (!called.IsUndefined() && !called.IsNull() && !f_.baseGoneAtStart && IsGoneClip(f_.base))
            out.kind = cBlockEnd::Returned;
    }

    cMachine& vm_;
    cFrame& f_;
};

std::vector<cValue> cInterpreter::PopValues(double n) {
    // Arguments beyond the stack would all be undefined; a hostile count
    // must not make millions of them.
    size_t count = n > 0 ? static_cast<size_t>(std::min(n, static_cast<double>(f_.stack.size()))) : 0;
    std::vector<cValue> args;
    args.reserve(count);
    for (size_t i = 0; i < count; ++i) args.push_back(Pop());
    return args;
}

// ---- variables

cObject* cInterpreter::Root(cObject* from) { return vm_.RootOf(vm_.ClipOf(from)); }

// Names that LookupPlain answers before any scope is searched.
bool IsSpecialName(const std::string& key) {
    return key == "this" || key == "_global" || key == "_root" || key == "_parent" || key == "super" ||
           key.compare(0, 6, "_level") == 0;
}

bool cInterpreter::LookupPlain(const std::string& name, cValue& out) {
    // Version 4 has neither the special names nor the global object: "this"
    // and "NaN" are variables like any other.
    if (vm_.Version() < 5) return LookupInScope(name, out);
    std::string key = vm_.Key(name);
    if (key == "this") {
        out = f_.self;
        return true;
    }
    if (key == "_global" && vm_.Version() >= 6) {
        out = vm_.Global();
        return true;
    }
    if (key == "_root") {
        out = Root(f_.base);
        return true;
    }
    if (key == "_parent") {
        cClip* clip = vm_.ClipOf(f_.target);
        out = clip ? vm_.ClipObjectOf(clip->Parent()) : nullptr;
        if (!out.IsObject()) out = cValue();
        return true;
    }
    if (key == "super" && Super()) {
        out = f_.super;
        return true;
    }
    // Levels are found through the scope's clip, so a variable of the same
    // name on it hides the level.
    if (LookupInScope(name, out)) return true;
    if (vm_.HasMember(vm_.Global(), name)) {
        out = vm_.GetMember(vm_.Global(), name);
        return true;
    }
    return false;
}

// A clip removed from the stage no longer holds variables for the scripts
// still running on it: the root stands in for it.
bool cInterpreter::LookupInScope(const std::string& name, cValue& out) {
    for (const cScope* s = f_.scope.get(); s; s = s->parent.get()) {
        cObject* scope = IsGoneClip(s->object) ? Root(nullptr) : s->object;
        if (scope && vm_.HasMember(scope, name)) {
            out = vm_.GetMember(scope, name);
            return true;
        }
    }
    return false;
}

// For "a.b.c", "/a/b:c" and "a:c": the object holding the variable, and its
// name in `variable`. Null when the name is plain.
cObject* cInterpreter::SplitPath(const std::string& name, std::string& variable, bool reading) {
    size_t colon = name.rfind(':');
    if (colon != std::string::npos) {
        variable = name.substr(colon + 1);
        std::string path = name.substr(0, colon);
        return path.empty() ? ClipOrRoot() : vm_.ResolvePath(ClipOrRoot(), path);
    }
    if (vm_.Version() < 5 || name.find('.') == std::string::npos || name[0] == '.') return nullptr;
    size_t dot = name.rfind('.');
    variable = name.substr(dot + 1);
    std::string path = name.substr(0, dot);
    size_t firstEnd = path.find('.');
    std::string first = path.substr(0, firstEnd);
    cValue start;
    // "_root/clip.v": the slash path leads to the clip the dots go on from.
    if (first.find('/') != std::string::npos) {
        cObject* clip = vm_.ResolvePath(ClipOrRoot(), first);
        return clip && firstEnd != std::string::npos ? vm_.ResolvePath(clip, path.substr(firstEnd + 1)) : clip;
    }
    if (IsSpecialName(vm_.Key(first))) {
        if (!LookupPlain(first, start) || !start.IsObject()) return nullptr;
        return firstEnd == std::string::npos ? start.Object() : vm_.ResolvePath(start.Object(), path.substr(firstEnd + 1));
    }
    // Each scope that knows the first name is tried in turn, until one
    // leads all the way to an object; a read looks on for one that has the
    // variable.
    auto resolveFrom = [&](cObject* scope) -> cObject* {
        if (!scope || !vm_.HasMember(scope, first)) return nullptr;
        cObject* o = vm_.GetMember(scope, first).Object();
        return o && firstEnd != std::string::npos ? vm_.ResolvePath(o, path.substr(firstEnd + 1)) : o;
    };
    cObject* firstHolder = nullptr;
    for (const cScope* s = f_.scope.get(); s; s = s->parent.get()) {
        cObject* holder = resolveFrom(s->object);
        if (holder && (!reading || vm_.HasMember(holder, variable))) return holder;
        if (!firstHolder) firstHolder = holder;
    }
    cObject* holder = resolveFrom(vm_.Global());
    return holder && (vm_.HasMember(holder, variable) || !firstHolder) ? holder : firstHolder;
}

cValue cInterpreter::GetVariable(const std::string& name) {
    if (name.find_first_of(":./") != std::string::npos) {
        std::string variable;
        if (cObject* holder = SplitPath(name, variable, true)) return vm_.GetMember(holder, variable);
        // A bare slash path names a clip.
        if (name.find('/') != std::string::npos) {
            cObject* clip = vm_.ResolvePath(ClipOrRoot(), name);
            return clip ? cValue(clip) : cValue();
        }
        if (name.find(':') != std::string::npos) return {};
    }
    cValue value;
    LookupPlain(name, value);
    return value;
}

// A function called by name runs on what holds it when a path, a with or
// an outer function's locals found it, else on the current timeline.
cObject* cInterpreter::CallFunctionThis(const std::string& name) {
    if (name.find_first_of(":./") != std::string::npos) {
        std::string variable;
        if (cObject* holder = SplitPath(name, variable, true)) return holder;
        return ClipOrRoot();
    }
    if (vm_.Version() >= 5 && IsSpecialName(vm_.Key(name))) return ClipOrRoot();
    for (const cScope* s = f_.scope.get(); s; s = s->parent.get()) {
        if (!s->object || !vm_.HasMember(s->object, name)) continue;
        // A function found among an outer function's locals runs on them.
        bool locals = s->object->Kind() != ObjectKind::Clip;
        return s->with || locals ? s->object : ClipOrRoot();
    }
    return ClipOrRoot();
}

void cInterpreter::SetVariable(const std::string& name, const cValue& value) {
    if (name.find_first_of(":.") != std::string::npos) {
        std::string variable;
        if (cObject* holder = SplitPath(name, variable)) {
            vm_.SetMember(holder, variable, value);
            return;
        }
        if (name.find(':') != std::string::npos) return;
    }
    // "this" is the running code's own: setting it changes what it reads
    // there, and nowhere else.
    if (vm_.Version() >= 5 && vm_.Key(name) == "this") {
        f_.self = value;
        return;
    }
    for (const cScope* s = f_.scope.get(); s; s = s->parent.get()) {
        if (s->object && vm_.HasMember(s->object, name)) {
            vm_.SetMember(s->object, name, value);
            return;
        }
    }
    // A variable nobody declared lands on the timeline, not in the function.
    cObject* home = ClipOrRoot();
    vm_.SetMember(home ? home : vm_.Global(), name, value);
}

// Outside functions `var` takes a path as an assignment does; inside one the
// whole text names a local.
void cInterpreter::DefineLocal(const std::string& name, const cValue& value) {
    if (!f_.locals && name.find_first_of(":.") != std::string::npos) {
        SetVariable(name, value);
        return;
    }
    cObject* home = f_.locals ? f_.locals : ClipOrRoot();
    vm_.SetMember(home ? home : vm_.Global(), name, value);
}

cObject* cInterpreter::ClipByValue(const cValue& v) {
    if (v.IsObject()) return vm_.ClipOf(v) ? v.Object() : nullptr;
    std::string path = vm_.ToString(v);
    if (path.empty()) return f_.target;
    // A plain name may also be a variable holding a clip, but not one of
    // _global's.
    cObject* found = vm_.ResolvePath(f_.target ? f_.target : f_.base, path);
    if (!found) {
        cValue named;
        if (path.find_first_of(":./") == std::string::npos)
            LookupInScope(path, named);
        else
            named = GetVariable(path);
        found = vm_.ClipOf(named) ? named.Object() : nullptr;
    }
    return vm_.ClipOf(found) ? found : nullptr;
}

// Targets are found from the script's own clip, even inside another
// tellTarget; "" is the script's own clip.
void cInterpreter::Retarget(const std::string& path) {
    f_.target = f_.base;
    if (!path.empty()) f_.target = ClipByValue(cValue(path));
    RetargetScope();
}

// Variables follow the target: it takes the timeline's place at the bottom
// of the scope chain. An unknown target, or one already removed, leaves the
// movie's root there.
void cInterpreter::RetargetScope() {
    cObject* clip = f_.target && !IsGoneClip(f_.target) ? f_.target : Root(f_.base);
    std::vector<cScope> chain;
    for (const cScope* s = f_.scope.get(); s; s = s->parent.get()) chain.push_back(*s);
    if (!clip || chain.empty() || !chain.back().object || chain.back().object->Kind() != ObjectKind::Clip) return;
    cScopeChain rebuilt = std::make_shared<const cScope>(cScope{clip, nullptr});
    for (size_t i = chain.size() - 1; i-- > 0;) rebuilt = std::make_shared<const cScope>(cScope{chain[i].object, rebuilt, chain[i].with});
    f_.scope = rebuilt;
}

// ---- actions with payloads

void cInterpreter::DoPush(cActionReader& in) {
    while (!in.AtEnd()) {
        uint8_t type = in.U8();
        switch (type) {
        case 0: Push(ScriptText(in.String())); break;
        case 1: Push(static_cast<double>(in.Float())); break;
        case 2: Push(cValue::Null()); break;
        case 3: Push(cValue()); break;
        case 4: {
            uint8_t r = in.U8();
            Push(r < f_.registers.size() ? f_.registers[r] : cValue());
            break;
        }
        case 5: Push(in.U8() != 0); break;
        case 6: Push(in.Double()); break;
        case 7: Push(static_cast<double>(static_cast<int32_t>(in.U32()))); break;
        case 8:
        case 9: {
            // Type 8 indexes the constant pool with one byte, type 9 with two.
            size_t index = type == 8 ? in.U8() : in.U16();
            Push(f_.constants && index < f_.constants->size() ? (*f_.constants)[index] : cValue());
            break;
        }
        default: return;  // an unknown type: the rest cannot be read
        }
    }
}

void cInterpreter::DoDefineFunction(cActionReader& in, bool version2, size_t next, size_t& pc) {
    auto code = std::make_shared<cFunctionCode>();
    code->name = in.String();
    uint16_t count = in.U16();
    code->isFunction2 = version2;
    if (version2) {
        code->registerCount = in.U8();
        code->flags = in.U16();
    }
    for (uint16_t i = 0; i < count; ++i) {
        cParameter p;
        if (version2) p.reg = in.U8();
        p.name = in.String();
        code->parameters.push_back(std::move(p));
    }
    size_t size = in.U16();
    code->bytes = f_.bytes;
    code->begin = next;
    code->end = std::min(next + size, f_.bytes->size());
    code->scope = f_.scope;
    code->constants = f_.constants;
    code->target = f_.base;
    code->needsLocals = NeedsLocals(*code);
    pc = code->end;
    std::string name = code->name;
    cObject* fn = vm_.NewScriptFunction(std::move(code));
    if (name.empty()) {
        Push(fn);
    } else {
        DefineLocal(name, fn);
    }
}

cBlockEnd cInterpreter::DoTry(cActionReader& in, size_t next, size_t& pc) {
    uint8_t flags = in.U8();
    size_t trySize = in.U16(), catchSize = in.U16(), finallySize = in.U16();
    bool catchInRegister = flags & 0x04;
    std::string catchName;
    uint8_t catchRegister = 0;
    if (catchInRegister) {
        catchRegister = in.U8();
    } else {
        catchName = in.String();
    }
    size_t limit = f_.bytes->size();
    size_t tryEnd = std::min(next + trySize, limit);
    size_t catchEnd = std::min(tryEnd + catchSize, limit);
    size_t finallyEnd = std::min(catchEnd + finallySize, limit);
    pc = finallyEnd;
    bool hasCatch = flags & 0x01;
    bool hasFinally = flags & 0x02;

    cBlockEnd result;
    size_t stackHeight = f_.stack.size();
    try {
        result = RunBlock(next, tryEnd);
    } catch (const cScriptThrow& thrown) {
        if (!hasCatch) {
            if (hasFinally) RunBlock(catchEnd, finallyEnd);
            throw;
        }
        f_.stack.resize(std::min(stackHeight, f_.stack.size()));
        if (catchInRegister) {
            if (catchRegister < f_.registers.size()) f_.registers[catchRegister] = thrown.value;
        } else {
            DefineLocal(catchName, thrown.value);
        }
        try {
            result = RunBlock(tryEnd, catchEnd);
        } catch (const cScriptThrow&) {
            if (hasFinally) RunBlock(catchEnd, finallyEnd);
            throw;
        }
    }
    if (hasFinally) {
        cBlockEnd fin = RunBlock(catchEnd, finallyEnd);
        if (fin.kind != cBlockEnd::Done) return fin;
    }
    return result;
}

void cInterpreter::DoGotoFrame2(cActionReader& in) {
    uint8_t flags = in.U8();
    int bias = (flags & 0x02) ? in.U16() : 0;
    bool play = flags & 0x01;
    cValue frame = Pop();
    cObject* holder = ClipOrRoot();
    int index = -1;
    if (frame.IsString()) {
        std::string text = frame.String();
        size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            holder = ClipByValue(cValue(text.substr(0, colon)));
            text = text.substr(colon + 1);
        }
        cClip* clip = vm_.ClipOf(holder);
        if (!clip) return;
        double n = StringToNumber(text, vm_.Version());
        index = std::isnan(n) ? clip->FrameOfLabel(text) : ToClampedInt(n) - 1 + bias;
    } else {
        index = ToClampedInt(vm_.ToNumber(frame)) - 1 + bias;
    }
    cClip* clip = vm_.ClipOf(holder);
    if (clip && index >= 0) clip->GotoFrame(index, play);
}

// A property number that is no number at all names no property.
void cInterpreter::DoGetProperty() {
    double number = PopNumber();
    int index = std::isnan(number) ? -1 : ToClampedInt(number);
    cObject* clip = ClipByValue(Pop());
    if (!clip || index < 0 || index >= kClipPropertyCount || !clip->Clip()) {
        Push(cValue());
        return;
    }
    Push(clip->Clip()->GetProperty(static_cast<ClipProperty>(index)));
}

void cInterpreter::DoSetProperty() {
    cValue value = Pop();
    double number = PopNumber();
    int index = std::isnan(number) ? -1 : ToClampedInt(number);
    cObject* clip = ClipByValue(Pop());
    if (!clip || index < 0 || index >= kClipPropertyCount || !clip->Clip()) return;
    SetClipProperty(vm_, *clip->Clip(), static_cast<ClipProperty>(index), value);
}

void cInterpreter::DoEnumerate(cObject* o) {
    Push(cValue::Null());
    if (!o) return;
    std::vector<std::string> names = vm_.EnumerableNames(o);
    // Pushed in reverse, so that the loop pops the newest name first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) Push(*it);
}

// ---- the loop

// Where the action `count` actions after the one at `pc` starts.
size_t cInterpreter::SkipActions(size_t pc, int count) {
    const std::vector<uint8_t>& bytes = *f_.bytes;
    for (; count > 0 && pc < bytes.size() && bytes[pc] != 0; --count) {
        if (bytes[pc] < 0x80) {
            ++pc;
            continue;
        }
        if (pc + 3 > bytes.size()) return bytes.size();
        pc += 3 + (bytes[pc + 1] | bytes[pc + 2] << 8);
    }
    return std::min(pc, bytes.size());
}

cBlockEnd cInterpreter::RunBlock(size_t begin, size_t end) {
    const std::vector<uint8_t>& bytes = *f_.bytes;
    end = std::min(end, bytes.size());
    size_t pc = begin;
    while (pc < end) {
        vm_.CheckTime();
        uint8_t code = bytes[pc];
        if (code == 0) break;
        size_t length = 0;
        size_t payload = pc + 1;
        if (code >= 0x80) {
            if (pc + 3 > end) break;
            length = bytes[pc + 1] | bytes[pc + 2] << 8;
            payload = pc + 3;
            if (payload + length > end) break;
        }
        size_t next = payload + length;
        cActionReader in(bytes.data() + payload, length);
        size_t jumpTo = next;
        cBlockEnd out;
        Execute(code, in, jumpTo, next, out);
        if (out.kind == cBlockEnd::Returned) return out;
        if (out.kind == cBlockEnd::JumpedOut) {
            if (out.target < begin || out.target > end) return out;
            jumpTo = out.target;
        }
        pc = jumpTo;
    }
    return {};
}

void cInterpreter::Execute(uint8_t code, cActionReader& in, size_t& pc, size_t next, cBlockEnd& out) {
    switch (code) {
    // Timeline control.
    case 0x04:  // NextFrame
        if (cClip* c = TargetClip()) c->GotoFrame(ToClampedInt(vm_.ToNumber(c->GetProperty(ClipProperty::CurrentFrame))), false);
        break;
    case 0x05:  // PreviousFrame
        if (cClip* c = TargetClip()) {
            int current = ToClampedInt(vm_.ToNumber(c->GetProperty(ClipProperty::CurrentFrame)));
            if (current > 1) c->GotoFrame(current - 2, false);
        }
        break;
    case 0x06:
        if (cClip* c = TargetClip()) c->Play();
        break;
    case 0x07:
        if (cClip* c = TargetClip()) c->Stop();
        break;
    case 0x08: vm_.Host().ToggleQuality(); break;
    case 0x09: vm_.Host().StopSounds(); break;
    case 0x81:  // GotoFrame
        if (cClip* c = TargetClip()) c->GotoFrame(in.U16(), false);
        break;
    case 0x8C:  // GoToLabel
        if (cClip* c = TargetClip()) {
            int frame = c->FrameOfLabel(in.String());
            if (frame >= 0) c->GotoFrame(frame, false);
        }
        break;
    case 0x9F: DoGotoFrame2(in); break;
    case 0x8A: {  // WaitForFrame
        int32_t frame = in.U16();
        uint8_t skip = in.U8();
        if (frame > kLastLoadedFrame) pc = SkipActions(next, skip);
        break;
    }
    case 0x8D: {  // WaitForFrame2
        uint8_t skip = in.U8();
        if (!WaitedFrameLoaded(PopString())) pc = SkipActions(next, skip);
        break;
    }
    case 0x8B:  // SetTarget
        Retarget(in.String());
        break;
    case 0x20: {  // SetTarget2
        // A clip names its target by its path, which finds the first clip
        // of that name; anything else by its text.
        cValue t = Pop();
        cClip* clip = vm_.ClipOf(t);
        Retarget(clip ? vm_.ClipPath(clip) : vm_.ToString(t));
        break;
    }
    case 0x22: DoGetProperty(); break;
    case 0x23: DoSetProperty(); break;
    case 0x24: {  // CloneSprite
        double depth = PopNumber();
        std::string name = PopString();
        cObject* source = ClipByValue(Pop());
        if (source && source->Clip()) source->Clip()->Duplicate(name, ToClampedInt(depth));
        break;
    }
    case 0x25: {  // RemoveSprite
        cObject* clip = ClipByValue(Pop());
        if (clip && clip->Clip()) clip->Clip()->Remove();
        break;
    }
    case 0x27: {  // StartDrag
        cObject* clip = ClipByValue(Pop());
        bool lockCenter = vm_.ToBoolean(Pop());
        bool constrained = vm_.ToBoolean(Pop());
        double bounds[4];
        if (constrained) {
            for (int i = 3; i >= 0; --i) bounds[i] = PopNumber();
        }
        if (clip && clip->Clip()) clip->Clip()->StartDrag(lockCenter, constrained ? bounds : nullptr);
        break;
    }
    case 0x28:  // EndDrag
        if (cClip* c = vm_.ClipOf(Root(f_.base))) c->StopDrag();
        break;
    case 0x9E: {  // Call
        cValue frame = Pop();
        std::string text = vm_.ToString(frame);
        cObject* holder = f_.target;
        size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            holder = ClipByValue(cValue(text.substr(0, colon)));
            text = text.substr(colon + 1);
        }
        cClip* clip = vm_.ClipOf(holder);
        if (!clip) break;
        double n = StringToNumber(text, vm_.Version());
        int index = std::isnan(n) ? clip->FrameOfLabel(text) : ToClampedInt(n) - 1;
        if (index >= 0) clip->CallFrame(index);
        break;
    }
    case 0x45: {  // TargetPath
        cClip* clip = vm_.ClipOf(Pop());
        Push(clip ? cValue(vm_.ClipPath(clip)) : cValue());
        break;
    }
    case 0x83: {  // GetURL
        std::string url = in.String();
        std::string target = in.String();
        GetUrl(url, target, false, 0);
        break;
    }
    case 0x9A: {  // GetURL2
        uint8_t flags = in.U8();
        std::string target = PopString();
        std::string url = PopString();
        if (flags & 0x80)  // the variables flag is the byte's top bit, whatever the format's tables say
            LoadVariables(url, target);
        else
            GetUrl(url, target, flags & 0x40, flags & 0x03);
        break;
    }

    // Stack, registers, constants.
    case 0x96: DoPush(in); break;
    case 0x17: Pop(); break;
    case 0x4C: {
        cValue top = f_.stack.empty() ? cValue() : f_.stack.back();
        Push(top);
        break;
    }
    case 0x4D: {
        cValue a = Pop(), b = Pop();
        Push(a);
        Push(b);
        break;
    }
    case 0x87: {  // StoreRegister
        uint8_t r = in.U8();
        if (r < f_.registers.size()) f_.registers[r] = f_.stack.empty() ? cValue() : f_.stack.back();
        break;
    }
    case 0x88: {  // ConstantPool
        auto pool = std::make_shared<std::vector<cValue>>();
        uint16_t count = in.U16();
        for (uint16_t i = 0; i < count && !in.AtEnd(); ++i) pool->push_back(ScriptText(in.String()));
        f_.constants = std::move(pool);
        break;
    }
    case 0x89: in.U8(); break;  // StrictMode: nothing to do

    // Arithmetic.
    // The version 4 operators convert their operands in the order the
    // format's player does: Add, Multiply and Less the left one first,
    // Subtract, Divide and Equals the right one first.
    case 0x0A: {
        cValue b = Pop(), a = Pop();
        double x = vm_.ToNumber(a);
        Push(x + vm_.ToNumber(b));
        break;
    }
    case 0x0B: {
        double b = PopNumber(), a = PopNumber();
        Push(a - b);
        break;
    }
    case 0x0C: {
        cValue b = Pop(), a = Pop();
        double x = vm_.ToNumber(a);
        Push(x * vm_.ToNumber(b));
        break;
    }
    case 0x0D: {
        double b = PopNumber(), a = PopNumber();
        if (b == 0 && Version4Code()) {
            Push("#ERROR#");
        } else {
            Push(a / b);
        }
        break;
    }
    case 0x3F: {
        double b = PopNumber(), a = PopNumber();
        Push(std::fmod(a, b));
        break;
    }
    case 0x47: {
        cValue b = Pop(), a = Pop();
        Push(vm_.Add(a, b));
        break;
    }
    case 0x50: Push(PopNumber() + 1); break;
    case 0x51: Push(PopNumber() - 1); break;
    case 0x18: Push(static_cast<double>(vm_.ToInt32(Pop()))); break;
    case 0x4A: Push(PopNumber()); break;
    case 0x4B: Push(PopString()); break;
    case 0x60: case 0x61: case 0x62: case 0x63: case 0x64: case 0x65: {
        int32_t b = vm_.ToInt32(Pop()), a = vm_.ToInt32(Pop());
        uint32_t shift = static_cast<uint32_t>(b) & 31;
        double r = code == 0x60   ? a & b
                   : code == 0x61 ? a | b
                   : code == 0x62 ? a ^ b
                   : code == 0x63 ? static_cast<int32_t>(static_cast<uint32_t>(a) << shift)
                   : code == 0x64 ? a >> shift
                                  : static_cast<double>(static_cast<uint32_t>(a) >> shift);
        // Up to version 8, >>> gives a signed result too: 4294967295 >>> 0 is -1.
        if (code == 0x65 && vm_.Version() <= 8) r = static_cast<int32_t>(static_cast<uint32_t>(r));
        Push(r);
        break;
    }

    // Comparison and logic.
    case 0x0E: {
        double b = PopNumber(), a = PopNumber();
        PushBool(a == b);
        break;
    }
    case 0x0F: {
        cValue b = Pop(), a = Pop();
        double x = vm_.ToNumber(a);
        PushBool(x < vm_.ToNumber(b));
        break;
    }
    case 0x10: {
        bool b = vm_.ToBoolean(Pop()), a = vm_.ToBoolean(Pop());
        PushBool(a && b);
        break;
    }
    case 0x11: {
        bool b = vm_.ToBoolean(Pop()), a = vm_.ToBoolean(Pop());
        PushBool(a || b);
        break;
    }
    case 0x12: PushBool(!vm_.ToBoolean(Pop())); break;
    case 0x49: {
        cValue b = Pop(), a = Pop();
        PushBool(vm_.LooseEquals(a, b));
        break;
    }
    case 0x66: {
        cValue b = Pop(), a = Pop();
        PushBool(StrictlyEqual(a, b));
        break;
    }
    case 0x48: {
        cValue b = Pop(), a = Pop();
        Push(vm_.Compare(a, b, false));
        break;
    }
    case 0x67: {
        cValue b = Pop(), a = Pop();
        Push(vm_.Compare(a, b, true));
        break;
    }
    case 0x13: {
        std::string b = PopString(), a = PopString();
        PushBool(a == b);
        break;
    }
    case 0x29: {
        std::string b = PopString(), a = PopString();
        PushBool(a < b);
        break;
    }
    case 0x68: {
        std::string b = PopString(), a = PopString();
        PushBool(a > b);
        break;
    }

    // Texts (version 4 operators; the MB forms count characters).
    case 0x21: {
        std::string b = PopString(), a = PopString();
        if (a.size() + b.size() > cMachine::kMaxStringLength) throw cScriptAbort{"a text grew beyond 64 MiB"};
        Push(a + b);
        break;
    }
    case 0x14:
    case 0x31: {
        std::string s = PopString();
        if (vm_.Version() >= 6) {
            Push(static_cast<double>(Utf16Length(s)));
        } else {
            Push(static_cast<double>(code == 0x14 ? s.size() : Utf8Length(s)));
        }
        break;
    }
    case 0x15:
    case 0x35: {
        double count = PopNumber(), index = PopNumber();
        std::string s = PopString();
        if (vm_.Version() >= 6) {
            Push(Utf16Substring(s, int64_t{swf::ToInt32(index)} - 1, swf::ToInt32(count)));
        } else {
            Push(code == 0x15 ? SubstringBytes(s, index - 1, count) : Utf8Substring(s, index - 1, count));
        }
        break;
    }
    case 0x32:
    case 0x36: {
        std::string s = PopString();
        if (vm_.Version() >= 6) {
            Push(static_cast<double>(FirstUtf16Unit(s)));
        } else {
            Push(s.empty() ? 0.0 : static_cast<double>(code == 0x32 ? static_cast<uint8_t>(s[0]) : Utf8CharAt(s, 0)));
        }
        break;
    }
    case 0x33:
    case 0x37: {
        uint32_t c = ToUint32(PopNumber());
        if (vm_.Version() >= 6) {
            Push(Utf16UnitText(static_cast<uint16_t>(c & 0xFFFF)));
        } else {
            Push(code == 0x33 ? std::string(1, static_cast<char>(c & 0xFF)) : Utf8Encode(c & 0xFFFF));
        }
        break;
    }

    // Variables and members.
    case 0x1C: Push(GetVariable(PopString())); break;
    case 0x1D: {
        cValue value = Pop();
        SetVariable(PopString(), value);
        break;
    }
    case 0x3C: {
        cValue value = Pop();
        DefineLocal(PopString(), value);
        break;
    }
    case 0x41: {
        std::string name = PopString();
        cObject* home = f_.locals ? f_.locals : ClipOrRoot();
        if (!f_.locals && name.find_first_of(":.") != std::string::npos) {
            std::string variable;
            if (cObject* holder = SplitPath(name, variable)) home = holder, name = variable;
        }
        if (home && !vm_.HasMember(home, name)) vm_.SetMember(home, name, cValue());
        break;
    }
    case 0x3A: {
        std::string name = PopString();
        Push(vm_.DeleteMember(Pop(), name));
        break;
    }
    case 0x3B: {
        std::string name = PopString();
        if (name.find_first_of(":.") != std::string::npos) {
            std::string variable;
            cObject* holder = SplitPath(name, variable);
            Push(holder && vm_.DeleteMember(holder, variable));
            break;
        }
        bool deleted = false;
        for (const cScope* s = f_.scope.get(); s && !deleted; s = s->parent.get()) {
            if (s->object && s->object->FindOwn(vm_.Key(name))) deleted = vm_.DeleteMember(s->object, name);
        }
        if (!deleted && vm_.Global()->FindOwn(vm_.Key(name))) deleted = vm_.DeleteMember(vm_.Global(), name);
        Push(deleted);
        break;
    }
    case 0x4E: {
        cValue name = Pop();
        cValue o = Pop();
        Push(vm_.GetMember(o, vm_.ToString(name)));
        break;
    }
    case 0x4F: {
        cValue value = Pop();
        cValue name = Pop();
        cValue o = Pop();
        vm_.SetMember(o, vm_.ToString(name), value);
        break;
    }
    case 0x44: Push(vm_.TypeOf(Pop())); break;
    case 0x26: {
        cValue v = Pop();
        std::string line = v.IsUndefined() ? "undefined" : vm_.ToString(v);
        // A lone carriage return ends a line too.
        std::replace(line.begin(), line.end(), '\r', '\n');
        vm_.Trace(line);
        break;
    }
    case 0x30: {  // RandomNumber
        double max = PopNumber();
        int32_t n = std::isfinite(max) && max >= 1 ? static_cast<int32_t>(std::min(max, 2147483647.0)) : 0;
        Push(n > 0 ? static_cast<double>(std::uniform_int_distribution<int32_t>(0, n - 1)(Random())) : 0.0);
        break;
    }
    case 0x34: Push(std::floor(vm_.Host().Timer())); break;

    // Objects.
    case 0x42: {  // InitArray
        // A count beyond 32 bits makes no array and takes nothing more.
        double count = PopNumber();
        if (std::fabs(count) > 2147483647.0) {
            Push(cValue());
            break;
        }
        Push(vm_.NewArray(PopValues(count)));
        break;
    }
    case 0x43: {  // InitObject
        double n = PopNumber();
        cObject* o = vm_.NewObject();
        for (double i = 0; i < n && !f_.stack.empty(); ++i) {
            cValue value = Pop();
            vm_.SetMember(o, PopString(), value);
        }
        Push(o);
        break;
    }
    case 0x40: {  // NewObject
        std::string name = PopString();
        std::vector<cValue> args = PopArguments();
        Push(vm_.Construct(GetVariable(name), args));
        EndIfBaseGone(true, out);
        break;
    }
    case 0x53: {  // NewMethod
        cValue name = Pop();
        cValue o = Pop();
        std::vector<cValue> args = PopArguments();
        std::string method = name.IsUndefined() ? "" : vm_.ToString(name);
        Push(vm_.Construct(method.empty() ? o : vm_.GetMember(o, method), args));
        EndIfBaseGone(o, out);
        break;
    }
    case 0x46: DoEnumerate(GetVariable(PopString()).Object()); break;
    case 0x55: DoEnumerate(Pop().Object()); break;
    case 0x54: {  // InstanceOf
        cObject* ctor = Pop().Object();
        cValue o = Pop();
        Push(vm_.InstanceOf(o, ctor));
        break;
    }
    case 0x2B: {  // CastOp
        cValue o = Pop();
        cObject* ctor = Pop().Object();
        Push(vm_.InstanceOf(o, ctor) ? o : cValue::Null());
        break;
    }
    case 0x2C: {  // ImplementsOp
        cObject* ctor = Pop().Object();
        std::vector<cValue> interfaces = PopArguments();
        cObject* prototype = ctor ? vm_.GetMember(ctor, "prototype").Object() : nullptr;
        if (!prototype) break;
        for (const cValue& i : interfaces) {
            if (i.Object()) prototype->Interfaces().push_back(i.Object());
        }
        break;
    }
    case 0x69: {  // Extends
        cObject* superclass = Pop().Object();
        cObject* subclass = Pop().Object();
        if (!superclass || !subclass) break;
        cObject* prototype = vm_.NewObject(vm_.GetMember(superclass, "prototype").Object());
        vm_.DefineHidden(prototype, "__constructor__", superclass);
        vm_.SetMember(subclass, "prototype", prototype);
        break;
    }

    // Functions and calls.
    case 0x9B: DoDefineFunction(in, false, next, pc); break;
    case 0x8E: DoDefineFunction(in, true, next, pc); break;
    case 0x3D: {  // CallFunction
        std::string name = PopString();
        std::vector<cValue> args = PopArguments();
        if (vm_.Key(name) == "super" && Super()) {
            Push(vm_.CallMethod(f_.super, "", args));
        } else {
            Push(vm_.Call(GetVariable(name), CallFunctionThis(name), args));
        }
        EndIfBaseGone(true, out);
        break;
    }
    case 0x52: {  // CallMethod
        cValue name = Pop();
        cValue o = Pop();
        std::vector<cValue> args = PopArguments();
        std::string method = name.IsUndefined() ? "" : vm_.ToString(name);
        if (method.empty() && !(o.Object() && o.Object()->Kind() == ObjectKind::Super)) {
            Push(vm_.Call(o, cValue(), args));
        } else {
            Push(vm_.CallMethod(o, method, args));
        }
        EndIfBaseGone(o, out);
        break;
    }
    case 0x3E:  // Return
        out.kind = cBlockEnd::Returned;
        out.value = Pop();
        break;

    // Control flow.
    case 0x99:
        out.kind = cBlockEnd::JumpedOut;
        out.target = next + in.S16();
        break;
    case 0x9D: {
        int16_t offset = in.S16();
        if (vm_.ToBoolean(Pop())) {
            out.kind = cBlockEnd::JumpedOut;
            out.target = next + offset;
        }
        break;
    }
    case 0x94: {  // With
        size_t size = in.U16();
        size_t end = std::min(next + size, f_.bytes->size());
        cObject* o = vm_.ToObject(Pop());
        pc = end;
        if (!o) break;  // with(undefined) and with(null) skip their body
        // Nested bodies nest C++ calls too, so they count like calls.
        cCallLevel level(vm_);
        cScopeChain saved = f_.scope;
        f_.scope = std::make_shared<const cScope>(cScope{o, saved, true});
        cBlockEnd inner;
        try {
            inner = RunBlock(next, end);
        } catch (...) {
            f_.scope = saved;
            throw;
        }
        f_.scope = saved;
        if (inner.kind != cBlockEnd::Done) out = inner;
        break;
    }
    case 0x8F: {
        cCallLevel level(vm_);
        cBlockEnd inner = DoTry(in, next, pc);
        if (inner.kind != cBlockEnd::Done) out = inner;
        break;
    }
    case 0x2A: throw cScriptThrow{Pop()};
    default:
        break;  // unknown actions are skipped, as the format's player does
    }
}

cObject* MakeArguments(cMachine& vm, cObject* fn, const std::vector<cValue>& args, cObject* caller) {
    cObject* arguments = vm.NewArray(args);
    vm.DefineHidden(arguments, "callee", fn);
    vm.DefineHidden(arguments, "caller", caller ? cValue(caller) : cValue::Null());
    return arguments;
}

// Marks `fn` as the running function for as long as it lives.
class cRunningFunction {
public:
    cRunningFunction(cMachine& vm, cObject* fn) : slot_(vm.RunningFunction()), caller_(slot_) { slot_ = fn; }
    ~cRunningFunction() { slot_ = caller_; }
    cRunningFunction(const cRunningFunction&) = delete;
    cRunningFunction& operator=(const cRunningFunction&) = delete;
    cObject* Caller() const { return caller_; }

private:
    cObject*& slot_;
    cObject* caller_;
};

// Lends the machine's shared stack to a top-level frame, and hands it back
// however the script ends.
class cBorrowedStack {
public:
    cBorrowedStack(std::vector<cValue>& frameStack, std::vector<cValue>& shared) : frame_(frameStack), shared_(shared) {
        frame_.swap(shared_);
    }
    ~cBorrowedStack() { frame_.swap(shared_); }
    cBorrowedStack(const cBorrowedStack&) = delete;
    cBorrowedStack& operator=(const cBorrowedStack&) = delete;

private:
    std::vector<cValue>& frame_;
    std::vector<cValue>& shared_;
};

}  // namespace

void RunTopLevel(cMachine& vm, const cActionBytes& code, cObject* clip) {
    if (!code) return;
    cCallLevel level(vm);
    cScriptFrame scriptFrame(vm);
    cRunningFunction running(vm, nullptr);
    cFrame frame;
    cBorrowedStack stack(frame.stack, vm.SharedStack());
    frame.bytes = code;
    frame.base = frame.target = clip;
    frame.baseGoneAtStart = IsGoneClip(clip);
    frame.self = clip ? cValue(clip) : cValue();
    if (clip) frame.scope = std::make_shared<const cScope>(cScope{clip, nullptr});
    frame.registers.resize(4);
    cInterpreter(vm, frame).RunBlock(0, code->size());
}

cValue RunFunction(cMachine& vm, cObject* fn, const cValue& self, const std::vector<cValue>& args, cObject* home) {
    cCallLevel level(vm);
    cScriptFrame scriptFrame(vm);
    cRunningFunction running(vm, fn);
    const cFunctionCode& code = *fn->Code();
    cFrame frame;
    frame.bytes = code.bytes;
    frame.constants = code.constants;
    // Before version 6 a function acts on the clip it is called on, not the
    // one that defined it.
    frame.base = frame.target = vm.Version() <= 5 && vm.ClipOf(self) ? self.Object() : code.target;
    frame.baseGoneAtStart = IsGoneClip(frame.base);
    frame.self = self;
    frame.inFunction = true;
    if (code.needsLocals) frame.locals = vm.NewObject(nullptr);
    auto withLocals = [&](cScopeChain outer) {
        return frame.locals ? std::make_shared<const cScope>(cScope{frame.locals, std::move(outer)}) : outer;
    };
    if (vm.Version() >= 6) {
        frame.scope = withLocals(code.scope);
    } else {
        // Before version 6 a function keeps no scope of its own: it sees its
        // locals and one timeline, the clip it runs on or else its own.
        if (vm.ClipOf(self)) frame.base = frame.target = self.Object();
        cScopeChain timeline = frame.base ? std::make_shared<const cScope>(cScope{frame.base, nullptr}) : nullptr;
        frame.scope = withLocals(timeline);
    }
    if (cObject* selfObject = self.Object()) {
        frame.superSelf = selfObject;
        frame.superHome = home ? home : selfObject->Proto();
    }

    if (!code.isFunction2) {
        frame.registers.resize(4);
        for (size_t i = 0; i < code.parameters.size(); ++i) {
            vm.SetMember(frame.locals, code.parameters[i].name, i < args.size() ? args[i] : cValue());
        }
        vm.SetMember(frame.locals, "arguments", MakeArguments(vm, fn, args, running.Caller()));
    } else {
        frame.registers.resize(std::max<size_t>(code.registerCount, 1));
        size_t r = 1;
        auto preload = [&](const cValue& v) {
            if (r < frame.registers.size()) frame.registers[r] = v;
            ++r;
        };
        uint16_t flags = code.flags;
        cObject* base = code.target;
        cClip* baseClip = vm.ClipOf(base);
        // Suppressing wins over preloading for this and super, not for
        // arguments; either way the name no longer finds them.
        if (flags & fnPreloadThis) preload((flags & fnSuppressThis) ? cValue() : self);
        if (flags & fnPreloadArguments) preload(MakeArguments(vm, fn, args, running.Caller()));
        if (flags & fnPreloadSuper) {
            cObject* super = frame.superSelf && !(flags & fnSuppressSuper) ? vm.NewSuper(frame.superSelf, frame.superHome) : nullptr;
            preload(super ? cValue(super) : cValue());
        }
        // "this" by name then means the defining timeline; before version 6, nothing.
        if (flags & (fnPreloadThis | fnSuppressThis)) frame.self = base && vm.Version() >= 6 ? cValue(base) : cValue();
        if (flags & (fnPreloadSuper | fnSuppressSuper)) frame.superSelf = nullptr;
        if (flags & fnPreloadRoot) {
            cObject* rootObject = vm.RootOf(baseClip);
            preload(rootObject ? cValue(rootObject) : cValue());
        }
        // A missing _parent takes no register: _global moves up into it.
        if (flags & fnPreloadParent) {
            if (cObject* parent = baseClip ? vm.ClipObjectOf(baseClip->Parent()) : nullptr) preload(parent);
        }
        if (flags & fnPreloadGlobal) preload(vm.Global());
        if (!(flags & (fnPreloadArguments | fnSuppressArguments))) {
            vm.SetMember(frame.locals, "arguments", MakeArguments(vm, fn, args, running.Caller()));
        }
        for (size_t i = 0; i < code.parameters.size(); ++i) {
            cValue arg = i < args.size() ? args[i] : cValue();
            uint8_t reg = code.parameters[i].reg;
            if (reg != 0 && reg < frame.registers.size()) {
                frame.registers[reg] = arg;
            } else {
                vm.SetMember(frame.locals, code.parameters[i].name, arg);
            }
        }
    }
    cBlockEnd end = cInterpreter(vm, frame).RunBlock(code.begin, code.end);
    return end.kind == cBlockEnd::Returned ? end.value : cValue();
}

}  // namespace swf
