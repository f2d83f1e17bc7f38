// TForm: a top-level window owned by the application window. Its handlers
// FormShow, FormClose and FormCanResize are virtual member functions that
// derived forms replace; the framework calls them at the matching moments.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/color.h"
#include "ui/control.h"
#include "ui/dpi.h"
#include "ui/font.h"

class TButton;

enum class TBorderStyle { bsNone, bsDialog };
enum class TPosition { poDesigned, poDefault, poScreenCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
// What Close does after FormClose: nothing, hide, or minimise. Closing the
// main form with any action but caNone ends the application instead.
enum class TCloseAction { caNone, caHide, caMinimize };

struct FormArgs {
    std::string caption;
    TBorderStyle borderStyle = TBorderStyle::bsDialog;
    TColor color = clBtnFace;
    TPosition position = TPosition::poDesigned;
    int left = 0;  // screen position with poDesigned
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TFormStyle formStyle = TFormStyle::fsNormal;
    bool autoSize = false;  // fit the client area to the non-aligned controls
    TFont font;
    int dpi = designDpi;  // the density the form is made for; its controls share it
};

class TForm : public TWinControl {
public:
    explicit TForm(const FormArgs& args);

    void Show();
    void Hide();
    void Close();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TFormStyle FormStyle() const { return formStyle; }
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const { return windowState; }
    void SetWindowState(TWindowState state);
    const TFont& Font() const { return font; }
    // Outer size, borders included.
    void SetSize(int width, int height);

    // Set by a button with a modal result when it is clicked.
    int ModalResult = 0;

    // Takes ownership of a control made at run time; it lives as long as the form.
    template <class Control>
    Control& Adopt(std::unique_ptr<Control> control) {
        Control& adopted = *control;
        adoptedControls.push_back(std::move(control));
        return adopted;
    }

    // Enter and Escape click the default and cancel buttons; Tab moves the
    // focus. Only dialog forms take keys this way. True when used.
    bool DialogKey(MSG& message);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void FormShow();
    virtual void FormClose(TCloseAction& action);
    // May change the new size or refuse it (resize = false).
    virtual void FormCanResize(int& newWidth, int& newHeight, bool& resize);

private:
    void CheckNewSize(WINDOWPOS& position);
    void ApplyAutoSize();
    TButton* FindButton(bool wantDefault) const;
    void KeepFocusAcrossActivation(WORD state);

    TBorderStyle borderStyle;
    TFormStyle formStyle;
    TWindowState windowState = TWindowState::wsNormal;
    bool autoSize;
    TFont font;
    std::vector<std::unique_ptr<TControl>> adoptedControls;
    HWND lastFocus = nullptr;  // of a dialog form, while another window is active
};
