// One movie, from the bag to Play: its files, the control, the variables.
#include "app/app_manager.h"
#include "saver/flash_text.h"
#include "saver/movie_bounds.h"
#include "saver/movie_messages.h"
#include "saver/movie_window.h"
#include "settings/settings_zvo.h"
#include "support/log.h"
#include "ui/screen.h"

namespace {

constexpr int sound3Once = 1;
constexpr int sound3Never = 2;
constexpr unsigned defaultEndCheck = 500;

}  // namespace

void TForm_ZelvioSaver::PlayNextMovie() {
    Guarded([this] {
        if (interactive)
            KeepOnTop(false);
        // An archive without movies has nothing to draw; say so again rather
        // than draw from an empty bag.
        if (bag.MovieCount() < 1) {
            ReportMovieError(corruptArchiveText);
            return;
        }
        cMovieBag::Draw draw = bag.Next(currentMovieId);
        currentMovieId = draw.id;
        const char* scale = draw.showAll ? "showall" : "exactfit";

        LoadMovieEntries();
        LogMessage(logTrace1, "Playing movie id %d, %s", currentMovieId, currentMovie->FileName());
        EnsureFlashControl();
        if (!flash)
            return;  // the player is too old; its message stays
        flash->SetScale(scaleOverride ? scaleOverride : scale);
        LoadMovieAndSetVariables();
        ++runCount;
        StartPlayback();
        if (settings->Sound3 == sound3Once)
            settings->Sound3 = sound3Never;  // in memory only: the next run plays sound again
    });
}

void TForm_ZelvioSaver::LoadMovieEntries() {
    FreeMovieEntries();
    cPakFile& archive = *appManager->archive;
    currentMovie = std::make_unique<cPakMovie>(archive, true, currentMovieId);
    currentMovie->ExtractTo(appManager->workFolder);
    // Every movie gets all companion files next to it; the first missing id ends the list.
    for (int i = 0; i < maxCompanions; ++i) {
        int32_t id = firstCompanionId + i;
        if (!archive.Exists(pakTagMovie, id))
            break;
        companions[i] = std::make_unique<cPakMovie>(archive, true, id);
        companions[i]->ExtractTo(appManager->workFolder);
    }
}

void TForm_ZelvioSaver::FreeMovieEntries() {
    currentMovie.reset();
    for (auto& companion : companions)
        companion.reset();
}

void TForm_ZelvioSaver::EnsureFlashControl() {
    if (flash)
        return;
    flash = createFlash(Handle());
    uint32_t major = flash->FlashVersion() >> 16;
    int32_t required = RequiredFlashVersion();
    if (major < static_cast<uint32_t>(required)) {
        ReportMovieError(FlashTooOldText(required, major));  // also destroys the control
        return;
    }
    flash->SetParentWindow(Handle());
    flash->SetOnFSCommand([this](const std::wstring& command, const std::wstring& args) {
        FlashMovieFSCommand(command, args);
    });
    flash->SetMenu(false);
    PlaceFlashControl();
}

void TForm_ZelvioSaver::PlaceFlashControl() {
    ControlBounds place = FlashControlBounds(Screen.Width(), Screen.Height(), settings->FullScreen != 0);
    flash->SetBounds(place.left, place.top, place.width, place.height);
}

void TForm_ZelvioSaver::LoadMovieAndSetVariables() {
    flash->LoadMovie(0, currentMovie->Path());
    flash->SendWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    flash->SetEnabled(interactive != 0);
    SetMovieVariables();
}

void TForm_ZelvioSaver::SetMovieVariables() {
    MovieVariables variables = SaverVariables(today(), runCount, *settings, interactive != 0);
    for (const MovieVariable& variable : variables)
        flash->SetVariable(WideFromAnsi(variable.name), WideFromAnsi(variable.Text()));
    for (const MovieVariable& variable : variables)
        LogMessage(logTrace1, "SetVariable: %s=%d.", variable.name, variable.value);
}

void TForm_ZelvioSaver::StartPlayback() {
    // A single movie plays once and stays on its last frame; several follow one another.
    if (bag.MovieCount() > 1) {
        uint32_t interval = currentMovie->EndCheckInterval();
        Timer_Flash.SetInterval(interval ? interval : defaultEndCheck);
        Timer_Flash.SetEnabled(true);
    }
    flash->SetLoop(false);
    flash->Play();
}
