// cPakRecord: what the four record types share. A record is one fixed-size
// block (tag, id) whose texts live in "PSTR" entries that it refers to by id.
//
// Load mode reads the block and every text it names ("Pak not found." when
// one is missing; a block shorter than the record is a damaged archive).
// New mode stores the record type's defaults at once with Put and takes the
// id Put returns. A writer then changes fields and texts and calls Store,
// which stores the changed texts and the block again.
#pragma once

#include <cstdint>
#include <vector>

#include "pak/byte_block.h"
#include "pak/pak_file.h"

class cPakRecord {
public:
    virtual ~cPakRecord() = default;
    cPakRecord(const cPakRecord&) = delete;
    cPakRecord& operator=(const cPakRecord&) = delete;

    int32_t Id() const { return id_; }
    // The record block as stored (text bytes of the references are zero).
    const std::vector<uint8_t>& Block() const { return block_; }

    // Stores every text as a "PSTR" entry (a new id for a text that has
    // none yet) and then the block under the record's own id.
    void Store();

protected:
    cPakRecord(cPakFile& archive, PakTag tag, int32_t id, uint32_t size, std::vector<uint32_t> textOffsets);

    void Load();
    void StoreNew();

    cByteBlock Fields() { return cByteBlock(block_.data(), block_.size()); }
    uint8_t U8(uint32_t offset) const { return block_.at(offset); }
    uint32_t U32(uint32_t offset) const;
    int32_t I32(uint32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    PakStringRef& Text(size_t which) { return texts_.at(which); }
    const PakStringRef& Text(size_t which) const { return texts_.at(which); }
    void SetText(size_t which, const char* text) { archive_.SetString(texts_.at(which), text); }

    cPakFile& archive_;

private:
    void WriteTextIds();

    PakTag tag_;
    int32_t id_;
    std::vector<uint8_t> block_;
    std::vector<uint32_t> textOffsets_;
    std::vector<PakStringRef> texts_;
};
