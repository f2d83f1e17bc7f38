import struct
import unittest
import zlib

from image_compare import compare_pictures
from png_decode import Picture, PngError, decode_png
from png_encode import encode_png


def gradient(width, height):
    """Pixels that differ from their neighbours, so every filter predicts badly."""
    return bytes(
        (x * 37 + y * 11) % 256 if c < 3 else (x * y) % 256
        for y in range(height)
        for x in range(width)
        for c in range(4)
    )


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_of(header, raw, extra=b""):
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + extra
        + chunk(b"IDAT", zlib.compress(raw))
        + chunk(b"IEND", b"")
    )


class PngDecodeTest(unittest.TestCase):
    def test_every_filter_reads_back(self):
        pixels = gradient(7, 5)
        for filters in [(0,), (1,), (2,), (3,), (4,), (4, 2, 1, 3, 0)]:
            with self.subTest(filters=filters):
                picture = decode_png(encode_png(7, 5, pixels, filters))
                self.assertEqual((picture.width, picture.height), (7, 5))
                self.assertEqual(picture.rgba, pixels)

    def test_rgb_grey_and_palette_become_rgba(self):
        header = struct.pack(">IIBBBBB", 2, 1, 8, 2, 0, 0, 0)
        rgb = decode_png(png_of(header, b"\x00\x01\x02\x03\x04\x05\x06"))
        self.assertEqual(rgb.rgba, b"\x01\x02\x03\xff\x04\x05\x06\xff")

        header = struct.pack(">IIBBBBB", 3, 1, 2, 0, 0, 0, 0)  # 2-bit grey: 0, 1, 3
        grey = decode_png(png_of(header, bytes([0, 0b00011100])))
        self.assertEqual(grey.rgba, b"\x00\x00\x00\xff\x55\x55\x55\xff\xff\xff\xff\xff")

        header = struct.pack(">IIBBBBB", 3, 1, 4, 3, 0, 0, 0)  # 4-bit palette: 1, 0, 1
        palette = chunk(b"PLTE", b"\x10\x20\x30\x40\x50\x60") + chunk(b"tRNS", b"\x80")
        indexed = decode_png(png_of(header, bytes([0, 0x10, 0x10]), palette))
        self.assertEqual(indexed.rgba, b"\x40\x50\x60\xff\x10\x20\x30\x80\x40\x50\x60\xff")

    def test_damaged_files_are_refused(self):
        good = encode_png(2, 2, gradient(2, 2))
        header = struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 1)
        cases = {
            "not a PNG": b"GIF89a",
            "cut short": good[:40],
            "interlaced": png_of(header, bytes(18)),
            "unknown filter": png_of(struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0), b"\x07\x00\x00\x00\x00"),
            "palette index beyond the palette": png_of(
                struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 0), b"\x00\x05", chunk(b"PLTE", b"\x00\x00\x00")
            ),
        }
        for name, data in cases.items():
            with self.subTest(name):
                with self.assertRaises(PngError):
                    decode_png(data)


class PictureComparisonTest(unittest.TestCase):
    def test_tolerance_and_outliers(self):
        expected = Picture(2, 2, bytes([100, 100, 100, 255] * 4))

        def with_pixels(*changes):
            rgba = bytearray(expected.rgba)
            for at, value in changes:
                rgba[at] = value
            return Picture(2, 2, bytes(rgba))

        cases = [
            ("equal", with_pixels(), 0, 0, True),
            ("within tolerance", with_pixels((0, 103), (6, 97)), 3, 0, True),
            ("beyond tolerance", with_pixels((0, 104)), 3, 0, False),
            # Two channels of one pixel are still one outlier.
            ("one pixel allowed", with_pixels((0, 110), (1, 110)), 3, 1, True),
            ("two pixels, one allowed", with_pixels((0, 110), (4, 110)), 3, 1, False),
            ("alpha counts", with_pixels((3, 0)), 3, 0, False),
            ("another size", Picture(1, 4, expected.rgba), 255, 4, False),
        ]
        for name, actual, tolerance, max_outliers, matches in cases:
            with self.subTest(name):
                result = compare_pictures(actual, expected, tolerance, max_outliers)
                self.assertEqual(result is None, matches, result)


if __name__ == "__main__":
    unittest.main()
