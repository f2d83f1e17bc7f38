#include "pak/scrambling.h"

#include <stdexcept>

namespace {

constexpr RecipeOperation recipeOperations[] = {RotateRight, RotateLeft, XorByte, ReverseBits, SwapNibbles};

// The generator of the C standard's own example of rand(): fixed here so that
// every C library draws the same recipe from the same seed.
class cRecipeRandom {
public:
    explicit cRecipeRandom(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ / 65536u) % 32768u;
    }

private:
    uint32_t state_;
};

uint8_t RotateByteRight(uint8_t b, unsigned bits) {
    bits %= 8;
    return bits == 0 ? b : uint8_t((b >> bits) | (b << (8 - bits)));
}

uint8_t RotateByteLeft(uint8_t b, unsigned bits) { return RotateByteRight(b, (8 - bits % 8) % 8); }

uint8_t ReverseByteBits(uint8_t b) {
    uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (b & (1u << bit)) result |= uint8_t(0x80u >> bit);
    }
    return result;
}

uint8_t CodeByte(uint8_t operation, uint8_t parameter, uint8_t b, bool encode) {
    switch (operation) {
    case RotateRight: return encode ? RotateByteRight(b, parameter) : RotateByteLeft(b, parameter);
    case RotateLeft: return encode ? RotateByteLeft(b, parameter) : RotateByteRight(b, parameter);
    case XorByte: return uint8_t(b ^ parameter);
    case ReverseBits: return ReverseByteBits(b);
    case SwapNibbles: return uint8_t((b << 4) | (b >> 4));
    default: return b;
    }
}

void CheckScheme(uint8_t scheme) {
    if (scheme > 1) throw std::runtime_error("Uknown encryption scheme.");
}

// Each step is a fixed permutation of the 256 byte values, so the 8 steps
// are turned into 8 small tables once per buffer: one look-up per byte
// instead of a switch per byte.
void Apply(const PakRecipe& recipe, uint8_t* buffer, uint32_t size, bool encode) {
    uint8_t table[8][256];
    for (int step = 0; step < 8; ++step) {
        for (int b = 0; b < 256; ++b) {
            table[step][b] = CodeByte(recipe[2 * step], recipe[2 * step + 1], uint8_t(b), encode);
        }
    }
    uint32_t i = 0;
    for (; size - i >= 8; i += 8) {
        for (int step = 0; step < 8; ++step) buffer[i + step] = table[step][buffer[i + step]];
    }
    for (int step = 0; i < size; ++i, ++step) buffer[i] = table[step][buffer[i]];
}

}  // namespace

PakRecipe MakeRecipe(uint32_t seed) {
    cRecipeRandom random(seed);
    PakRecipe recipe{};
    for (int step = 0; step < 8; ++step) {
        RecipeOperation operation = recipeOperations[random.Next() % 5];
        bool rotation = operation == RotateRight || operation == RotateLeft;
        recipe[2 * step] = operation;
        recipe[2 * step + 1] = uint8_t(rotation ? 1 + random.Next() % 7 : random.Next() % 256);
    }
    return recipe;
}

void Scramble(const PakRecipe& recipe, uint8_t* buffer, uint32_t size, uint8_t scheme) {
    CheckScheme(scheme);
    if (scheme == 1) Apply(recipe, buffer, size, true);
}

void Unscramble(const PakRecipe& recipe, uint8_t* buffer, uint32_t size, uint8_t scheme) {
    CheckScheme(scheme);
    if (scheme == 1) Apply(recipe, buffer, size, false);
}
