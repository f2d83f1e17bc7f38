// PakStringRef: a record's reference to a "PSTR" text entry.
//
// In the file it is 8 bytes: the i32 id of the text entry (negative for no
// text) and 4 bytes that the original writers filled with a memory address.
// Those 4 bytes are never read, and we write zeros there; the loaded text
// lives here, beside the record block.
#pragma once

#include <cstdint>
#include <string>

#include "pak/pak_format.h"

struct PakStringRef {
    int32_t id = PakNoId;
    bool hasText = false;
    std::string text;

    // The text, or null when the reference has none.
    const char* Text() const { return hasText ? text.c_str() : nullptr; }
};

constexpr uint32_t pakStringRefSize = 8;
