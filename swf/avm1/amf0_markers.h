// The type markers of AMF0 values.
#pragma once

#include <cstdint>

namespace swf {

// The byte before each AMF0 value names its type. ReadMarked switches on these codes, and any code
// it does not handle fails the read.
enum Amf0Marker : uint8_t {
    amfNumber = 0x00,
    amfBoolean = 0x01,
    amfString = 0x02,
    amfObject = 0x03,
    amfMovieClip = 0x04,
    amfNull = 0x05,
    amfUndefined = 0x06,
    amfReference = 0x07,
    amfEcmaArray = 0x08,
    // Follows the empty name that closes an object's members; it never starts a value.
    amfObjectEnd = 0x09,
    amfStrictArray = 0x0A,
    amfDate = 0x0B,
    amfLongString = 0x0C,
    amfUnsupported = 0x0D,
    amfXml = 0x0F,
    amfTypedObject = 0x10,
};

}  // namespace swf
