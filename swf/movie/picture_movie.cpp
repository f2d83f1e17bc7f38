#include "swf/movie/picture_movie.h"

#include "swf/movie/bitmap_decoding.h"

namespace swf {

namespace {

constexpr uint16_t kShapeId = 1;
constexpr int32_t kTwipsPerPixel = 20;

// A rectangle of the picture's size filled with it.
std::shared_ptr<ShapeCharacter> PictureShape(std::shared_ptr<const cBitmap> bitmap, int width, int height) {
    auto shape = std::make_shared<ShapeCharacter>();
    const int32_t right = width * kTwipsPerPixel, bottom = height * kTwipsPerPixel;
    shape->shape.bounds = Rect{0, right, 0, bottom};
    FillStyle fill;
    fill.type = FillStyle::Type::Bitmap;
    fill.bitmap = std::move(bitmap);
    fill.bitmapMatrix.a = kTwipsPerPixel;
    fill.bitmapMatrix.d = kTwipsPerPixel;
    fill.repeat = false;
    fill.smoothed = false;
    shape->shape.fills.push_back(fill);
    ShapePath path = BoxPath(0, 0, right, bottom);
    path.fill1 = 1;
    shape->shape.paths.push_back(std::move(path));
    return shape;
}

}  // namespace

bool IsPictureFile(const std::vector<uint8_t>& bytes) {
    return (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) || IsPngOrGif(bytes.data(), bytes.size());
}

std::unique_ptr<cMovie> LoadPictureMovie(const std::vector<uint8_t>& bytes, uint8_t version) {
    Picture picture = IsPngOrGif(bytes.data(), bytes.size()) ? DecodePngOrGif(bytes.data(), bytes.size())
                                                             : DecodeJpeg({}, bytes.data(), bytes.size());
    auto movie = std::make_unique<cMovie>();
    movie->header.version = version;
    movie->header.stage = Rect{0, picture.width * kTwipsPerPixel, 0, picture.height * kTwipsPerPixel};
    movie->decompressedSize = bytes.size();
    movie->fileSize = bytes.size();
    movie->picture = true;
    const int width = picture.width, height = picture.height;
    movie->dictionary[kShapeId] = PictureShape(picture.Share(), width, height);
    DisplayCommand place;
    place.depth = 1;
    place.character = kShapeId;
    movie->timeline.frames.resize(1);
    movie->timeline.frames[0].commands.push_back(place);
    return movie;
}

}  // namespace swf
