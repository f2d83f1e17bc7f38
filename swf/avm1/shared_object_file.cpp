#include "swf/avm1/shared_object_file.h"

#include "swf/avm1/amf0_reader.h"
#include "swf/avm1/amf0_writer.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <cstring>

namespace swf {

namespace {

constexpr uint8_t kMagic[] = {0x00, 0xBF};
constexpr uint8_t kSignature[] = {'T', 'C', 'S', 'O', 0x00, 0x04, 0x00, 0x00, 0x00, 0x00};
constexpr uint32_t kAmf0 = 0;

}  // namespace

std::vector<uint8_t> EncodeSharedObject(cMachine& vm, const std::string& name, cObject* data) {
    cAmf0Writer body(vm, Amf0Arrays::AlwaysNamed);
    for (uint8_t b : kSignature) body.WriteU8(b);
    body.WriteName(name);
    body.WriteU32(kAmf0);
    std::vector<const cProperty*> members = data->EnumerableProperties();
    std::reverse(members.begin(), members.end());
    for (const cProperty* p : members) {
        const cValue value = cAmf0Writer::MemberValue(*p);
        if (!cAmf0Writer::Writable(value)) continue;
        body.WriteName(p->name);
        body.WriteValue(value);
        body.WriteU8(0);
    }
    const std::vector<uint8_t>& bodyBytes = body.Bytes();
    std::vector<uint8_t> file(kMagic, kMagic + 2);
    const uint32_t length = uint32_t(bodyBytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(uint8_t(length >> shift));
    file.insert(file.end(), bodyBytes.begin(), bodyBytes.end());
    return file;
}

bool DecodeSharedObject(cMachine& vm, const std::vector<uint8_t>& bytes, cObject* data) {
    cAmf0Reader file(vm, bytes.data(), bytes.size());
    uint8_t magic[2];
    uint32_t length;
    if (!file.ReadU8(magic[0]) || !file.ReadU8(magic[1]) || std::memcmp(magic, kMagic, 2) != 0) return false;
    if (!file.ReadU32(length) || length != bytes.size() - 6) return false;
    for (uint8_t expected : kSignature) {
        uint8_t b;
        if (!file.ReadU8(b) || b != expected) return false;
    }
    std::string name;
    uint32_t encoding;
    if (!file.ReadName(name) || !file.ReadU32(encoding) || encoding != kAmf0) return false;
    while (!file.AtEnd()) {
        std::string member;
        cValue value;
        uint8_t end;
        if (!file.ReadName(member) || !file.ReadValue(value) || !file.ReadU8(end)) return false;
        vm.SetMember(data, member, value);
    }
    return true;
}

}  // namespace swf
