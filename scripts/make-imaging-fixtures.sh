#!/usr/bin/env bash
# Writes the picture fixtures of tests/imaging into tests/fixtures/imaging:
# BMP and JPEG files made by ImageMagick and cjpeg, and for each one
# NAME.rgb, the same picture as decoded by ImageMagick (top row first, three
# bytes red, green, blue per pixel), which the tests compare against.
# ImageMagick cannot write RLE4, and writes RLE8 with encoded runs only, so
# rle4.bmp and rle8-absolute.bmp come from the small encoder below and are
# then decoded by ImageMagick like the others.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/tests/fixtures/imaging
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A 37 x 29 picture: odd width (every depth needs row padding), flat areas
# (runs) and a gradient (literal pixels).
convert -size 37x29 gradient:'#2040c0-#e0a020' \
    -fill '#ff0000' -draw 'rectangle 3,3 15,12' \
    -fill '#00a000' -draw 'circle 27,20 31,25' \
    -fill white -draw 'line 0,28 36,0' "$work/source.png"
convert -size 37x29 -seed 7 plasma:fractal "$work/photo.png"

convert "$work/source.png" -type bilevel -compress none bmp3:"$out/bits1.bmp"
convert "$work/source.png" -type palette -colors 16 -compress none bmp3:"$out/bits4.bmp"
convert "$work/photo.png" -type palette -colors 200 -compress none bmp3:"$out/bits8.bmp"
convert "$work/source.png" -type truecolor -compress none bmp3:"$out/bits24.bmp"
convert "$work/source.png" -type palette -colors 60 -compress RLE bmp3:"$out/rle8.bmp"

# Encodes an uncompressed 4- or 8-bit BMP as RLE4 or RLE8 with encoded runs,
# absolute runs and an end-of-line record per row.
python3 - "$out/bits4.bmp" "$out/rle4.bmp" "$out/bits8.bmp" "$out/rle8-absolute.bmp" <<'PY'
import struct, sys

def encode_row(pixels, four_bit):
    out, i = bytearray(), 0
    limit = 254 if four_bit else 255
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < limit and pixels[i + run] == pixels[i]:
            run += 1
        if run >= 3 or len(pixels) - i < 3:
            value = (pixels[i] << 4 | pixels[i]) if four_bit else pixels[i]
            out += bytes([run, value])
            i += run
            continue
        end = i
        while end < len(pixels) and end - i < limit and not (
                end + 2 < len(pixels) and pixels[end] == pixels[end + 1] == pixels[end + 2]):
            end += 1
        literal = pixels[i:end]
        if len(literal) < 3:
            out += bytes([1, (literal[0] << 4 | literal[0]) if four_bit else literal[0]])
            i += 1
            continue
        if four_bit:
            padded = literal + [0] * (len(literal) % 2)
            data = bytes(padded[k] << 4 | padded[k + 1] for k in range(0, len(padded), 2))
        else:
            data = bytes(literal)
        out += bytes([0, len(literal)]) + data + b"\0" * (len(data) % 2)
        i = end
    return out + b"\0\0"

def convert(source, target, four_bit):
    blob = open(source, "rb").read()
    width, height, _, bits = struct.unpack_from("<iiHH", blob, 18)
    colours = struct.unpack_from("<I", blob, 46)[0] or (1 << bits)
    offset = 54 + 4 * colours
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for r in range(height):
        row = blob[offset + r * stride: offset + (r + 1) * stride]
        pixels = [b >> s & 15 for b in row for s in (4, 0)] if four_bit else list(row)
        data += encode_row(pixels[:width], four_bit)
    data += b"\0\1"
    info = bytearray(blob[14:54])
    struct.pack_into("<II", info, 16, 2 if four_bit else 1, len(data))
    palette = blob[54:offset]
    size = 14 + 40 + len(palette) + len(data)
    with open(target, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + palette + data)

convert(sys.argv[1], sys.argv[2], True)
convert(sys.argv[3], sys.argv[4], False)
PY

convert "$work/photo.png" ppm:"$work/photo.ppm"
cjpeg -quality 90 -outfile "$out/baseline.jpg" "$work/photo.ppm"
cjpeg -quality 90 -progressive -outfile "$out/progressive.jpg" "$work/photo.ppm"
cjpeg -quality 90 -grayscale -outfile "$out/gray.jpg" "$work/photo.ppm"
convert "$work/photo.png" -colorspace CMYK -quality 90 "$out/cmyk.jpg"
# One and three pixels wide: rows of 3 and 9 bytes padded to 4 and 12.
convert "$work/photo.ppm" -crop 1x29+0+0 +repage ppm:- | cjpeg -outfile "$out/width1.jpg"
convert "$work/photo.ppm" -crop 3x29+0+0 +repage ppm:- | cjpeg -outfile "$out/width3.jpg"

for picture in "$out"/*.bmp "$out"/*.jpg; do
    convert "$picture" -depth 8 rgb:"${picture%.*}.rgb"
done
