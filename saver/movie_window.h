// TForm_ZelvioSaver: the window that the saver shows in Run and Preview mode.
//
// In Run mode it draws the archive's movies in a shuffled order (cMovieBag),
// writes the chosen movie and the companion files into the work folder, hands
// the movie to the Flash control with the saver variables, watches it until
// it stops and moves on to the next one. Every failure becomes the scrolling
// error line of the base window. In Preview mode it only paints the saver's
// preview picture.
//
// The sources are split by concern: movie_window.cpp (life of the window,
// timers, painting, closing), movie_playback.cpp (one movie from the bag to
// Play), movie_interactive.cpp (trigger key, interactive mode, FSCommands),
// movie_launch.cpp (programs launched from a movie).
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "imaging/image.h"
#include "pak/pak_movie.h"
#include "saver/flash_control.h"
#include "saver/movie_bag.h"
#include "saver/movie_variables.h"
#include "saver/saver_window.h"
#include "ui/timer.h"

class cAppManZVO;
class cSettingsZVO;

// What the movie window reaches outside itself, replaceable by tests.
struct MovieWindowArgs {
    FlashControlFactory createFlash;           // the installed Flash player by default
    cMovieBag::RandomSource random;            // the C library's rand by default
    std::function<MovieDate()> today = LocalDate;
    MonitorSource monitors;                    // the system's display monitors by default
};

class TForm_ZelvioSaver : public TForm_Saver {
public:
    static constexpr int maxCompanions = 100;
    static constexpr int firstCompanionId = 101;

    explicit TForm_ZelvioSaver(MovieWindowArgs args = {});
    ~TForm_ZelvioSaver() override;

    // Called by the entry right after creation; appManager is null when it
    // could not be built (the entry then reports that itself).
    void Init(cAppManZVO* appManager, cSettingsZVO* settings);

    // Stops the movie and shows the error line; in interactive mode the saver
    // then closes.
    virtual void ReportMovieError(const char* text);
    virtual void ReportMovieError(const std::string& text);

    // Programs launched from a movie's trigger key (movie_launch.cpp).
    virtual void LaunchProgram(const char* file, const char* parameters);
    virtual int EnterLaunchedState();

    virtual void FlashMovieFSCommand(const std::wstring& command, const std::wstring& args);

    TTimer Timer_Main;
    TTimer Timer_Restart;
    TTimer Timer_Flash;

    int interactive = 0;  // set by the entry for "/s /i" before the window shows
    int shownOnce = 0;
    cAppManZVO* appManager = nullptr;
    cSettingsZVO* settings = nullptr;
    std::unique_ptr<cPakMovie> currentMovie;
    std::array<std::unique_ptr<cPakMovie>, maxCompanions> companions;
    int runCount = 0;
    int currentMovieId = -1;
    cMovieBag bag;
    std::unique_ptr<cFlashControl> flash;
    cImage previewPicture;
    HWND closeSaverDialog = nullptr;
    const char* scaleOverride = nullptr;  // null, "exactfit" or "showall"

protected:
    virtual void PlayNextMovie();
    virtual void LoadMovieEntries();
    virtual void EnsureFlashControl();
    virtual void LoadMovieAndSetVariables();
    virtual void StartPlayback();
    virtual void FreeMovieEntries();

    int OnMouseInput(UINT message) override;
    int OnKeyInput(UINT message, WPARAM keyCode) override;
    void OnErrorScrolledOff() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void Timer_MainTimer();
    void Timer_FlashTimer();
    void Timer_RestartTimer();
    void PaintBox_MainPaint(HDC dc);

private:
    void SetMovieVariables();
    void EnterInteractiveMode(WPARAM keyCode);
    void DestroyFlashControl();
    // The control's place on the primary monitor, which this window covers.
    void PlaceFlashControl();
    int32_t RequiredFlashVersion() const;
    // Runs a step that talks to the archive, the files or the control; an
    // exception becomes the error line with the required-version sentence.
    void Guarded(const std::function<void()>& step);
    // That text for the exception being handled (call only inside a catch).
    std::string CurrentFailureText() const;
    // Sets the scale from inside the control's own event.
    void SetScaleDuringEvent();

    std::function<MovieDate()> today;
    FlashControlFactory createFlash;
    std::string postedError;  // waits for postedErrorMessage
};
