/*
 * Builds small uncompressed SWF movies in memory, and gives the fixture its window, file and
 * message helpers. PlainMovie writes its tags with little-endian lengths, packs the stage
 * rectangle bit by bit through cBits, and puts the signature and total length in front. SetUp
 * shows a topmost popup parent the size of the stage and finds the temporary folder. WriteMovie
 * records every path it writes so that TearDown can delete the files after it destroys the parent.
 * PumpUntil and PixelOfPlayer let a test wait for, and sample, what the player draws.
 */
#include "builtin_flash_fixture.h"

#include <fstream>

namespace {

const char* parentClassName = "ZvBuiltinFlashTestParent";

// Packs values most significant bit first, filling each byte from its top bit; for example,
// Put(13, 5) writes 01101 and leaves the first byte at 0x68.
class cBits {
public:
    void Put(uint32_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) {
            // A fresh zero byte starts every eight bits, so a final partial byte is padded with
            // zero bits.
            if (used_ % 8 == 0)
                bytes_.push_back(0);
            if (value >> bit & 1)
                bytes_.back() |= uint8_t(0x80 >> used_ % 8);
            ++used_;
        }
    }
    std::vector<uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    int used_ = 0;
};

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, int code, const std::vector<uint8_t>& body) {
    // A length field of 0x3F in the low six bits is the long tag form, so the real 32-bit length
    // follows; tag 9 gives 9 << 6 | 0x3F = 639.
    PutU16(out, uint32_t(code) << 6 | 0x3F);
    PutU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> PlainMovie(uint8_t red, uint8_t green, uint8_t blue, int frames, uint32_t attributes) {
    std::vector<uint8_t> tags;
    std::vector<uint8_t> flags;
    PutU32(flags, attributes);
    PutTag(tags, 69, flags);
    PutTag(tags, 9, {red, green, blue});
    for (int i = 0; i < frames; ++i)
        PutTag(tags, 1, {});
    PutTag(tags, 0, {});

    cBits stage;  // 0..200 x 0..100 pixels, in twips
    // Five bits give 13 as the field width, enough for 200 * 20 = 4000 twips (at most 8191); 5 + 4
    // * 13 = 57 bits fill eight bytes.
    stage.Put(13, 5);
    for (uint32_t value : {0u, uint32_t(BuiltinFlashTest::width * 20), 0u, uint32_t(BuiltinFlashTest::height * 20)})
        stage.Put(value, 13);
    std::vector<uint8_t> header = stage.Bytes();
    // The frame rate is 8.8 fixed point, so 60 << 8 means 60.0.
    PutU16(header, 60 << 8);  // 60 frames a second
    PutU16(header, uint32_t(frames));

    std::vector<uint8_t> movie = {'F', 'W', 'S', 8};
    // The length covers the whole file, counting the 8 bytes of signature, version and length
    // themselves.
    PutU32(movie, uint32_t(8 + header.size() + tags.size()));
    movie.insert(movie.end(), header.begin(), header.end());
    movie.insert(movie.end(), tags.begin(), tags.end());
    return movie;
}

void BuiltinFlashTest::SetUp() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = parentClassName;
    // The result is not checked: on later tests the class is already registered and
    // CreateWindowExA uses it as it is.
    RegisterClassA(&windowClass);
    parent = CreateWindowExA(WS_EX_TOPMOST, parentClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    char temp[MAX_PATH];
    // GetTempPathA's path ends in a backslash, so WriteMovie joins a name to it directly.
    GetTempPathA(sizeof temp, temp);
    folder = temp;
}

void BuiltinFlashTest::TearDown() {
    DestroyWindow(parent);
    for (const std::string& file : files)
        DeleteFileA(file.c_str());
}

std::string BuiltinFlashTest::WriteMovie(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = folder + name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    files.push_back(path);
    return path;
}

bool BuiltinFlashTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    // `done` is tested before the first wait, so a condition that already holds returns true at
    // once without pumping.
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    }
    return true;
}

COLORREF BuiltinFlashTest::PixelOfPlayer(int x, int y) const {
    // The player is found as a child of the parent by its window class; if none is found, the
    // handle is null, and GetDC(nullptr) reads from the screen instead.
    HWND player = FindWindowExA(parent, nullptr, "ZelvioMoviePlayer", nullptr);
    HDC dc = GetDC(player);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(player, dc);
    return color;
}
