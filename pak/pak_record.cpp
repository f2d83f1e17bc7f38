/*
 * Keeps a record's fixed-size block and its text references in step with the archive. The
 * constructor only makes a zeroed block and one empty reference per text offset, and a subclass
 * then calls Load or StoreNew. Load copies the block and loads each text by the id found at its
 * offset. Store and StoreNew write the text ids back into the block before Put, so the stored
 * block always names the current texts.
 */
#include "pak/pak_record.h"

#include <utility>

#include "pak/guard.h"

cPakRecord::cPakRecord(cPakFile& archive, PakTag tag, int32_t id, uint32_t size, std::vector<uint32_t> textOffsets)
    : archive_(archive),
      tag_(tag),
      id_(id),
      block_(size, 0),
      textOffsets_(std::move(textOffsets)),
      texts_(textOffsets_.size()) {}

uint32_t cPakRecord::U32(uint32_t offset) const {
    return cByteBlock(const_cast<uint8_t*>(block_.data()), block_.size()).U32(offset);
}

void cPakRecord::Load() {
    uint32_t size = 0;
    uint8_t* data = archive_.Get(tag_, id_, &size);
    cGuard guard(data);
    // Only the first block_.size() bytes are kept, so a longer entry is accepted.
    if (size < block_.size()) archive_.ThrowCorrupt();
    block_.assign(data, data + block_.size());
    for (size_t i = 0; i < texts_.size(); ++i) {
        texts_[i].id = I32(textOffsets_[i]);
        archive_.LoadString(texts_[i]);
    }
    WriteTextIds();
}

void cPakRecord::StoreNew() {
    WriteTextIds();
    id_ = archive_.Put(tag_, id_, static_cast<uint32_t>(block_.size()), block_.data());
}

void cPakRecord::Store() {
    for (PakStringRef& text : texts_) {
        if (!text.hasText) continue;
        // A negative id becomes PakNoId, so Put picks a new id for the text, and that id is then
        // written into the block.
        int32_t id = text.id < 0 ? PakNoId : text.id;
        text.id = archive_.Put(pakTagText, id, static_cast<uint32_t>(text.text.size() + 1), text.text.c_str());
    }
    WriteTextIds();
    id_ = archive_.Put(tag_, id_, static_cast<uint32_t>(block_.size()), block_.data());
}

// Each reference: its id, then 4 bytes that stay zero in our files.
void cPakRecord::WriteTextIds() {
    cByteBlock fields = Fields();
    for (size_t i = 0; i < texts_.size(); ++i) {
        fields.SetI32(textOffsets_[i], texts_[i].id);
        fields.SetU32(textOffsets_[i] + 4, 0);
    }
}
