#include "swf/avm1/remote_call.h"

#include "swf/avm1/amf0_writer.h"

namespace swf {

std::vector<uint8_t> RemoteCallMessage(cMachine& vm, const std::string& method, const std::string& replyTo,
                                       const std::vector<cValue>& arguments) {
    cAmf0Writer arguments0(vm, Amf0Arrays::StrictWhenDense);
    arguments0.WriteStrictArray(arguments);
    const std::vector<uint8_t>& body = arguments0.Bytes();

    cAmf0Writer message(vm, Amf0Arrays::StrictWhenDense);
    message.WriteU16(0);  // AMF0
    message.WriteU16(0);  // headers
    message.WriteU16(1);  // bodies
    message.WriteName(method);
    message.WriteName(replyTo);
    message.WriteU32(uint32_t(body.size()));
    std::vector<uint8_t> bytes = message.Bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

}  // namespace swf
