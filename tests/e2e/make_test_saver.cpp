// e2e_make_saver PLAYER OUTPUT TITLE PUBLISHER: writes a copy of the player
// with a small archive appended (saver information only, no movies), so that
// the whole program has an application manager.
#include <cstdio>
#include <exception>
#include <string>

#include "pak/pak_append.h"
#include "pak/pak_saver_info.h"
#include "support/file.h"
#include "support/file_ops.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: e2e_make_saver PLAYER OUTPUT TITLE PUBLISHER\n");
        return 2;
    }
    const std::string archivePath = std::string(argv[2]) + ".pak";
    try {
        {
            cPakFile_Saver archive(archivePath, false, 0, 2, fileAccessRead | fileAccessWrite);
            archive.SaverInfo().SetTitle(argv[3]);
            archive.SaverInfo().SetPublisher(argv[4]);
            archive.SaverInfo().Store();
        }
        AppendPak(argv[1], archivePath, argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_make_saver: %s\n", error.what());
        RemoveFile(archivePath);
        return 1;
    }
    RemoveFile(archivePath);
    return 0;
}
