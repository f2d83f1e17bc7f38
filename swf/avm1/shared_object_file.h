// The file a shared object is kept in: a small header naming it, then its
// data's members as AMF0 names and values. getSize reports this file's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

class cMachine;
class cObject;

std::vector<uint8_t> EncodeSharedObject(cMachine& vm, const std::string& name, cObject* data);
// Sets the file's members on `data`; false when the file is damaged (then
// `data` keeps what was read before the damage).
bool DecodeSharedObject(cMachine& vm, const std::vector<uint8_t>& bytes, cObject* data);

}  // namespace swf
