/*
 * Builds the movie window's test bench. SetUp records a per-test program folder in the registry,
 * MakeArchive writes a saver archive and opens an application manager over it, and OpenWindow
 * creates the window over that manager with a recording Flash double. Tests must call MakeArchive
 * before OpenWindow, because the window is initialised with the manager's raw pointer. PumpUntil
 * drives the application's message loop until the window reaches a state. Calls and FinishMovie
 * read and steer the shared call record that the double writes into.
 */
#include "movie_window_fixture.h"

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "ui/application.h"

namespace {

// Movie id 1 becomes movie1.swf, which is the name the window tests look for in LoadMovie paths.
std::string MovieName(int id) { return "movie" + std::to_string(id) + ".swf"; }

// Stores the content as a data block, then writes a movie record with id movieId that points at
// that block under dataTag and carries the file name.
void StoreFile(cPakFile& archive, int32_t movieId, PakTag dataTag, const std::string& name,
               const std::string& content) {
    int32_t dataId = archive.Put(dataTag, PakNoId, static_cast<uint32_t>(content.size()), content.data());
    cPakMovie record(archive, false, movieId);
    record.SetFileName(name.c_str());
    record.SetData(dataTag, dataId);
    record.Store();
}

}  // namespace

void MovieWindowTest::SetUp() {
    ScratchFolderTest::SetUp();
    // The application is initialised once per test process, because SetUp runs again for every
    // test.
    static bool initialised = false;
    if (!initialised) {
        Application.Initialize();
        initialised = true;
    }
    archivePath = PathOf("saver.scr");
    workFolder = PathOf("work");
    std::filesystem::create_directories(workFolder);
    publisher = "ZvMovieTest";
    // Each test's own name is used as the saver title. This gives every test a separate registry
    // key under the publisher.
    title = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The manager writes movie files into the folder an installer recorded.
    HKEY key;
    std::string keyPath = "Software\\" + publisher + "\\" + title;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating null, as REG_SZ data requires.
    RegSetValueExA(key, "ProgramDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(workFolder.c_str()),
                   static_cast<DWORD>(workFolder.size() + 1));
    RegCloseKey(key);
}

void MovieWindowTest::TearDown() {
    // The window is closed before the manager is released, because the window was given the
    // manager's raw pointer in Init.
    CloseWindow();
    manager.reset();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + publisher + "\\" + title).c_str());
    // The key under the current user is removed as well, in case the test run wrote settings
    // there.
    RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + publisher + "\\" + title).c_str());
    ScratchFolderTest::TearDown();
}

void MovieWindowTest::MakeArchive(const ArchivePlan& plan) {
    {
        // The archive lives in this inner scope, so it is closed before the manager opens the same
        // file.
        cPakFile_Saver archive(archivePath, false, 0, 2, fileAccessRead | fileAccessWrite);
        cPakSaverInfo& info = archive.SaverInfo();
        info.SetTitle(title.c_str());
        info.SetPublisher(publisher.c_str());
        info.SetMinFlashVersion(plan.minFlashVersion);
        if (!plan.previewBmp.empty()) {
            std::ifstream in(plan.previewBmp, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            int32_t dataId = archive.Put(pakTagImageData, PakNoId, static_cast<uint32_t>(bytes.size()), bytes.data());
            cPakImage image(archive, false, PakNoId);
            image.SetFileName("preview.bmp");
            image.SetDataId(dataId);
            image.SetImageType(imgBMP);
            image.Store();
            info.SetPreviewImageId(image.Id());
        }
        info.Store();
        for (size_t i = 0; i < plan.movies.size(); ++i) {
            const MoviePlan& movie = plan.movies[i];
            // Movies get ids 1 to n in plan order.
            int32_t id = static_cast<int32_t>(i) + 1;
            // The string literal "FWS" is four bytes including its terminating null, so exactly
            // the three letters and the null are stored.
            int32_t dataId = archive.Put(pakTagMovieData, PakNoId, 4, "FWS");
            cPakMovie record(archive, false, id);
            record.SetFileName(MovieName(id).c_str());
            record.SetData(pakTagMovieData, dataId);
            record.SetKeyAction(movie.keyAction);
            record.SetKeyCode(movie.keyCode);
            if (!movie.launchTarget.empty())
                record.SetLaunchTarget(movie.launchTarget.c_str());
            record.SetEndCheckInterval(movie.endCheckInterval);
            record.Store();
        }
        for (int i = 0; i < plan.companions; ++i)
            StoreFile(archive, 101 + i, pakTagFileData, "companion" + std::to_string(101 + i) + ".txt", "text");
        if (plan.companionAfterGap)
            StoreFile(archive, 101 + plan.companions + 1, pakTagFileData, "aftergap.txt", "text");
    }
    manager = std::make_unique<cAppManZVO>(archivePath.c_str());
}

TestMovieWindow& MovieWindowTest::OpenWindow(RunMode mode) {
    // The run mode is set before the window is created, so its construction and Init already see
    // it.
    gRunMode = mode;
    MovieWindowArgs args;
    args.createFlash = RecordingFlashFactory(record);
    args.random = [] { return std::rand(); };
    // Captures this and not the date, so a test may change date after the window is open.
    args.today = [this] { return date; };
    if (!monitors.empty())
        args.monitors = [this] { return monitors; };
    ownedWindow = std::make_unique<TestMovieWindow>(args);
    window = ownedWindow.get();
    window->Init(manager.get(), &settings);
    window->Show();
    return *window;
}

void MovieWindowTest::CloseWindow() {
    if (!window)
        return;
    // The pointer is cleared before the window is destroyed, so nothing reads a dangling window
    // during destruction. The pump then lets messages posted during teardown run.
    window = nullptr;
    ownedWindow.reset();
    Pump(20);
}

bool MovieWindowTest::PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    DWORD start = GetTickCount();
    // The condition is checked before any pumping, so a condition that already holds returns true
    // at once.
    while (!done()) {
        // The unsigned subtraction stays correct when GetTickCount wraps around.
        if (GetTickCount() - start > timeoutMs)
            return false;
        Application.ProcessMessages();
        Sleep(5);
    }
    return true;
}

void MovieWindowTest::Pump(unsigned ms) {
    // The condition never holds, so this always pumps for the full time and its false result is
    // ignored.
    PumpUntil([] { return false; }, ms);
}

std::vector<std::string> MovieWindowTest::Calls(const std::string& member) const {
    std::vector<std::string> found;
    for (const std::string& call : record->calls) {
        // A call logged without details yields an empty entry. Matching member plus a tab keeps
        // "Play" from matching a longer member name with the same start.
        if (call == member)
            found.push_back("");
        else if (call.compare(0, member.size() + 1, member + "\t") == 0)
            found.push_back(call.substr(member.size() + 1));
    }
    return found;
}

void MovieWindowTest::FinishMovie() {
    size_t loads = CountCalls("LoadMovie");
    // The double reports a stopped movie, so the window moves on to the next one. Playing is set
    // back after the new load so that the next movie is not taken as finished at once.
    record->playing = false;
    ASSERT_TRUE(PumpUntil([&] { return CountCalls("LoadMovie") > loads; }));
    record->playing = true;
}

std::vector<std::string> MovieWindowTest::WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(workFolder))
        names.push_back(item.path().filename().string());
    // Sorted, so tests can compare against an ordered list whatever order the directory yields.
    std::sort(names.begin(), names.end());
    return names;
}
