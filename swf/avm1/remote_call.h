// The message of a remote call as its server would receive it: AMF0, no
// headers, one body naming the method and the reply's index, the arguments
// as a strict array.
#pragma once

#include "swf/avm1/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

class cMachine;

std::vector<uint8_t> RemoteCallMessage(cMachine& vm, const std::string& method, const std::string& replyTo,
                                       const std::vector<cValue>& arguments);

}  // namespace swf
