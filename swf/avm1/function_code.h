// What a script function carries: its bytes, its parameters, and the scope
// chain and constant pool in force where it was defined (closures).
#pragma once

#include "swf/avm1/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace swf {

using cActionBytes = std::shared_ptr<const std::vector<uint8_t>>;
using cConstantPool = std::shared_ptr<const std::vector<cValue>>;

// One link of the scope chain, innermost first: with-objects, a function's
// locals, the timeline, and _global at the end (looked up last, not linked).
struct cScope {
    cObject* object;
    std::shared_ptr<const cScope> parent;
    bool with = false;  // a With action's object
};
using cScopeChain = std::shared_ptr<const cScope>;

// The flags of DefineFunction2, as the file stores them.
enum FunctionFlag : uint16_t {
    fnPreloadThis = 0x0001,
    fnSuppressThis = 0x0002,
    fnPreloadArguments = 0x0004,
    fnSuppressArguments = 0x0008,
    fnPreloadSuper = 0x0010,
    fnSuppressSuper = 0x0020,
    fnPreloadRoot = 0x0040,
    fnPreloadParent = 0x0080,
    fnPreloadGlobal = 0x0100,
};

struct cParameter {
    uint8_t reg = 0;  // 0: a local variable instead of a register
    std::string name;
};

struct cFunctionCode {
    cActionBytes bytes;
    size_t begin = 0, end = 0;
    std::string name;
    std::vector<cParameter> parameters;
    bool isFunction2 = false;
    uint8_t registerCount = 0;
    uint16_t flags = 0;
    cScopeChain scope;
    cConstantPool constants;
    cObject* target = nullptr;  // the timeline it was defined on
    // Whether a call needs an object for its locals; without one, lookups
    // skip straight to the enclosing scope.
    bool needsLocals = true;
};

}  // namespace swf
