/*
 * Builds one output file by copying the whole host file and then the whole archive into it. It
 * then rewrites the archive header, which is now at the output's end, so that archiveStart counts
 * the host's bytes in front. The archive is first opened as a cPakFile, only to check it and read
 * its start. That object closes at the end of its own scope, before the raw copy begins.
 */
#include "pak/pak_append.h"

#include <cstdint>
#include <stdexcept>

#include "pak/byte_block.h"
#include "pak/pak_file.h"
#include "support/file_ops.h"

namespace {

void CopyWholeFile(cFile& source, cFile& destination) {
    uint32_t size = source.GetSize();
    source.Seek(0, fileBegin);
    CopyRange(source, destination, size);
}

}  // namespace

void AppendPak(const std::string& host, const std::string& archive, const std::string& output) {
    uint32_t archiveStart = 0;
    {
        cPakFile pak(archive, true, 0, 0, fileAccessRead);
        archiveStart = pak.ArchiveStart();
    }
    cFile hostFile, archiveFile, outputFile;
    try {
        hostFile.Open(host.c_str(), fileAccessRead, fileShareRead);
        archiveFile.Open(archive.c_str(), fileAccessRead, fileShareRead);
        outputFile.Create(output, fileAttributeNormal, fileShareRead);
        uint32_t hostSize = hostFile.GetSize();
        // The sizes are summed in 64 bits. The header patch below seeks with a signed 32-bit
        // position, so the output must fit within 0x7FFFFFFF bytes.
        if (uint64_t(hostSize) + archiveFile.GetSize() > 0x7FFFFFFF) {
            throw std::runtime_error("AppendPak - the result would be larger than 2 GB.");
        }
        CopyWholeFile(hostFile, outputFile);
        CopyWholeFile(archiveFile, outputFile);

        uint8_t header[pakHeader::size];
        // The header is the archive's last pakHeader::size bytes, and so the output's last bytes
        // too. For example, a 1000-byte host and an archiveStart of 0 give a new archiveStart of
        // 1000.
        int32_t headerPosition = static_cast<int32_t>(outputFile.GetSize() - pakHeader::size);
        outputFile.Seek(headerPosition, fileBegin);
        outputFile.Read(header, pakHeader::size);
        cByteBlock(header, sizeof header).SetU32(pakHeader::archiveStart, archiveStart + hostSize);
        outputFile.Seek(headerPosition, fileBegin);
        outputFile.Write(header, pakHeader::size);
    } catch (...) {
        hostFile.Close();
        archiveFile.Close();
        // The output is removed only if it was actually opened, so a failed Create leaves any file
        // already at that path alone.
        if (outputFile.IsOpen()) {
            outputFile.Close();
            RemoveFile(output);
        }
        throw;
    }
    hostFile.Close();
    archiveFile.Close();
    outputFile.Close();
}
