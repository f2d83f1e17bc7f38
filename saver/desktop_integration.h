// How the saver meets the Windows desktop: the window handle on the command
// line, the older family's screensaver password, the protected screen-saver
// desktop, the display panel's preview window, the default web browser and
// the dialog that keeps a saver alive behind a program it launched.
#pragma once

#include <windows.h>

#include "support/error_codes.h"

// The window named by a decimal handle ("1234", ":1234", " 1234"), or null
// when the text names no existing window.
HWND ParseWindowHandle(const char* text);

// Whether the user switched on the screensaver password
// (HKEY_CURRENT_USER\Control Panel\Desktop).
bool IsPasswordProtected();

// Lets the user change the screensaver password through the network-provider
// library of the older family; does nothing where that library is absent.
void ChangePassword(HWND parent);

// Asks the user for the screensaver password through the password control
// panel library of the older family. Non-zero: accepted, also when the
// library or its entry point is absent.
int VerifyPassword(HWND window);

// Makes the application window and the saver window disabled children of the
// preview window from the command line (gTargetWindow) and fits the saver
// window to the preview window's client area.
void AttachToPreviewWindow(HWND applicationWindow, HWND saverWindow);

// Whether the saver runs on the system's protected screen-saver desktop.
bool IsSaverDesktopActive();

// Whether a key press may go to the movie's trigger-key hook rather than end
// the saver: never while a password-protected saver owns the secure desktop.
bool MayOfferKeysToMovie();

// Opens an address in the default web browser: 0 on success, else an error
// code for the caller to report.
ErrorCode OpenWebPage(const char* address);

// Creates the modeless "CloseSaver" dialog over a hidden saver window; its
// caption is `title` (empty when null). Confirming the dialog posts WM_CLOSE
// to the saver window. Returns the dialog, or null when it was not created.
HWND CreateCloseSaverDialog(HWND saverWindow, const char* title);
