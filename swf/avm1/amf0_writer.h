// Script values as AMF0, the encoding that shared objects, remote calls and
// local connections carry. One writer keeps one table of the objects it has
// written, so a value met twice (or a cycle) is written as a reference.
#pragma once

#include "swf/avm1/value.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace swf {

class cMachine;
class cObject;
struct cProperty;

enum class Amf0Arrays {
    // Arrays whose only members are their elements go as strict arrays (calls).
    StrictWhenDense,
    // Every array goes with its names, as shared objects store them.
    AlwaysNamed,
};

class cAmf0Writer {
public:
    cAmf0Writer(cMachine& vm, Amf0Arrays arrays) : vm_(vm), arrays_(arrays) {}

    void WriteValue(const cValue& value);
    // A strict array of `values`: the arguments of a remote call.
    void WriteStrictArray(const std::vector<cValue>& values);
    // A name as object members are named: 16-bit length, UTF-8.
    void WriteName(const std::string& name);
    void WriteU8(uint8_t v) { bytes_.push_back(v); }
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);

    // A member's value as written: a getter is not called (it could run any
    // script mid-write), so such a member goes as undefined.
    static cValue MemberValue(const cProperty& p);
    // Whether `value` is written at all as an object's member (functions are not).
    static bool Writable(const cValue& value);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void WriteNumber(double n);
    void WriteString(const std::string& s);
    void WriteObject(cObject* o);
    void WriteMembers(cObject* o);
    std::string AliasOf(cObject* o);
    void WriteArray(cObject* array);
    bool DenseArray(cObject* array);
    bool TakeReference(cObject* o);
    void WriteEnd();

    // A reference cycle ends in references; only a very deep tree reaches this.
    static constexpr int kMaxDepth = 64;

    cMachine& vm_;
    Amf0Arrays arrays_;
    std::vector<uint8_t> bytes_;
    std::unordered_map<cObject*, uint16_t> written_;
    uint32_t nextIndex_ = 0;
    int depth_ = 0;
};

}  // namespace swf
