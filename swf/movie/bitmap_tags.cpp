// The bitmap tags: DefineBits with the movie's JPEGTables, DefineBitsJPEG2
// to 4 (JPEG, or PNG and GIF from version 8; 3 and 4 add a zlib alpha
// plane) and DefineBitsLossless/2. A picture that cannot be decoded leaves
// its id undefined, as the fills that name it then draw nothing; the movie
// plays on and swfplay says so.
#include "swf/format/movie_error.h"
#include "swf/movie/bitmap_decoding.h"
#include "swf/movie/tag_loaders.h"

namespace swf {

namespace {

void Define(cLoadContext& context, uint16_t id, Picture picture) {
    auto character = std::make_shared<BitmapCharacter>();
    character->bitmap = picture.Share();
    context.Define(id, std::move(character));
}

Picture DecodeEmbedded(const uint8_t* data, size_t size) {
    if (IsPngOrGif(data, size)) return DecodePngOrGif(data, size);
    return DecodeJpeg({}, data, size);
}

template <typename Decode>
void DefineDecoded(cLoadContext& context, uint16_t id, Decode decode) {
    Picture picture;
    try {
        picture = decode();
    } catch (const cMovieError&) {
        context.NoteUnsupported("a picture that could not be decoded");
        return;
    }
    Define(context, id, std::move(picture));
}

// DefineBitsJPEG3 and 4: the alpha plane follows the picture.
void LoadJpegWithAlpha(cLoadContext& context, cReader& body, bool deblocking) {
    uint16_t id = body.U16();
    uint32_t alphaOffset = body.U32();
    if (deblocking) body.U16();
    if (alphaOffset > body.Remaining()) ThrowDamaged("a picture's alpha lies outside its tag.");
    const uint8_t* image = body.Bytes(alphaOffset);
    size_t alphaSize = body.Remaining();
    const uint8_t* alpha = body.Bytes(alphaSize);
    DefineDecoded(context, id, [&] {
        Picture picture = DecodeEmbedded(image, alphaOffset);
        // PNG and GIF carry their own alpha; the plane is for JPEG only.
        if (!IsPngOrGif(image, alphaOffset) && alphaSize > 0) ApplyAlphaPlane(picture, alpha, alphaSize);
        return picture;
    });
}

void LoadLossless(cLoadContext& context, cReader& body, bool hasAlpha) {
    uint16_t id = body.U16();
    LosslessHeader header;
    header.hasAlpha = hasAlpha;
    header.format = body.U8();
    header.width = body.U16();
    header.height = body.U16();
    if (header.format == 3) header.colorCount = body.U8();
    size_t size = body.Remaining();
    const uint8_t* data = body.Bytes(size);
    DefineDecoded(context, id, [&] { return DecodeLossless(header, data, size); });
}

}  // namespace

void LoadJpegTables(cLoadContext& context, cReader& body) { *context.jpegTables = body.Rest(); }

void LoadDefineBits(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    size_t size = body.Remaining();
    const uint8_t* data = body.Bytes(size);
    DefineDecoded(context, id, [&] { return DecodeJpeg(*context.jpegTables, data, size); });
}

void LoadDefineBitsJpeg2(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    size_t size = body.Remaining();
    const uint8_t* data = body.Bytes(size);
    DefineDecoded(context, id, [&] { return DecodeEmbedded(data, size); });
}

void LoadDefineBitsJpeg3(cLoadContext& context, cReader& body) { LoadJpegWithAlpha(context, body, false); }
void LoadDefineBitsJpeg4(cLoadContext& context, cReader& body) { LoadJpegWithAlpha(context, body, true); }
void LoadDefineBitsLossless(cLoadContext& context, cReader& body) { LoadLossless(context, body, false); }
void LoadDefineBitsLossless2(cLoadContext& context, cReader& body) { LoadLossless(context, body, true); }

}  // namespace swf
