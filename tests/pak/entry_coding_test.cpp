// Scrambling, the zlib wrapper and the entry coding between buffer and file.
#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>

#include "pak/zip.h"
#include "pak_test_support.h"

namespace {

// Each block holds all 256 values, with block r starting at r: repeat 2 gives 0..255 then 1..255,
// 0, so the same value meets different recipe steps.
Bytes AllByteValues(size_t repeat) {
    Bytes bytes;
    for (size_t r = 0; r < repeat; ++r) {
        for (int b = 0; b < 256; ++b) bytes.push_back(uint8_t(b + r));
    }
    return bytes;
}

// Turns a thrown runtime_error into its text, and no exception into "(no error)"; other exception
// types pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// One step of the given operation in every position of the recipe.
PakRecipe UniformRecipe(uint8_t operation, uint8_t parameter) {
    // Value-initialised, then 8 (operation, parameter) pairs fill all 16 bytes.
    PakRecipe recipe{};
    for (int step = 0; step < 8; ++step) {
        recipe[2 * step] = operation;
        recipe[2 * step + 1] = parameter;
    }
    return recipe;
}

struct StepCase {
    uint8_t operation;
    uint8_t parameter;
    uint8_t input;
    uint8_t encoded;
};

// Known answers per operation, including rotation parameters 0, 8 and 9.
TEST(ScramblingTest, EachOperationCodesOneByteAsSpecified) {
    // With one byte only step 0 acts. Rotations behave as if the parameter were taken modulo 8 (9
    // acts like 1, while 0 and 8 change nothing), ReverseBits ignores its parameter (0xC4 =
    // 11000100 becomes 00100011 = 0x23), and codes 0x00, 0x06 and 0xFF leave the byte unchanged.
    const StepCase cases[] = {
        {RotateRight, 1, 0x81, 0xC0}, {RotateRight, 3, 0x01, 0x20}, {RotateRight, 0, 0x81, 0x81},
        {RotateRight, 8, 0x81, 0x81}, {RotateRight, 9, 0x81, 0xC0}, {RotateLeft, 1, 0x81, 0x03},
        {RotateLeft, 9, 0x81, 0x03},  {RotateLeft, 8, 0x5A, 0x5A},  {XorByte, 0xFF, 0x0F, 0xF0},
        {XorByte, 0, 0x0F, 0x0F},     {ReverseBits, 0, 0x01, 0x80}, {ReverseBits, 77, 0xC4, 0x23},
        {SwapNibbles, 0, 0xA5, 0x5A}, {0x00, 0x12, 0x37, 0x37},     {0x06, 0x12, 0x37, 0x37},
        {0xFF, 0xFF, 0x37, 0x37},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "operation " << int(c.operation) << " parameter " << int(c.parameter));
        PakRecipe recipe = UniformRecipe(c.operation, c.parameter);
        uint8_t byte = c.input;
        Scramble(recipe, &byte, 1, 1);
        EXPECT_EQ(byte, c.encoded);
        Unscramble(recipe, &byte, 1, 1);
        EXPECT_EQ(byte, c.input);
    }
}

TEST(ScramblingTest, UnscrambleUndoesScrambleForEveryStepKind) {
    // Nine shifted blocks give 2304 bytes, and across them each of the 8 step positions sees every
    // byte value.
    Bytes original = AllByteValues(9);
    for (int operation = 0; operation <= 6; ++operation) {
        for (int parameter : {0, 1, 3, 7, 8, 9, 200, 255}) {
            PakRecipe recipe = UniformRecipe(uint8_t(operation), uint8_t(parameter));
            // Vary the other steps so every position of the cycle is mixed.
            recipe[6] = XorByte, recipe[7] = 0x5C;
            recipe[10] = RotateLeft, recipe[11] = 5;
            Bytes bytes = original;
            Scramble(recipe, bytes.data(), uint32_t(bytes.size()), 1);
            Unscramble(recipe, bytes.data(), uint32_t(bytes.size()), 1);
            ASSERT_EQ(bytes, original) << "operation " << operation << " parameter " << parameter;
        }
    }
    // Then 200 generated recipes, covering the mixes that MakeRecipe produces.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        PakRecipe recipe = MakeRecipe(seed);
        Bytes bytes = original;
        Scramble(recipe, bytes.data(), uint32_t(bytes.size()), 1);
        Unscramble(recipe, bytes.data(), uint32_t(bytes.size()), 1);
        ASSERT_EQ(bytes, original) << "seed " << seed;
    }
}

// Byte i uses step i mod 8: bytes 0 and 16 get XOR 1, bytes 2 and 18 get XOR 4, and every other
// byte stays 0.
TEST(ScramblingTest, StepsCycleEveryEightBytesFromZero) {
    PakRecipe recipe{};  // code 0: no operation, except where set below
    recipe[0] = XorByte, recipe[1] = 0x01;
    recipe[2] = 0x77, recipe[3] = 0xFF;  // unknown code: unchanged, but takes its turn
    recipe[4] = XorByte, recipe[5] = 0x04;
    Bytes bytes(19, 0);
    Scramble(recipe, bytes.data(), uint32_t(bytes.size()), 1);
    Bytes expected = {1, 0, 4, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 1, 0, 4};
    EXPECT_EQ(bytes, expected);
}

TEST(ScramblingTest, SchemeZeroLeavesBytesAndOthersAreRefused) {
    // Scheme 0 is a pass-through; schemes 2 and 255 throw with this exact text in both directions.
    PakRecipe recipe = MakeRecipe(1);
    Bytes bytes = AllByteValues(1);
    Scramble(recipe, bytes.data(), uint32_t(bytes.size()), 0);
    EXPECT_EQ(bytes, AllByteValues(1));
    for (uint8_t scheme : {2, 255}) {
        EXPECT_EQ(MessageOf([&] { Scramble(recipe, bytes.data(), 4, scheme); }), "Uknown encryption scheme.");
        EXPECT_EQ(MessageOf([&] { Unscramble(recipe, bytes.data(), 4, scheme); }), "Uknown encryption scheme.");
    }
}

// The recipe must be the same on every platform for the same seed: the
// archives of the native and the Windows builds are compared byte for byte.
TEST(ScramblingTest, RecipeComesFromTheSeedAlone) {
    PakRecipe recipe = MakeRecipe(20240601);
    EXPECT_EQ(recipe, MakeRecipe(20240601));
    EXPECT_NE(recipe, MakeRecipe(20240602));
    // Rotations are limited to 1 to 7, so no generated rotation is a no-op, and every operation
    // lies between RotateRight and SwapNibbles.
    for (uint32_t seed = 0; seed < 100; ++seed) {
        PakRecipe r = MakeRecipe(seed);
        for (int step = 0; step < 8; ++step) {
            uint8_t operation = r[2 * step], parameter = r[2 * step + 1];
            ASSERT_GE(operation, RotateRight);
            ASSERT_LE(operation, SwapNibbles);
            if (operation == RotateRight || operation == RotateLeft) {
                EXPECT_GE(parameter, 1);
                EXPECT_LE(parameter, 7);
            }
        }
    }
}

Bytes ZlibStream(const Bytes& data) {
    // compressBound sizes the buffer for the worst case; compress then sets length to the real
    // size, and the vector is trimmed to it.
    uLongf length = compressBound(uLong(data.size()));
    Bytes stream(length);
    EXPECT_EQ(compress(stream.data(), &length, data.data(), uLong(data.size())), Z_OK);
    stream.resize(length);
    return stream;
}

class EntryCodingTest : public ScratchTest {
protected:
    // An archive file with the given bytes at its start, for ReadAndDecode.
    void Decode(const Bytes& stored, Bytes& destination, uint8_t scramble, uint8_t compress) {
        // The archive object only supplies ReadAndDecode; the stored bytes go into a separate file
        // that is rewound before reading.
        cPakFile pak(PathOf("coding.pak"), false, 0, 0, readWrite, 9);
        cFile file;
        file.Create(PathOf("entry.bin"), fileAttributeNormal, fileShareRead);
        file.Write(stored.data(), uint32_t(stored.size()));
        file.Seek(0, fileBegin);
        try {
            pak.ReadAndDecode(file, destination.data(), uint32_t(stored.size()), uint32_t(destination.size()),
                              scramble, compress);
        } catch (...) {
            // The file position is recorded on the failure path too, and the exception is then
            // rethrown for MessageOf.
            position = file.Seek(0, fileCurrent);
            file.Close();
            throw;
        }
        position = file.Seek(0, fileCurrent);
        file.Close();
    }

    // The destination size is the full size that the decoder is told to expect.
    std::string DecodeError(const Bytes& stored, uint32_t fullSize, uint8_t scramble, uint8_t compress) {
        Bytes destination(fullSize);
        return MessageOf([&] { Decode(stored, destination, scramble, compress); });
    }

    uint32_t position = 0;
};

TEST_F(EntryCodingTest, ZlibFailuresHaveTheirTexts) {
    Bytes data = MovieLikeBytes(5000, 3);
    Bytes stream = ZlibStream(data);
    // One bad header byte, one flipped byte in the checksum at the end of the stream, and a stream
    // cut 40 bytes short: all three must count as corruption.
    Bytes badHeader = stream;
    badHeader[0] = 0x12;
    Bytes truncated(stream.begin(), stream.end() - 40);
    Bytes badCheck = stream;
    badCheck.back() ^= 0xFF;

    // Code 2 is the zlib path here: giving one byte less room than the data needs produces the
    // buffer error.
    EXPECT_EQ(DecodeError(stream, uint32_t(data.size()) - 1, 0, 2), "Buffer size too small for decompression.");
    EXPECT_EQ(DecodeError(badHeader, uint32_t(data.size()), 0, 2), "Compressed data is corrupted.");
    EXPECT_EQ(DecodeError(badCheck, uint32_t(data.size()), 0, 2), "Compressed data is corrupted.");
    EXPECT_EQ(DecodeError(truncated, uint32_t(data.size()), 0, 2), "Compressed data is corrupted.");
    // A stream that ends before the promised size is damaged, not padded.
    EXPECT_EQ(DecodeError(stream, uint32_t(data.size()) + 1, 0, 2), "Compressed data is corrupted.");

    // The undamaged stream with the exact size decodes back to the input.
    Bytes destination(data.size());
    Decode(stream, destination, 0, 2);
    EXPECT_EQ(destination, data);
}

TEST_F(EntryCodingTest, UnknownCodesFailInTheDecodersOrder) {
    Bytes stored(64, 0x33);
    // Compression code 7 is refused only after the bytes were read.
    EXPECT_EQ(DecodeError(stored, 64, 0, 7), "Unknown compression scheme.");
    EXPECT_EQ(position, 64u);
    EXPECT_EQ(DecodeError(stored, 64, 2, 2), "Uknown encryption scheme.");
    // Compression code 1 is read like code 0.
    Bytes destination(64);
    Decode(stored, destination, 0, 1);
    EXPECT_EQ(destination, stored);
}

TEST_F(EntryCodingTest, WritingNeverChangesTheCallersData) {
    cPakFile pak(PathOf("coding.pak"), false, 1, 2, readWrite, 5);
    for (const Bytes& data : {MovieLikeBytes(4000, 1), Bytes{'s', 'h', 'o', 'r', 't'}}) {
        Bytes copy = data;
        cFile file;
        file.Create(PathOf("entry.bin"), fileAttributeNormal, fileShareRead);
        uint8_t compress = 2;
        // compress is passed by reference and may come back changed; the return value must equal
        // the number of bytes that end up in the file.
        uint32_t stored = pak.EncodeAndWrite(file, copy.data(), uint32_t(copy.size()), 1, compress);
        file.Close();
        // The caller's buffer is unchanged after scrambling and compression.
        EXPECT_EQ(copy, data);
        EXPECT_EQ(ReadBytes(PathOf("entry.bin")).size(), stored);
        // The 4000-byte input keeps zlib (2), while the 5-byte input is written with code 0
        // instead.
        EXPECT_EQ(compress, data.size() > 100 ? 2 : 0);
    }
    cFile file;
    file.Create(PathOf("entry.bin"), fileAttributeNormal, fileShareRead);
    // Compression code 3 and scrambling code 2 are each refused with their own text.
    uint8_t badCompress = 3;
    EXPECT_EQ(MessageOf([&] { pak.EncodeAndWrite(file, (const uint8_t*)"abc", 3, 0, badCompress); }),
              "Unknown compression scheme.");
    uint8_t compress = 0;
    EXPECT_EQ(MessageOf([&] { pak.EncodeAndWrite(file, (const uint8_t*)"abc", 3, 2, compress); }),
              "Uknown encryption scheme.");
    file.Close();
}

TEST(ZipTest, DecompressAllocGivesNullForADamagedStream) {
    Bytes data = MovieLikeBytes(3000, 4);
    uint32_t size = 0;
    // Compress and DecompressAlloc return buffers that the caller frees with std::free.
    uint8_t* stream = cZip().Compress(data.data(), uint32_t(data.size()), &size);
    ASSERT_NE(stream, nullptr);
    uint8_t* full = cZip().DecompressAlloc(stream, size, uint32_t(data.size()));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Bytes(full, full + data.size()), data);
    std::free(full);
    // Zeroing the first byte breaks the zlib header, and DecompressAlloc reports this failure as
    // null.
    stream[0] = 0;
    EXPECT_EQ(cZip().DecompressAlloc(stream, size, uint32_t(data.size())), nullptr);
    std::free(stream);
}

}  // namespace
