/*
 * Reads AMF0-coded bytes into machine values, big-endian. Any truncated, oversized or unknown
 * input fails with false, and nothing is read past the buffer. ReadValue takes a marker, caps the
 * nesting at kMaxDepth and hands off to ReadMarked. Objects, arrays and dates are recorded in
 * objects_ in the order they start, so a later reference marker can name them by index. Objects
 * and arrays are built through the machine as they are read, so a failure can leave a partly
 * filled one already in out.
 */
#include "swf/avm1/amf0_reader.h"

#include "swf/avm1/amf0_markers.h"
#include "swf/avm1/machine.h"

#include <cstring>

namespace swf {

bool cAmf0Reader::ReadU8(uint8_t& out) {
    if (pos_ >= size_) return false;
    out = data_[pos_++];
    return true;
}

bool cAmf0Reader::ReadU16(uint16_t& out) {
    // Every read moves pos_ only after its size check, so pos_ stays at or below size_ and the
    // subtraction cannot wrap.
    if (size_ - pos_ < 2) return false;
    // Big-endian: the bytes 0x01 0x02 give 258.
    out = uint16_t(data_[pos_] << 8 | data_[pos_ + 1]);
    pos_ += 2;
    return true;
}

bool cAmf0Reader::ReadU32(uint32_t& out) {
    if (size_ - pos_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) out = out << 8 | data_[pos_++];
    return true;
}

bool cAmf0Reader::ReadNumber(double& out) {
    if (size_ - pos_ < 8) return false;
    uint64_t bits = 0;
    // Eight big-endian bytes give the double's IEEE 754 bit pattern.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | data_[pos_++];
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool cAmf0Reader::ReadBytes(size_t count, std::string& out) {
    if (size_ - pos_ < count) return false;
    out.assign(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return true;
}

bool cAmf0Reader::ReadName(std::string& out) {
    uint16_t length;
    return ReadU16(length) && ReadBytes(length, out);
}

bool cAmf0Reader::ReadValue(cValue& out) {
    uint8_t marker;
    // The marker byte is consumed before the depth test. Nesting beyond kMaxDepth fails the whole
    // read instead of recursing further.
    if (!ReadU8(marker) || depth_ >= kMaxDepth) return false;
    ++depth_;
    const bool ok = ReadMarked(marker, out);
    // Restored after success and failure alike, so later siblings are measured from the right
    // depth.
    --depth_;
    return ok;
}

bool cAmf0Reader::ReadMarked(uint8_t marker, cValue& out) {
    switch (marker) {
    case amfNumber: {
        double n;
        if (!ReadNumber(n)) return false;
        out = n;
        return true;
    }
    case amfBoolean: {
        uint8_t b;
        if (!ReadU8(b)) return false;
        out = b != 0;
        return true;
    }
    case amfString: {
        std::string s;
        if (!ReadName(s)) return false;
        out = std::move(s);
        return true;
    }
    case amfLongString: {
        uint32_t length;
        std::string s;
        // The length is checked against the machine's string cap before any bytes are taken.
        if (!ReadU32(length) || length > cMachine::kMaxStringLength || !ReadBytes(length, s)) return false;
        out = std::move(s);
        return true;
    }
    case amfNull: out = cValue::Null(); return true;
    // Undefined is the default cValue, as opposed to the explicit Null above.
    case amfUndefined: out = cValue(); return true;
    case amfObject: return ReadObject(out, false);
    case amfTypedObject: return ReadObject(out, true);
    case amfEcmaArray: return ReadEcmaArray(out);
    case amfStrictArray: return ReadStrictArray(out);
    case amfDate: return ReadDate(out);
    case amfXml: return ReadXml(out);
    case amfReference: return ReadReference(out);
    default: return false;
    }
}

// Name and value pairs up to the empty name and the end marker.
bool cAmf0Reader::ReadMembers(cObject* target) {
    for (;;) {
        std::string name;
        if (!ReadName(name)) return false;
        // An empty name ends the list only when the next byte is the object-end marker; any other
        // byte fails.
        if (name.empty()) {
            uint8_t end;
            return ReadU8(end) && end == amfObjectEnd;
        }
        cValue value;
        if (!ReadValue(value)) return false;
        vm_.SetMember(target, name, value);
    }
}

// The class name of a typed object is read and dropped: its members still
// arrive, on a plain object.
bool cAmf0Reader::ReadObject(cValue& out, bool typed) {
    std::string className;
    if (typed && !ReadName(className)) return false;
    cObject* o = vm_.NewObject();
    // Recorded before its members are read, so a member can refer back to the object that holds
    // it.
    objects_.push_back(o);
    out = o;
    return ReadMembers(o);
}

bool cAmf0Reader::ReadEcmaArray(cValue& out) {
    uint32_t count;
    if (!ReadU32(count)) return false;
    cObject* array = vm_.NewArray();
    objects_.push_back(array);
    out = array;
    if (!ReadMembers(array)) return false;
    // The count only ever raises length. For example, count 5 with ArrayLength 2 sets length to 5,
    // but a smaller count changes nothing. Counts above kMaxArrayLength are ignored.
    if (count <= cMachine::kMaxArrayLength && array->ArrayLength() < int32_t(count)) {
        vm_.SetMember(array, "length", double(count));
    }
    return true;
}

bool cAmf0Reader::ReadStrictArray(cValue& out) {
    uint32_t count;
    // Each element takes a byte at least: a count beyond what is left is a lie.
    if (!ReadU32(count) || count > size_ - pos_ || count > cMachine::kMaxArrayLength) return false;
    cObject* array = vm_.NewArray();
    objects_.push_back(array);
    out = array;
    // All elements are read first and handed to the array in one call. A failure midway sets none
    // of them.
    std::vector<cValue> elements(count);
    for (cValue& element : elements) {
        if (!ReadValue(element)) return false;
    }
    vm_.SetArrayValues(array, elements);
    return true;
}

bool cAmf0Reader::ReadDate(cValue& out) {
    double time;
    uint16_t zone;
    // The time-zone field is read only to keep the position in step; its value is not used.
    if (!ReadNumber(time) || !ReadU16(zone)) return false;
    // Built through the global Date constructor from the milliseconds. It is recorded only when
    // construction yields an object.
    out = vm_.Construct(vm_.GetMember(vm_.Global(), "Date"), {time});
    if (cObject* date = out.Object()) objects_.push_back(date);
    return true;
}

bool cAmf0Reader::ReadXml(cValue& out) {
    uint32_t length;
    std::string text;
    if (!ReadU32(length) || length > cMachine::kMaxStringLength || !ReadBytes(length, text)) return false;
    // XML values are not added to objects_, so reference indexes skip them.
    out = vm_.Construct(vm_.GetMember(vm_.Global(), "XML"), {cValue(std::move(text))});
    return true;
}

bool cAmf0Reader::ReadReference(cValue& out) {
    uint16_t index;
    // The index counts recorded objects in reading order; an index for one not yet read fails.
    if (!ReadU16(index) || index >= objects_.size()) return false;
    out = objects_[index];
    return true;
}

}  // namespace swf
