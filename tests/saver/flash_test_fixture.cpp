#include "flash_test_fixture.h"

#include <fstream>

#include "fakes/fake_flash_control/fake_flash_control.h"

namespace {

using RegisterFunction = HRESULT(STDAPICALLTYPE*)();

// Calls DllRegisterServer or DllUnregisterServer of the stand-in control.
HRESULT CallFakeDll(const char* entry) {
    HMODULE dll = LoadLibraryA(ZV_FAKE_FLASH_DLL);
    // A DLL that cannot load returns its Win32 error as an HRESULT, so the suite's assertion shows
    // the cause.
    if (dll == nullptr) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    // GetProcAddress returns a generic function pointer; casting it through void* gives it the
    // registration signature.
    auto function = reinterpret_cast<RegisterFunction>(reinterpret_cast<void*>(GetProcAddress(dll, entry)));
    // An entry the DLL does not export is reported as E_NOINTERFACE instead of being called
    // through null.
    HRESULT hr = function != nullptr ? function() : E_NOINTERFACE;
    FreeLibrary(dll);
    return hr;
}

// The flash host tests create windows of this class using the same literal name.
const char* parentClassName = "ZvFlashTestParent";

}  // namespace

void FlashHostTest::SetUpTestSuite() {
    ASSERT_EQ(CallFakeDll("DllRegisterServer"), S_OK);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = parentClassName;
    RegisterClassA(&windowClass);
}

void FlashHostTest::TearDownTestSuite() { EXPECT_EQ(CallFakeDll("DllUnregisterServer"), S_OK); }

void FlashHostTest::SetUp() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The process id keeps the folders of test processes that run at the same time apart.
    folder = std::string(temp) + "zv-flash-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    logPath = folder + "\\calls.log";
    // Removing an old log means LogLines sees only the calls made during this test.
    DeleteFileA(logPath.c_str());
    SetEnvironmentVariableA(fakeFlashLogVariable, logPath.c_str());
    SetEnvironmentVariableA(fakeFlashVersionVariable, nullptr);
    SetEnvironmentVariableA(fakeFlashFailVariable, nullptr);
    // A client area of 640 x 480.
    RECT frame = {0, 0, 640, 480};
    // AdjustWindowRect grows the rectangle by the frame, so the outer size gives exactly the 640 x
    // 480 client area that the host later activates into.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    parent = CreateWindowExA(0, parentClassName, "flash test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
}

void FlashHostTest::TearDown() {
    DestroyWindow(parent);
    SetEnvironmentVariableA(fakeFlashLogVariable, nullptr);
    SetEnvironmentVariableA(fakeFlashVersionVariable, nullptr);
    SetEnvironmentVariableA(fakeFlashFailVariable, nullptr);
    for (const std::string& file : files) {
        DeleteFileA(file.c_str());
    }
    DeleteFileA(logPath.c_str());
    // RemoveDirectoryA removes only an empty folder, which is why the movies and the log are
    // deleted first.
    RemoveDirectoryA(folder.c_str());
}

std::vector<std::string> FlashHostTest::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream log(logPath);
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t tab = line.find('\t');
        // A line without a tab is kept whole.
        lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return lines;
}

std::vector<std::string> FlashHostTest::LogLinesAfter(const std::string& member) const {
    std::vector<std::string> lines = LogLines();
    // Walking back from the end finds the last match. The match is on the prefix, so any line that
    // starts with member counts, and no match gives an empty list.
    for (size_t i = lines.size(); i > 0; --i) {
        if (lines[i - 1].compare(0, member.size(), member) == 0) {
            return std::vector<std::string>(lines.begin() + i, lines.end());
        }
    }
    return {};
}

std::string FlashHostTest::WriteMovie(const std::string& name, const std::string& content) {
    std::string path = folder + "\\" + name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << content;
    files.push_back(path);
    return path;
}

bool FlashHostTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time correct across a GetTickCount wrap.
        if (GetTickCount() - start > timeoutMs) {
            return false;
        }
        // Waits until input arrives or 10 ms pass, then dispatches everything queued before done
        // is checked again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}
