// The Flash control host against the stand-in control, which records every
// call it receives.
#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/fake_flash_control/fake_flash_control.h"
#include "fakes/recording_flash_control.h"
#include "flash_test_fixture.h"
#include "saver/flash_host.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// {00000000-5A5A-4E4E-8D8D-000000000001}: registered nowhere.
constexpr CLSID unregisteredClass = {0x00000000, 0x5A5A, 0x4E4E, {0x8D, 0x8D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

}  // namespace

// Creating the host must drive the control through the whole in-place start-up shown in the log
// and leave its window as a visible child of the parent. Releasing the host must undo every step
// in reverse.
TEST_F(FlashHostTest, HostsTheControlInPlaceAndLetsItGoCompletely) {
    auto flash = CreateFlashHost(CLSID_FakeFlash, parent);

    // Client site before persistence (the control asks for that), then the
    // rectangle of the parent's client area, then the events.
    EXPECT_THAT(LogLines(), ElementsAre("Create", "SetClientSite", "InitNew", "DoVerb\t-5",
                                        "InPlaceActivate\t0\t0\t640\t480", "Advise"));
    HWND control = FindWindowExA(parent, nullptr, "ZvFakeFlashWindow", nullptr);
    EXPECT_NE(control, nullptr);
    EXPECT_TRUE(IsWindowVisible(control));

    // Releasing the host is the only teardown step here, so every line logged after "Advise" comes
    // from it.
    flash.reset();
    // "Destroy" shows that no reference to the control was left behind.
    EXPECT_THAT(LogLinesAfter("Advise"),
                ElementsAre("Unadvise", "InPlaceDeactivate", "Close", "SetClientSite\tnull", "Destroy"));
    EXPECT_EQ(FindWindowExA(parent, nullptr, "ZvFakeFlashWindow", nullptr), nullptr);
}

// A class with no registration must fail inside CreateFlashHost with a runtime_error. Its text
// names the failure and carries the HRESULT in hex.
TEST_F(FlashHostTest, CreatingAnUnregisteredClassThrows) {
    try {
        CreateFlashHost(unregisteredClass, parent);
        // FAIL returns from the test, so reaching it means creation did not throw.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Flash control could not be created"));
        EXPECT_THAT(error.what(), HasSubstr("0x80040154"));
    }
    // A failed creation must leave no child window under the parent.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
}

TEST_F(FlashHostTest, ReportsTheVersionTheControlGives) {
    // The last one has the top bit set: it must survive as an unsigned number.
    for (uint32_t version : {0x00050000u, 0x00090115u, 0x80000000u}) {
        // The version travels through an environment variable that is set before each host is
        // created, so each fresh control reports its own iteration's value. 0x80000000 is
        // 2147483648, which a signed 32-bit value cannot hold.
        SetEnvironmentVariableA(fakeFlashVersionVariable, std::to_string(version).c_str());
        auto flash = CreateFlashHost(CLSID_FakeFlash, parent);
        EXPECT_EQ(flash->FlashVersion(), version);
    }
}

TEST_F(FlashHostTest, PassesEachOperationToTheControlInOrder) {
    std::string movie = WriteMovie("movie.swf", "play 100000\n");
    auto flash = CreateFlashHost(CLSID_FakeFlash, parent);

    // Setting the parent the control already has writes no line: the expected log begins at
    // "Menu".
    flash->SetParentWindow(parent);
    flash->SetMenu(false);
    // Bounds are passed as left, top, width and height, while the control receives corners: 128 +
    // 768 = 896 and 96 + 576 = 672.
    flash->SetBounds(128, 96, 768, 576);
    flash->SetScale("showall");
    flash->LoadMovie(0, movie);
    // MK_LBUTTON shows up as the 1 in this message's line, and the key 'K' further down appears as
    // 75.
    flash->SendWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    flash->SetEnabled(false);
    flash->SetVariable(L"SS_Year", L"2005");
    flash->SetLoop(false);
    flash->Play();
    flash->SetEnabled(true);  // a disabled window cannot take the focus
    flash->Focus();
    flash->SendWindowMessage(WM_KEYDOWN, 'K', 0);
    flash->Stop();
    flash->Rewind();

    EXPECT_THAT(LogLinesAfter("Advise"),
                ElementsAre("Menu\t0", "SetObjectRects\t128\t96\t896\t672", "Scale\tshowall",
                            "LoadMovie\t0\t" + movie, "WM_LBUTTONDOWN\t1\t0\t0", "Enable\t0",
                            "SetVariable\tSS_Year\t2005", "Loop\t0", "Play", "Enable\t1", "Focus", "WM_KEYDOWN\t75", "Stop",
                            "Rewind"));
}

TEST_F(FlashHostTest, PlacesAndMovesTheControlsWindow) {
    // A second top-level window of the fixture's parent class, used to check that the control
    // moves to a new parent.
    HWND other = CreateWindowExA(0, "ZvFlashTestParent", "other", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    auto flash = CreateFlashHost(CLSID_FakeFlash, parent);

    flash->SetParentWindow(other);
    flash->SetBounds(10, 20, 200, 100);

    HWND control = FindWindowExA(other, nullptr, "ZvFakeFlashWindow", nullptr);
    ASSERT_NE(control, nullptr);
    RECT rect;
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates. Mapping the rectangle's two corners into the new
    // parent's client area lets the result be compared with the values passed to SetBounds.
    MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    // SetBounds took a width and a height, so the size is checked against 200 and 100 rather than
    // against corners.
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 100);

    EXPECT_TRUE(IsWindowEnabled(control));
    flash->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(control));

    // The host is released before its parent goes, because destroying the parent would also
    // destroy the control's window while the host still held it.
    flash.reset();
    DestroyWindow(other);
}

TEST_F(FlashHostTest, StopsPlayingAfterTheMoviesTime) {
    std::string movie = WriteMovie("short.swf", "play 300\n");
    auto flash = CreateFlashHost(CLSID_FakeFlash, parent);
    flash->LoadMovie(0, movie);
    flash->SetLoop(false);
    flash->Play();
    EXPECT_TRUE(flash->Playing());
    // Both queries must report playing here and not playing after the end.
    EXPECT_TRUE(flash->IsPlaying());

    // The wait pumps messages and gives up after PumpUntil's default of 5000 ms, which fails the
    // check if the movie never ends.
    EXPECT_TRUE(PumpUntil([&] { return !flash->Playing(); }));
    EXPECT_FALSE(flash->IsPlaying());

    // Back to frame 1 and playing again, as when interactive mode ends.
    flash->Stop();
    flash->Rewind();
    flash->Play();
    EXPECT_TRUE(flash->Playing());
}

TEST_F(FlashHostTest, DeliversFSCommandsToTheHandler) {
    std::string movie = WriteMovie("commands.swf",
                                   "fscommand 0 allowscale TRUE\n"
                                   "fscommand 50 quit\n");
    auto flash = CreateFlashHost(CLSID_FakeFlash, parent);
    std::vector<std::pair<std::wstring, std::wstring>> received;
    // The handler receives the command and its arguments as separate wide strings, and the lambda
    // stores them in the order they arrive.
    flash->SetOnFSCommand([&](const std::wstring& command, const std::wstring& args) {
        received.emplace_back(command, args);
    });
    flash->LoadMovie(0, movie);
    flash->Play();

    // The commands arrive while messages are pumped. The second, "quit", has no argument and must
    // arrive as an empty string.
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], std::make_pair(std::wstring(L"allowscale"), std::wstring(L"TRUE")));
    EXPECT_EQ(received[1], std::make_pair(std::wstring(L"quit"), std::wstring()));
}

TEST_F(FlashHostTest, ControlFailuresThrowWithTheControlsDescription) {
    // A method, a property write and a property read.
    const std::pair<const char*, std::function<void(cFlashControl&)>> cases[] = {
        {"LoadMovie", [](cFlashControl& flash) { flash.LoadMovie(0, "C:\\nowhere.swf"); }},
        {"Scale", [](cFlashControl& flash) { flash.SetScale("exactfit"); }},
        {"Playing", [](cFlashControl& flash) { flash.Playing(); }},
    };
    for (const auto& [member, call] : cases) {
        SCOPED_TRACE(member);
        SetEnvironmentVariableA(fakeFlashFailVariable, member);
        auto flash = CreateFlashHost(CLSID_FakeFlash, parent);
        try {
            call(*flash);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // The message must carry the control's own description of the failure.
            EXPECT_THAT(error.what(), HasSubstr(std::string("fake failure of ") + member));
        }
    }
}

// The movie window's in-process tests use the recording double; its lines
// must be the ones the stand-in control writes for the same calls.
TEST_F(FlashHostTest, RecordingDoubleRecordsWhatTheStandInLogs) {
    std::string movie = WriteMovie("same.swf", "play 100000\n");
    auto script = [&](cFlashControl& flash) {
        flash.FlashVersion();
        flash.SetMenu(false);
        flash.SetBounds(0, 0, 1024, 768);
        flash.SetScale("exactfit");
        flash.LoadMovie(0, movie);
        // The script also loads a path that does not exist. Neither side may throw on it, or the
        // script would stop early.
        flash.LoadMovie(0, folder + "\\absent.swf");
        flash.SendWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        flash.SetEnabled(false);
        flash.SetVariable(L"SS_Interactive", L"0");
        flash.SetLoop(false);
        flash.Play();
        flash.Playing();
        flash.IsPlaying();
    };
    auto host = CreateFlashHost(CLSID_FakeFlash, parent);
    script(*host);
    // Only the lines after the host's start-up are compared, since the double starts recording
    // once it is created.
    std::vector<std::string> logged = LogLinesAfter("Advise");

    auto record = std::make_shared<cFlashRecord>();
    auto recording = RecordingFlashFactory(record)(parent);
    // Clearing drops whatever the factory recorded while creating the double, so both lists begin
    // at the script's first call.
    record->calls.clear();
    script(*recording);

    // Any difference in name, order or argument formatting fails here.
    EXPECT_EQ(record->calls, logged);
}
