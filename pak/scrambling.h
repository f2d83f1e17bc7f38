// Light byte-wise scrambling of archive entries.
//
// The recipe is 16 bytes of the archive header: 8 steps, each an operation
// code and a parameter. Byte i of a buffer is coded with step i mod 8, and
// every buffer (each entry, and the index) starts at step 0. A step whose
// code is none of the five below leaves its bytes unchanged but still takes
// its turn in the cycle.
//
//   code  operation     encoding of byte b with parameter p   decoding
//   0x01  RotateRight   rotate right by p mod 8               rotate left
//   0x02  RotateLeft    rotate left by p mod 8                rotate right
//   0x03  XorByte       b xor p                               the same
//   0x04  ReverseBits   bit i moves to bit 7 - i              the same
//   0x05  SwapNibbles   exchange the two 4-bit halves         the same
#pragma once

#include <array>
#include <cstdint>

using PakRecipe = std::array<uint8_t, 16>;

enum RecipeOperation : uint8_t {
    RotateRight = 0x01,
    RotateLeft = 0x02,
    XorByte = 0x03,
    ReverseBits = 0x04,
    SwapNibbles = 0x05,
};

// A recipe drawn from a seeded generator: the same seed gives the same recipe
// on every platform, so archives built twice from the same inputs are equal.
PakRecipe MakeRecipe(uint32_t seed);

// Scheme 0 leaves the bytes alone, scheme 1 codes them in place with the
// recipe; any other scheme throws "Uknown encryption scheme.".
void Scramble(const PakRecipe& recipe, uint8_t* buffer, uint32_t size, uint8_t scheme);
void Unscramble(const PakRecipe& recipe, uint8_t* buffer, uint32_t size, uint8_t scheme);
