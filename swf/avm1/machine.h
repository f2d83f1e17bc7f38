// The ActionScript 1 and 2 machine: the global object and built-in classes,
// member access with getters, setters and watches, the conversions that may
// call a script, function calls, and the limits that stop runaway scripts.
// The dispatch loop itself is in interpreter.cpp.
#pragma once

#include "swf/avm1/clip_host.h"
#include "swf/avm1/function_code.h"
#include "swf/avm1/heap.h"
#include "swf/avm1/input_state.h"
#include "swf/avm1/load_queue.h"
#include "swf/avm1/timers.h"
#include "swf/avm1/value.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace swf {

// One call as a native function sees it.
struct cCall {
    cValue self;
    const std::vector<cValue>& args;
    bool constructing = false;
    bool bySuper = false;  // super() running the class's constructor on its object

    size_t Count() const { return args.size(); }
    cValue Arg(size_t i) const { return i < args.size() ? args[i] : cValue(); }
};

struct cMethodEntry {
    const char* name;
    NativeFunction fn;
};

// A property read and written through native functions; `set` null makes
// it read-only.
struct cAccessorEntry {
    const char* name;
    NativeFunction get;
    NativeFunction set;
};

// The prototypes the machine needs to make values of its own.
struct cPrototypes {
    cObject* object = nullptr;
    cObject* function = nullptr;
    cObject* array = nullptr;
    cObject* string = nullptr;
    cObject* number = nullptr;
    cObject* boolean = nullptr;
    cObject* date = nullptr;
    cObject* movieClip = nullptr;
    cObject* button = nullptr;
    cObject* xmlNode = nullptr;
    cObject* xml = nullptr;
    cObject* sharedObject = nullptr;
    cObject* localConnection = nullptr;
};

// Object.registerClass's names for classes, as AMF names typed objects:
// the newest registration of a name wins, and a class takes the name it
// was given last.
class cClassAliases {
public:
    // A null constructor takes the name away.
    void Register(const std::string& key, const std::string& name, cObject* ctor);
    // Empty when the class has no name.
    std::string NameOf(const cObject* ctor) const;
    void VisitReferences(std::vector<cObject*>& out) const;

private:
    struct cAlias {
        std::string key, name;
        cObject* ctor;
    };
    std::vector<cAlias> aliases_;  // oldest first
};

// A script error (throw) travelling up to the nearest try.
struct cScriptThrow {
    cValue value;
};

// Limits hit: the whole action list stops.
struct cScriptAbort {
    std::string reason;
};

class cMachine {
public:
    explicit cMachine(int swfVersion, cClipHost* host = nullptr);
    ~cMachine();
    cMachine(const cMachine&) = delete;
    cMachine& operator=(const cMachine&) = delete;

    int Version() const { return version_; }
    cClipHost& Host() { return *host_; }

    // Runs one action list (DoAction, DoInitAction, a clip event) on the
    // timeline `clip` (null: no timeline). A runaway script is stopped with
    // a log line; the machine stays usable.
    void RunActions(cActionBytes code, cObject* clip);
    // Calls a function from outside any script (events, intervals).
    cValue CallFromHost(const cValue& fn, const cValue& self, const std::vector<cValue>& args);
    cValue CallMethodFromHost(const cValue& target, const std::string& name, const std::vector<cValue>& args);
    // Runs `ctor` on an object that exists already, as `new` runs it on a
    // new one: a clip of a registered class.
    void ConstructOn(cObject* o, cObject* ctor);

    // Loads of companion files, finished by the host after its scripts.
    cLoadQueue& Loads() { return loads_; }
    // setInterval and setTimeout; the host moves their clock on.
    cTimers& Timers() { return timers_; }
    cClassAliases& ClassAliases() { return aliases_; }

    // Limits. The time counts from the start of the outermost script.
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    static constexpr int kMaxCallDepth = 256;
    // A movie's ScriptLimits tag may ask for fewer script frames (the
    // outermost script and each function call) than kMaxCallDepth.
    void SetRecursionLimit(int frames) { recursionLimit_ = std::clamp(frames, 1, kMaxCallDepth); }
    static constexpr size_t kMaxStack = 1 << 20;
    static constexpr size_t kMaxArrayLength = 1 << 20;
    static constexpr size_t kMaxStringLength = 1 << 26;

    // Objects.
    cObject* Global() { return global_; }
    const cPrototypes& Prototypes() const { return protos_; }
    cPrototypes& MutablePrototypes() { return protos_; }
    cObject* NewObject() { return NewObject(protos_.object); }
    cObject* NewObject(cObject* proto);
    cObject* NewArray(const std::vector<cValue>& elements = {});
    // An array's elements 0 to length - 1 (at most kMaxArrayLength of them),
    // and their replacement by `values`.
    std::vector<cValue> ArrayValues(cObject* array);
    // An element named at or past an array's end makes it that long.
    void GrowArray(cObject* o, const std::string& name);
    void SetArrayValues(cObject* array, const std::vector<cValue>& values);
    cObject* NewNativeFunction(NativeFunction fn);
    cObject* NewScriptFunction(std::shared_ptr<const cFunctionCode> code);
    // `super` inside a method running on `self`, one level above `home`.
    cObject* NewSuper(cObject* self, cObject* home);
    // A clip's script object; the timeline calls it once per sprite and
    // keeps it alive with Pin until the sprite is gone.
    cObject* NewClipObject(cClip* clip);
    void Pin(cObject* o);
    void Unpin(cObject* o);
    // Makes `fn` a class: fn.prototype with its constructor, both hidden.
    cObject* MakeClass(cObject* fn, cObject* prototype);
    void DefineMethods(cObject* target, const cMethodEntry* table, size_t count);
    void DefineAccessors(cObject* target, const cAccessorEntry* table, size_t count, uint32_t flags);
    void DefineHidden(cObject* target, const std::string& name, cValue value);
    // The built-ins by the format's player's own numbers, for ASnative.
    void NumberNative(int group, int index, cObject* fn);
    cObject* NumberedNative(int group, int index) const;

    // Property names fold to lower case before version 7.
    std::string Key(const std::string& name) const;

    cValue GetMember(const cValue& target, const std::string& name);
    void SetMember(const cValue& target, const std::string& name, const cValue& value);
    bool DeleteMember(const cValue& target, const std::string& name);
    // Whether a lookup of the name would find something (scope chain search).
    bool HasMember(cObject* o, const std::string& name);
    // Enumerable names of the object and its prototypes, newest first.
    std::vector<std::string> EnumerableNames(cObject* o);

    // Conversions that may call valueOf or toString.
    cValue ToPrimitive(const cValue& v, bool preferString = false);
    double ToNumber(const cValue& v);
    std::string ToString(const cValue& v);
    bool ToBoolean(const cValue& v) const;
    int32_t ToInt32(const cValue& v);
    // Wraps a primitive in its class so that its methods can be called.
    cObject* ToObject(const cValue& v);
    std::string TypeOf(const cValue& v);

    bool LooseEquals(const cValue& a, const cValue& b);
    // a < b, or a > b when `greater`: true, false, or undefined when either
    // is NaN.
    cValue Compare(const cValue& a, const cValue& b, bool greater);
    cValue Add(const cValue& a, const cValue& b);
    bool InstanceOf(const cValue& v, cObject* ctor);

    // Calls. `home` is the prototype level that `super` starts above.
    cValue Call(const cValue& fn, const cValue& self, const std::vector<cValue>& args, cObject* home = nullptr);
    cValue CallMethod(const cValue& target, const std::string& name, const std::vector<cValue>& args);
    cValue Construct(const cValue& ctor, const std::vector<cValue>& args);

    // Movie clips.
    cObject* ClipObjectOf(cClip* clip);
    cClip* ClipOf(const cValue& v);
    // "_level0.a.b" for clips, as TargetPath and String(clip) print them.
    std::string ClipPath(cClip* clip);
    // _root seen from `clip`: its level, or the nearest clip on the way
    // up with _lockroot set; level 0 when there is no clip.
    cObject* RootOf(cClip* clip);
    // A path of "/a/b", "a.b", "_root.a", "../x" from `base`; null when not found.
    cObject* ResolvePath(cObject* base, const std::string& path);
    // A reference to a clip that left the stage reaches whatever clip now
    // has its path; any other object is itself.
    cObject* Launder(cObject* o);

    // Every script call goes through here; the interpreter counts depth.
    int& CallDepth() { return callDepth_; }
    int& ScriptFrames() { return scriptFrames_; }
    int RecursionLimit() const { return recursionLimit_; }
    // The script function running now (arguments.caller of the next call).
    cObject*& RunningFunction() { return runningFunction_; }
    void CheckTime();
    cInputState& Input() { return input_; }
    // How getBounds reports a clip that shows nothing: the reference player
    // answers 6710886.35 on every side until a version 8 movie (or a
    // version 8 first movie) has asked for a box, 6710886.4 after.
    bool& WideEmptyBounds() { return wideEmptyBounds_; }
    void Trace(const std::string& line) { host_->Trace(line); }
    void Log(const std::string& line) { host_->Log(line); }

    // Action lists run one after another share one stack: what one leaves
    // the next may pop. The host empties it after each round of scripts.
    std::vector<cValue>& SharedStack() { return sharedStack_; }
    void ClearSharedStack() { sharedStack_.clear(); }

    // Frees unreachable objects. Called between scripts only.
    void Collect();
    size_t ObjectCount() const { return heap_.Count(); }

private:
    cValue EnterFromHost(const std::function<cValue()>& run);
    cValue CallSuperConstructor(const cValue& ctor, const cValue& self, const std::vector<cValue>& args,
                                cObject* home);
    void ReportUncaught(const cValue& thrown);
    cValue GetOwnOrInherited(cObject* o, const cValue& self, const std::string& key);
    cValue GetClipMember(cObject* o, const std::string& key, const std::string& name, bool& found);
    bool SetArrayLength(cObject* o, const std::string& key, const cValue& value);
    void ResizeArray(cObject* o, int32_t length);
    bool Implements(cObject* iface, cObject* ctor);
    void EndWatch(cObject* o, const std::string& key);
    cValue CallGetter(cProperty& p, const cValue& self);
    void CallSetter(cObject* o, const std::string& key, cProperty& p, const cValue& value);
    // How many calls of one script accessor or watcher may run at once:
    // past that a get reads the value kept underneath and a set stores it.
    int AccessorCallLimit() const { return version_ >= 7 ? 65 : 1; }

    int version_;
    cClipHost defaultHost_;
    cClipHost* host_;
    cHeap heap_;
    cObject* global_ = nullptr;
    bool laundering_ = false;  // a path that leads back to a gone clip stops there
    cPrototypes protos_;
    cLoadQueue loads_;
    cTimers timers_;
    cClassAliases aliases_;
    std::unordered_map<cObject*, int> pins_;
    std::map<std::pair<int, int>, cObject*> numberedNatives_;
    std::vector<cValue> sharedStack_;
    bool wideEmptyBounds_ = version_ >= 8;
    int callDepth_ = 0;
    int scriptFrames_ = 0;
    int recursionLimit_ = kMaxCallDepth;
    // Script getter and setter calls under way, by property.
    std::unordered_map<const cProperty*, int> gettersRunning_;
    std::unordered_map<const cProperty*, int> settersRunning_;
    cObject* runningFunction_ = nullptr;
    std::chrono::milliseconds timeLimit_{15000};
    std::chrono::steady_clock::time_point scriptStart_;
    uint32_t timeCheckCountdown_ = 0;
    cInputState input_;
};

// Counts one call level for as long as it lives; past kMaxCallDepth the
// whole action list stops.
class cCallLevel {
public:
    explicit cCallLevel(cMachine& vm);
    ~cCallLevel() { --depth_; }
    cCallLevel(const cCallLevel&) = delete;
    cCallLevel& operator=(const cCallLevel&) = delete;

private:
    int& depth_;
};

// One script frame for as long as it lives, counted against the movie's
// recursion limit.
class cScriptFrame {
public:
    explicit cScriptFrame(cMachine& vm);
    ~cScriptFrame() { --frames_; }
    cScriptFrame(const cScriptFrame&) = delete;
    cScriptFrame& operator=(const cScriptFrame&) = delete;

private:
    int& frames_;
};

// Installs the built-in classes and functions on a new machine's _global.
void InstallBuiltins(cMachine& vm);

}  // namespace swf
