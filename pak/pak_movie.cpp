#include "pak/pak_movie.h"

#include <cstring>

#include "pak/entry_file_name.h"
#include "pak/registry_reference.h"
#include "support/file_ops.h"

cPakMovie::cPakMovie(cPakFile& archive, bool load, int32_t id)
    : cPakRecord(archive, pakTagMovie, id, recordSize, {0, 21}) {
    if (load) {
        Load();
        ResolveLaunchTarget();
        return;
    }
    SetData(0, PakNoId);
    StoreNew();
}

cPakMovie::~cPakMovie() {
    if (written_) RemoveFile(path_);
}

void cPakMovie::SetData(PakTag tag, int32_t id) {
    Fields().SetU32(dataTagOffset, tag);
    Fields().SetI32(dataIdOffset, id);
}

// Interactive mode needs no target; without a target text a launch key has
// nothing to open, so it does nothing. A target too long for the buffer is a
// damaged archive, never a cut one.
void cPakMovie::ResolveLaunchTarget() {
    if (KeyAction() == keyActionNone) return;
    const char* target = LaunchTarget();
    if (!target) {
        if (KeyAction() != keyActionInteractive) SetKeyAction(keyActionNone);
        return;
    }
    if (std::strlen(target) >= resolvedTargetSize) archive_.ThrowCorrupt();
    if (!ResolveRegistryReference(target, target, resolvedTarget_, resolvedTargetSize)) {
        SetKeyAction(keyActionNone);
    }
}

void cPakMovie::ExtractTo(const std::string& folder) {
    if (DataId() == -1) return;
    std::string path = EntryFilePath(folder, FileName());
    if (path.empty()) archive_.ThrowCorrupt();
    path_ = path;
    cFile file;
    file.Create(path_, fileAttributeNormal, fileShareRead);
    try {
        archive_.Extract(DataTag(), DataId(), file);
    } catch (...) {
        file.Close();
        RemoveFile(path_);
        throw;
    }
    written_ = true;
    file.Close();
}
