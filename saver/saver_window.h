// TForm_Saver: the black, borderless window of every full-screen and preview
// run. It decides which input and which system events end the saver, asks
// for the screensaver password before it closes, keeps itself on top with
// the cursor hidden, and shows problems as one scrolling line of text.
//
// A running saver sits on the primary monitor; every other monitor gets a
// black cover whose mouse input comes here, so that it ends the saver alike.
//
// Derived windows take part in input handling through OnMouseInput and
// OnKeyInput, and learn through OnErrorScrolledOff when the error line has
// passed once.
#pragma once

#include <windows.h>

#include <string>

#include "app/run_mode.h"
#include "saver/display_monitors.h"
#include "saver/monitor_covers.h"
#include "ui/form.h"
#include "ui/paint_box.h"
#include "ui/timer.h"

class TForm_Saver : public TForm {
public:
    // `monitors` null: the system's display monitors.
    explicit TForm_Saver(MonitorSource monitors = nullptr);

    // Starts the error line with `text` (may be null), after the title prefix.
    void ShowError(const char* text);
    void HideError();

    // Writes one value into the program's side file (the executable's path
    // with ".ini" for its extension); a null key deletes the whole section.
    void WriteIniString(const char* section, const char* key, const char* value);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    TTimer ErrorTimer;
    TPaintBox PaintBox_Main;

protected:
    // Asked before a mouse or key message ends the saver; non-zero means the
    // message was taken and the saver goes on.
    virtual int OnMouseInput(UINT message);
    virtual int OnKeyInput(UINT message, WPARAM keyCode);
    // Each time the error line has left the window on the left.
    virtual void OnErrorScrolledOff();

    void FormCanResize(int& newWidth, int& newHeight, bool& resize) override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void ErrorTimerTimer();
    // The window and the covers of the other monitors stay on top, or not.
    void KeepOnTop(bool onTop);

    RunMode mode;
    int passwordProtected = 0;
    int inputSuspended = 0;  // input and cursor messages get default handling only
    int startCursorX = 0;    // where mouse movement is measured from (screen)
    int startCursorY = 0;
    int moveThreshold = 8;
    int closing = 0;
    int errorShown = 0;
    std::string titleText;  // prefix of the error line, set by the derived window
    std::string errorText;
    cMonitorCovers monitorCovers;  // Run mode only

private:
    // Run mode, no close begun and input not suspended.
    bool Armed() const;
    void RememberCursor();
    // Closes the window, then gives the message its default handling.
    LRESULT CloseThenDefault(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PowerBroadcast(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT MouseMove(UINT message, WPARAM wParam, LPARAM lParam);
    // The primary monitor for this window, a cover for each of the others.
    void CoverMonitors();
};

// The side file of an executable: its path with the extension replaced by
// ".ini", or ".ini" appended when its name has no extension.
std::string SideFilePath(const std::string& executablePath);
