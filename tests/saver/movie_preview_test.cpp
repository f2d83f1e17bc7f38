// Preview mode: the window inside the display panel's preview window paints
// the saver's preview picture at 0,0 at its own size, black around it.
#include <windows.h>

#include <cstring>
#include <fstream>

#include "movie_window_fixture.h"

namespace {

// A 24-bit BMP of width × height pixels, every pixel `color` (0xRRGGBB).
std::string SolidBmp(int width, int height, uint32_t color) {
    int rowBytes = (width * 3 + 3) & ~3;
    int pixelBytes = rowBytes * height;
    std::string bmp(54 + pixelBytes, '\0');
    auto put32 = [&](size_t at, uint32_t value) { std::memcpy(&bmp[at], &value, 4); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t at = 54 + y * rowBytes + x * 3;
            bmp[at] = static_cast<char>(color & 0xFF);
            bmp[at + 1] = static_cast<char>((color >> 8) & 0xFF);
            bmp[at + 2] = static_cast<char>((color >> 16) & 0xFF);
        }
    }
    return bmp;
}

HWND CreatePreviewParent() {
    return CreateWindowExA(0, "STATIC", "preview", WS_POPUP | WS_VISIBLE, 100, 100, 152, 112, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST_F(MovieWindowTest, PreviewPaintsThePictureAtItsOwnSize) {
    ArchivePlan plan;
    plan.movies.resize(2);
    plan.previewBmp = WriteFile("source.bmp", SolidBmp(40, 30, 0x3080C0));
    MakeArchive(plan);
    HWND parent = CreatePreviewParent();
    gTargetWindow = parent;
    OpenWindow(RunMode::Preview);
    Pump(200);

    EXPECT_EQ(GetParent(window->Handle()), parent);
    EXPECT_EQ(CountCalls("Create"), 0u);  // no movie in preview
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(window->Handle());
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x30, 0x80, 0xC0));
    EXPECT_EQ(GetPixel(dc, 39, 29), RGB(0x30, 0x80, 0xC0));
    EXPECT_EQ(GetPixel(dc, 40, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 30), RGB(0, 0, 0));
    ReleaseDC(window->Handle(), dc);
    // The picture file was only needed while loading.
    EXPECT_EQ(GetFileAttributesA(PathOf("preview.bmp").c_str()), INVALID_FILE_ATTRIBUTES);

    CloseWindow();
    gTargetWindow = nullptr;
    DestroyWindow(parent);
}

}  // namespace
