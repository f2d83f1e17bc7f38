// TControl: anything placed on a form, with bounds relative to its parent,
// alignment, visibility, enabling, a tag and a cursor. TWinControl: a control
// with its own window, which lays out, paints and serves its children.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/color.h"
#include "ui/message_target.h"
#include "ui/screen.h"

class TWinControl;

enum class TAlign { alNone, alRight, alClient };

struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TControl {
public:
    TControl(TWinControl* parent, TBounds bounds, TAlign align);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    TWinControl* Parent() const { return parent; }
    int Left() const { return bounds.left; }
    int Top() const { return bounds.top; }
    int Width() const { return bounds.width; }
    int Height() const { return bounds.height; }
    TBounds Bounds() const { return bounds; }
    TAlign Align() const { return align; }
    // Pixels per inch that the control is made for: its form's.
    int Dpi() const { return dpi; }
    virtual void SetBounds(TBounds newBounds);
    void SetTop(int top);

    bool Visible() const { return visible; }
    virtual void SetVisible(bool show);
    bool Enabled() const { return enabled; }
    virtual void SetEnabled(bool enable);

    int Tag = 0;
    TCursor Cursor = crDefault;

    // Windowless controls draw here, with the origin at their top left corner.
    virtual void Paint(HDC dc);
    virtual bool HasWindow() const { return false; }
    void Invalidate();

protected:
    TBounds bounds;
    bool visible = true;
    bool enabled = true;
    int dpi;

private:
    TWinControl* parent;
    TAlign align;
};

class TWinControl : public TControl, public cMessageTarget {
public:
    ~TWinControl() override;

    // The framework control that owns a window, or null.
    static TWinControl* FromHandle(HWND window);

    using cMessageTarget::Handle;
    bool HasWindow() const override { return true; }
    void SetBounds(TBounds newBounds) override;
    void SetVisible(bool show) override;
    void SetEnabled(bool enable) override;
    void SetFocus();
    int ClientWidth() const;
    int ClientHeight() const;
    // The background that a framework window erases to.
    TColor Color() const { return color; }
    void SetColor(TColor newColor);

    const std::vector<TControl*>& Controls() const { return controls; }
    // Places the aligned children: right-aligned ones first, then the client one.
    void AlignControls();

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    struct SystemWindowSpec {
        const char* className;  // a system class such as "BUTTON"
        const char* caption = "";
        DWORD style = 0;
        DWORD exStyle = 0;
    };

    TWinControl(TWinControl* parent, TBounds bounds, TAlign align);
    // Child windows of a framework class (containers of other controls) and
    // of a system class.
    void CreateChildWindow(const char* className, DWORD style);
    void CreateSystemWindow(const SystemWindowSpec& params);
    void AttachHandle();

    // Reflected from the parent: a WM_COMMAND notification sent by this
    // control, and WM_CTLCOLOR* (a brush, or null for the default colours).
    virtual void CommandNotify(WORD code);
    virtual HBRUSH ControlColor(HDC dc);
    // WM_PAINT of a framework window: by default, the windowless children.
    virtual void PaintWindow(HDC dc);
    // Space lost to borders inside the client area (a panel's BorderWidth).
    virtual int InnerBorder() const { return 0; }

private:
    friend class TControl;
    void ChildAdded(TControl* child);
    void ChildRemoved(TControl* child);
    bool SetCursorFor(HWND window);
    void PaintChildren(HDC dc);

    std::vector<TControl*> controls;
    TColor color = clBtnFace;
};
