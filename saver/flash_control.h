// The Shockwave Flash control as the movie window sees it: one abstract
// interface, so that the window can be tested against a recording double and
// run against the real ActiveX control (flash_host.h).
//
// Every operation throws std::runtime_error when the control refuses it. The
// destructor stops playback and releases the player; it never throws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Raised by LoadMovie when the player refuses the movie itself (damaged, or
// made for another kind of player); the text is the player's own message for
// the user, shown as it stands.
class cMovieRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The movie needs ActionScript 3: an installed Flash control may still play it.
class cMovieNeedsActionScript3 : public cMovieRefused {
public:
    using cMovieRefused::cMovieRefused;
};

class cFlashControl {
public:
    // Receives the movie's FSCommand: command and arguments, each empty when
    // the movie passes none. Called on the UI thread while the movie runs.
    using FSCommandHandler = std::function<void(const std::wstring& command, const std::wstring& args)>;

    virtual ~cFlashControl() = default;

    // The high 16 bits hold the player's major version.
    virtual uint32_t FlashVersion() = 0;

    // Makes `parent` the parent of the control's window.
    virtual void SetParentWindow(HWND parent) = 0;
    // Places the control's window, in pixels of its parent's client area.
    virtual void SetBounds(int left, int top, int width, int height) = 0;

    virtual void SetOnFSCommand(FSCommandHandler handler) = 0;

    // FALSE: no context menu on right-click.
    virtual void SetMenu(bool enabled) = 0;
    // "exactfit" or "showall"; takes effect at once, also while playing.
    virtual void SetScale(const std::string& scale) = 0;
    // The movie file is read at once; the caller may delete it after the
    // movie has stopped.
    virtual void LoadMovie(int layer, const std::string& path) = 0;
    virtual void SetVariable(const std::wstring& name, const std::wstring& value) = 0;
    // FALSE: the movie stops at its last frame instead of starting again.
    virtual void SetLoop(bool loop) = 0;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Rewind() = 0;
    // Both become false once the movie has stopped.
    virtual bool Playing() = 0;
    virtual bool IsPlaying() = 0;

    // The control's own window: a disabled one gets no mouse or key input.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Focus() = 0;
    // Sends a message to the control's window, which takes it as user input.
    virtual void SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Creates a control whose window belongs to `owner`; throws std::runtime_error
// when the control cannot be created (for example, it is not installed).
using FlashControlFactory = std::function<std::unique_ptr<cFlashControl>(HWND owner)>;
