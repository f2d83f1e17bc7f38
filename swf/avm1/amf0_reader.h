// AMF0 bytes back into script values. The bytes may come from a damaged or
// hostile file: every length is checked against what is left, nesting is
// limited, references must point at objects already read, and a value the
// reader cannot take makes the whole read fail rather than half succeed.
#pragma once

#include "swf/avm1/value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace swf {

class cMachine;
class cObject;

class cAmf0Reader {
public:
    cAmf0Reader(cMachine& vm, const uint8_t* data, size_t size) : vm_(vm), data_(data), size_(size) {}

    // False when the bytes end early or hold something invalid.
    bool ReadValue(cValue& out);
    bool ReadName(std::string& out);
    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadU32(uint32_t& out);
    bool AtEnd() const { return pos_ >= size_; }
    size_t Position() const { return pos_; }

    static constexpr int kMaxDepth = 64;

private:
    bool ReadNumber(double& out);
    bool ReadBytes(size_t count, std::string& out);
    bool ReadMembers(cObject* target);
    bool ReadStrictArray(cValue& out);
    bool ReadEcmaArray(cValue& out);
    bool ReadDate(cValue& out);
    bool ReadXml(cValue& out);
    bool ReadObject(cValue& out, bool typed);
    bool ReadReference(cValue& out);
    bool ReadMarked(uint8_t marker, cValue& out);

    cMachine& vm_;
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::vector<cObject*> objects_;
};

}  // namespace swf
