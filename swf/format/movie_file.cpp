#include "swf/format/movie_file.h"

#include "swf/format/movie_error.h"
#include "swf/format/records.h"

#include <zlib.h>

#include <algorithm>

namespace swf {

namespace {

// Inflates until `expected` bytes came out or the stream ends, whichever is
// first: the output never grows beyond what the header announced.
std::vector<uint8_t> Inflate(const uint8_t* data, size_t size, size_t expected) {
    std::vector<uint8_t> out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw cMovieError("The movie could not be decompressed: out of memory.");
    stream.next_in = const_cast<uint8_t*>(data);
    stream.avail_in = uInt(std::min<size_t>(size, UINT32_MAX));
    int result = Z_OK;
    while (result == Z_OK && out.size() < expected) {
        size_t chunk = std::min<size_t>(expected - out.size(), 1u << 20);
        size_t had = out.size();
        out.resize(had + chunk);
        stream.next_out = out.data() + had;
        stream.avail_out = uInt(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(had + chunk - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // the file ends early
    }
    inflateEnd(&stream);
    if (result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_NEED_DICT)
        ThrowDamaged("its compressed data is corrupt.");
    return out;
}

}  // namespace

cMovieFile::cMovieFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8) throw cMovieError("This is not a Flash movie: the file is too short.");
    char kind = char(bytes[0]);
    if (kind == 'Z' && bytes[1] == 'W' && bytes[2] == 'S')
        throw cMovieError("This movie is compressed with LZMA (Flash Player 11 and later), which this player does not read.");
    if ((kind != 'F' && kind != 'C') || bytes[1] != 'W' || bytes[2] != 'S')
        throw cMovieError("This is not a Flash movie: its signature is wrong.");
    header_.version = bytes[3];
    uint32_t length = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
    if (length > kMaxMovieBytes) throw cMovieError("This movie is too large for this player.");
    size_t expected = length < 8 ? 0 : length - 8;
    if (kind == 'C') {
        body_ = Inflate(bytes.data() + 8, bytes.size() - 8, expected);
    } else {
        // Bytes past the length the header gives are not part of the movie;
        // a file shorter than it is read as far as it goes.
        const size_t available = bytes.size() - 8;
        body_.assign(bytes.begin() + 8, bytes.begin() + 8 + std::min(expected, available));
    }

    cReader in(body_.data(), body_.size());
    header_.stage = ReadRect(in);
    uint16_t rate = in.U16();
    header_.frameRate = rate / 256.0;
    header_.declaredFrames = in.U16();
    tagsAt_ = in.Position();
}

cReader cMovieFile::Tags() const { return cReader(body_.data() + tagsAt_, body_.size() - tagsAt_); }

}  // namespace swf
