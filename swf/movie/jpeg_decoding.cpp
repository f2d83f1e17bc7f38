// JPEG through libjpeg-turbo, straight into BGRA.
//
// libjpeg reports a fatal error through error_exit, which must not return:
// ours jumps back to the set-up point (setjmp/longjmp; libjpeg's C frames
// cannot pass an exception). Nothing between holds what needs destroying.
// Warnings, a truncated stream among them, are dropped.
#include "swf/format/movie_error.h"
#include "swf/movie/bitmap_decoding.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace swf {

namespace {

struct JpegErrorManager {
    jpeg_error_mgr standard;  // first: libjpeg sees only this part
    std::jmp_buf exitPoint;
};

void ExitToDecoder(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->exitPoint, 1); }
void DropMessage(j_common_ptr, int) {}

// Writers put an end-of-image and start-of-image pair (FF D9 FF D8) at the
// start, or between the tables and the picture of one stream; libjpeg would
// stop at that end. The pairs are dropped; everything else is kept.
std::vector<uint8_t> WithoutStrayMarkers(const uint8_t* data, size_t size) {
    auto pairAt = [&](size_t i) {
        return i + 4 <= size && data[i] == 0xFF && data[i + 1] == 0xD9 && data[i + 2] == 0xFF && data[i + 3] == 0xD8;
    };
    std::vector<uint8_t> out;
    out.reserve(size);
    size_t i = pairAt(0) ? 4 : 0;
    while (i + 4 <= size && data[i] == 0xFF) {
        uint8_t marker = data[i + 1];
        if (pairAt(i)) {
            i += 4;
        } else if (marker == 0xD8) {
            out.insert(out.end(), data + i, data + i + 2);
            i += 2;
        } else if (marker == 0xDA || marker == 0xD9) {
            break;  // the entropy-coded picture: taken as it is
        } else {
            size_t length = size_t(data[i + 2]) << 8 | data[i + 3];
            if (i + 2 + length > size) break;
            out.insert(out.end(), data + i, data + i + 2 + length);
            i += 2 + length;
        }
    }
    out.insert(out.end(), data + i, data + size);
    return out;
}

bool Decode(jpeg_decompress_struct& info, const std::vector<uint8_t>& tables, const std::vector<uint8_t>& image,
            Picture& picture) {
    if (!tables.empty()) {
        jpeg_mem_src(&info, const_cast<uint8_t*>(tables.data()), (unsigned long)tables.size());
        jpeg_read_header(&info, FALSE);
    }
    jpeg_mem_src(&info, const_cast<uint8_t*>(image.data()), (unsigned long)image.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
    picture.width = int(info.image_width);
    picture.height = int(info.image_height);
    if (!BitmapSizeAllowed(info.image_width, info.image_height)) return false;
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    picture.width = int(info.output_width);
    picture.height = int(info.output_height);
    picture.pixels.assign(size_t(picture.width) * picture.height * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.pixels.data() + size_t(info.output_scanline) * picture.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

Picture DecodeJpeg(const std::vector<uint8_t>& tables, const uint8_t* data, size_t size) {
    std::vector<uint8_t> cleanTables = WithoutStrayMarkers(tables.data(), tables.size());
    std::vector<uint8_t> image = WithoutStrayMarkers(data, size);
    Picture picture;
    jpeg_decompress_struct info{};
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitToDecoder;
    errors.standard.emit_message = DropMessage;
    volatile bool decoded = false;
    if (setjmp(errors.exitPoint) == 0) {
        jpeg_create_decompress(&info);
        decoded = Decode(info, cleanTables, image, picture);
    }
    jpeg_destroy_decompress(&info);
    if (!decoded) CheckBitmapSize(uint32_t(picture.width), uint32_t(picture.height));
    if (!decoded) ThrowDamaged("a JPEG picture could not be decoded.");
    return picture;
}

}  // namespace swf
