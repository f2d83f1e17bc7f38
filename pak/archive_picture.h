// Loading a picture that travels in the archive: the picture loader reads
// files, so the picture is written out, loaded and removed again.
#pragma once

#include <cstdint>

class cImage;
class cPakFile;

// Writes the picture of image record `imageId` into the archive file's
// folder (overwriting a file of the same name there) or, when that folder
// cannot be written (a saver installed in the system folder), into the
// temporary folder; loads it into `destination` and removes the file if it
// was created, also when loading fails. A negative id, or a record without
// picture data, loads nothing.
void LoadArchivePicture(cPakFile& archive, int32_t imageId, cImage& destination);
