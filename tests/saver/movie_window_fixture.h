// The movie window's test bench: a saver archive built in a scratch folder,
// an application manager over it, the window with a recording Flash double,
// and a message pump that waits for the window to reach a state.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_manager.h"
#include "app/run_mode.h"
#include "fakes/recording_flash_control.h"
#include "saver/movie_window.h"
#include "settings/settings_zvo.h"
#include "support/scratch_folder.h"

struct MoviePlan {
    uint8_t keyAction = 0;
    uint32_t keyCode = 0;
    std::string launchTarget;
    uint32_t endCheckInterval = 0;
};

struct ArchivePlan {
    std::vector<MoviePlan> movies;
    int companions = 0;             // ids 101 up
    bool companionAfterGap = false;  // one more companion after a missing id
    int32_t minFlashVersion = 6;
    std::string previewBmp;          // file to store as the preview picture
};

// The window with its protected steps reachable from the tests.
class TestMovieWindow : public TForm_ZelvioSaver {
public:
    using TForm_ZelvioSaver::TForm_ZelvioSaver;
    using TForm_ZelvioSaver::OnErrorScrolledOff;
    using TForm_Saver::closing;
    using TForm_Saver::errorShown;
    using TForm_Saver::errorText;
    using TForm_Saver::inputSuspended;
    using TForm_Saver::monitorCovers;
};

class MovieWindowTest : public ScratchFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the archive and builds the manager over it.
    void MakeArchive(const ArchivePlan& plan);
    // Creates the window for `mode` (default Run), runs Init and shows it.
    TestMovieWindow& OpenWindow(RunMode mode = RunMode::Run);
    void CloseWindow();

    // Pumps messages until `done` holds or `timeoutMs` passes; false on time-out.
    bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 3000);
    void Pump(unsigned ms);

    // The recorded calls whose member is `member`, each with its details.
    std::vector<std::string> Calls(const std::string& member) const;
    size_t CountCalls(const std::string& member) const { return Calls(member).size(); }
    // Lets the current movie stop and waits for the next LoadMovie.
    void FinishMovie();
    // Names of the files in the work folder.
    std::vector<std::string> WorkFiles() const;

    // The error line's prefix: the test program's own name without ".exe".
    const std::string windowTitle = "test_movie_window";
    std::string archivePath;
    std::string workFolder;
    std::string publisher;
    std::string title;
    std::unique_ptr<cAppManZVO> manager;
    cSettingsZVO settings;
    std::shared_ptr<cFlashRecord> record = std::make_shared<cFlashRecord>();
    MovieDate date{2005, 3, 5};
    std::vector<DisplayMonitor> monitors;  // empty: the system's
    TestMovieWindow* window = nullptr;
    std::unique_ptr<TestMovieWindow> ownedWindow;
};
