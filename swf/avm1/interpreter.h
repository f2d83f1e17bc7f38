// The dispatch loop's entry points, for the machine.
#pragma once

#include "swf/avm1/function_code.h"
#include "swf/avm1/value.h"

#include <vector>

namespace swf {

class cMachine;

// A top-level action list on the timeline `clip`.
void RunTopLevel(cMachine& vm, const cActionBytes& code, cObject* clip);
// A script function; `home` is the prototype level that `super` starts above.
cValue RunFunction(cMachine& vm, cObject* fn, const cValue& self, const std::vector<cValue>& args, cObject* home);

}  // namespace swf
