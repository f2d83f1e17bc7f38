#include "saver/movie_window.h"

#include <cstring>
#include <utility>

#include "app/app_manager.h"
#include "saver/player_flash.h"
#include "saver/movie_messages.h"
#include "settings/settings_zvo.h"
#include "support/file_ops.h"
#include "support/file_search.h"
#include "support/log.h"
#include "support/path.h"
#include "ui/exception.h"
#include "ui/screen.h"

namespace {

constexpr unsigned firstMovieDelay = 100;  // ms from showing the window to the first movie
constexpr unsigned retryDelay = 50;        // ms from an error line leaving to the next attempt
constexpr unsigned defaultEndCheck = 500;  // ms between checks whether the movie still plays

// The executable's long file name without its extension: the prefix of the
// error line.
std::string ExecutableTitle() {
    char longName[maxPath] = {};
    if (!FindFileName(longName, ExecutablePath().c_str()))
        std::strncpy(longName, ExecutablePath().c_str(), maxPath - 1);
    char name[maxPath] = {};
    SplitPath(longName, nullptr, name);
    if (char* dot = std::strrchr(name, '.'))
        *dot = '\0';
    return name;
}

}  // namespace

TForm_ZelvioSaver::TForm_ZelvioSaver(MovieWindowArgs args)
    : TForm_Saver(std::move(args.monitors)),
      Timer_Main({firstMovieDelay, true, [this] { Timer_MainTimer(); }}),
      Timer_Restart({60000, false, [this] { Timer_RestartTimer(); }}),
      Timer_Flash({defaultEndCheck, false, [this] { Timer_FlashTimer(); }}),
      bag(args.random ? std::move(args.random) : [] { return std::rand(); }),
      today(std::move(args.today)),
      createFlash(args.createFlash ? std::move(args.createFlash) : CreatePlayerFlashControl) {
    titleText = ExecutableTitle();
    // The movie window writes its error line in the tooltip background colour.
    PaintBox_Main.SetFontColor(clInfoBk);
    PaintBox_Main.OnPaint = [this](HDC dc) { PaintBox_MainPaint(dc); };
}

TForm_ZelvioSaver::~TForm_ZelvioSaver() {
    FreeMovieEntries();
    DestroyFlashControl();
}

void TForm_ZelvioSaver::Init(cAppManZVO* manager, cSettingsZVO* userSettings) {
    appManager = manager;
    settings = userSettings;
    if (!appManager)
        return;
    if (mode == RunMode::Preview) {
        Timer_Main.SetEnabled(false);
        try {
            appManager->archive->SaverInfo().LoadPreview(previewPicture);
        } catch (...) {
            // The preview picture is optional: without it the preview stays black.
        }
        return;
    }
    bag.SetMovieCount(static_cast<int>(appManager->archive->Count(pakTagMovieData)));
    if (bag.MovieCount() < 1)
        ReportMovieError(corruptArchiveText);
    settings->Load(appManager->keyPath);
}

void TForm_ZelvioSaver::ReportMovieError(const char* text) {
    Timer_Main.SetEnabled(false);
    DestroyFlashControl();
    if (interactive)
        PostMessage(Handle(), WM_CLOSE, 0, 0);
    ShowError(text);
}

void TForm_ZelvioSaver::ReportMovieError(const std::string& text) { ReportMovieError(text.c_str()); }

void TForm_ZelvioSaver::DestroyFlashControl() { flash.reset(); }

int32_t TForm_ZelvioSaver::RequiredFlashVersion() const {
    return appManager->archive->SaverInfo().MinFlashVersion();
}

void TForm_ZelvioSaver::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        ReportMovieError(CurrentFailureText());
    }
}

std::string TForm_ZelvioSaver::CurrentFailureText() const {
    try {
        throw;
    } catch (const cMovieRefused& error) {
        return error.what();  // the player's own words: the movie, not the player, is at fault
    } catch (const Exception& error) {
        return FlashFailureText(error.Message(), RequiredFlashVersion());
    } catch (const std::exception& error) {
        return FlashFailureText(error.what(), RequiredFlashVersion());
    } catch (...) {
        return FlashRequiredText(RequiredFlashVersion());
    }
}

void TForm_ZelvioSaver::Timer_MainTimer() {
    Timer_Main.SetEnabled(false);
    if (!closing && mode != RunMode::Preview)
        PlayNextMovie();
}

void TForm_ZelvioSaver::Timer_FlashTimer() {
    if (!flash) {
        Timer_Flash.SetEnabled(false);
        return;
    }
    Guarded([this] {
        if (flash->Playing())
            return;
        Timer_Flash.SetEnabled(false);
        if (currentMovie)
            RemoveFile(currentMovie->Path());  // a failure is ignored: the movie object tries again
        PlayNextMovie();
    });
}

void TForm_ZelvioSaver::OnErrorScrolledOff() {
    if (!appManager)
        return;
    HideError();
    Timer_Main.SetInterval(retryDelay);
    Timer_Main.SetEnabled(true);
}

void TForm_ZelvioSaver::FormShow() {
    if (!shownOnce) {
        shownOnce = 1;
        if (mode == RunMode::Run) {
            SetWindowState(TWindowState::wsMaximized);
            SetBounds({0, 0, Screen.Width(), Screen.Height()});
        }
    }
    TForm_Saver::FormShow();
}

void TForm_ZelvioSaver::PaintBox_MainPaint(HDC dc) {
    TBounds box = PaintBox_Main.Bounds();
    PatBlt(dc, 0, 0, box.width, box.height, BLACKNESS);
    if (mode == RunMode::Preview && previewPicture.bits)
        previewPicture.Draw(dc, 0, 0, SRCCOPY);
}

void TForm_ZelvioSaver::FormClose(TCloseAction& action) {
    if (closing) {
        action = TCloseAction::caNone;  // the close under way decides
        return;
    }
    // While a launched program keeps the saver hidden, only the close-saver
    // dialog may end it.
    if (closeSaverDialog && IsWindowVisible(closeSaverDialog)) {
        action = TCloseAction::caNone;
        return;
    }
    TForm_Saver::FormClose(action);
    if (action == TCloseAction::caNone)
        return;
    Timer_Main.SetEnabled(false);
    FreeMovieEntries();
    DestroyFlashControl();
    if (mode == RunMode::Run)
        SetWindowState(TWindowState::wsMinimized);
}

int TForm_ZelvioSaver::OnMouseInput(UINT) { return interactive; }
