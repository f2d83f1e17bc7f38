/*
 * The UI framework's base classes. TControl holds its bounds, visibility and parent, registers
 * with that parent on construction and leaves it on destruction; the parent paints windowless
 * controls. TWinControl owns a window and ties it to its object through a window property so
 * messages can find the object. It keeps the child list, lays out alRight and alClient children,
 * and routes child windows' command, colour and cursor messages back to the children's objects.
 */
#include "ui/control.h"

#include <algorithm>
#include <string>

#include "ui/control_font.h"
#include "ui/dpi.h"
#include "ui/exception.h"

namespace {

// Each framework window stores its object pointer under this property; FromHandle reads it, so
// other windows give null.
const char controlProperty[] = "ZelvioControl";

}  // namespace

// --- TControl -------------------------------------------------------------

TControl::TControl(TWinControl* parent, TBounds bounds, TAlign align)
    : bounds(bounds), dpi(parent ? parent->Dpi() : designDpi), parent(parent), align(align) {
    // Registering with the parent also runs the parent's layout at once.
    if (parent)
        parent->ChildAdded(this);
}

TControl::~TControl() {
    if (parent)
        parent->ChildRemoved(this);
}

void TControl::SetBounds(TBounds newBounds) {
    // Invalidating before and after repaints both the old and the new area on the parent.
    Invalidate();
    bounds = newBounds;
    Invalidate();
}

void TControl::SetTop(int top) {
    TBounds moved = bounds;
    moved.top = top;
    SetBounds(moved);
}

void TControl::SetVisible(bool show) {
    visible = show;
    Invalidate();
}

void TControl::SetEnabled(bool enable) { enabled = enable; }

void TControl::Paint(HDC) {}

void TControl::Invalidate() {
    // A windowless control draws on its parent's surface, so there is nothing to invalidate until
    // the parent has a window.
    if (!parent || !parent->Handle())
        return;
    RECT area = {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
    InvalidateRect(parent->Handle(), &area, FALSE);
}

// --- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TWinControl* parent, TBounds bounds, TAlign align)
    : TControl(parent, bounds, align) {}

TWinControl::~TWinControl() {
    // The property goes first, so FromHandle gives null for this window from here on.
    if (handle)
        RemovePropA(handle, controlProperty);
    DestroyHandle();
}

TWinControl* TWinControl::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    return static_cast<TWinControl*>(GetPropA(window, controlProperty));
}

void TWinControl::AttachHandle() { SetPropA(handle, controlProperty, this); }

void TWinControl::CreateChildWindow(const char* className, DWORD style) {
    WindowParams params{className};
    // The style follows the current visible and enabled flags, so a control hidden or disabled
    // before creation is created that way.
    params.style = style | WS_CHILD | (visible ? WS_VISIBLE : 0) | (enabled ? 0 : WS_DISABLED);
    params.left = bounds.left;
    params.top = bounds.top;
    params.width = bounds.width;
    params.height = bounds.height;
    params.parent = Parent()->Handle();
    // Framework child windows hold controls: Tab and the mnemonics of the
    // dialog manager must walk into them.
    params.exStyle = WS_EX_CONTROLPARENT;
    CreateFrameworkWindow(params);
    // The property is set only after creation, so messages sent during creation find no object.
    AttachHandle();
}

void TWinControl::CreateSystemWindow(const SystemWindowSpec& params) {
    DWORD style = params.style | WS_CHILD | (visible ? WS_VISIBLE : 0) | (enabled ? 0 : WS_DISABLED);
    handle = CreateWindowExA(params.exStyle, params.className, params.caption, style, bounds.left,
                             bounds.top, bounds.width, bounds.height, Parent()->Handle(), nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (!handle)
        throw Exception(std::string("Cannot create window of class ") + params.className);
    AttachHandle();
    // The font matches the control's DPI; FALSE skips an immediate redraw.
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(Dpi())), FALSE);
}

// Unlike TControl::SetBounds, the window moves and repaints itself, and its own children are laid
// out again.
void TWinControl::SetBounds(TBounds newBounds) {
    bounds = newBounds;
    if (handle)
        MoveWindow(handle, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
    AlignControls();
}

void TWinControl::SetVisible(bool show) {
    visible = show;
    if (handle)
        ShowWindow(handle, show ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enable) {
    enabled = enable;
    if (handle)
        EnableWindow(handle, enable);
}

void TWinControl::SetFocus() {
    if (handle)
        ::SetFocus(handle);
}

int TWinControl::ClientWidth() const {
    RECT client = {};
    GetClientRect(handle, &client);
    // The client rectangle starts at 0,0, so right is the width.
    return client.right;
}

int TWinControl::ClientHeight() const {
    RECT client = {};
    GetClientRect(handle, &client);
    return client.bottom;
}

void TWinControl::SetColor(TColor newColor) {
    color = newColor;
    if (handle)
        InvalidateRect(handle, nullptr, TRUE);
}

void TWinControl::ChildAdded(TControl* child) {
    controls.push_back(child);
    AlignControls();
}

void TWinControl::ChildRemoved(TControl* child) {
    // Erase-remove drops every copy of the pointer.
    controls.erase(std::remove(controls.begin(), controls.end(), child), controls.end());
}

// alRight children are stacked from the right edge in list order, then each alClient child gets
// what remains. For a 300x200 client with no border and alRight widths 50 then 30, they take
// 250..300 and 220..250, and alClient gets 0..220 by 200.
void TWinControl::AlignControls() {
    if (!handle)
        return;
    int border = InnerBorder();
    RECT area = {border, border, ClientWidth() - border, ClientHeight() - border};
    for (TControl* child : controls) {
        if (child->Align() != TAlign::alRight)
            continue;
        int width = child->Width();
        child->SetBounds({area.right - width, area.top, width, area.bottom - area.top});
        area.right -= width;
    }
    for (TControl* child : controls) {
        if (child->Align() == TAlign::alClient)
            child->SetBounds({area.left, area.top, area.right - area.left, area.bottom - area.top});
    }
}

void TWinControl::CommandNotify(WORD) {}

HBRUSH TWinControl::ControlColor(HDC) { return nullptr; }

void TWinControl::PaintWindow(HDC dc) { PaintChildren(dc); }

void TWinControl::PaintChildren(HDC dc) {
    for (TControl* child : controls) {
        // Windowed children paint themselves; only visible windowless ones are drawn here.
        if (child->HasWindow() || !child->Visible())
            continue;
        // Saving and restoring limits the clip and origin to one child, which then paints from its
        // own 0,0.
        int saved = SaveDC(dc);
        TBounds area = child->Bounds();
        IntersectClipRect(dc, area.left, area.top, area.left + area.width, area.top + area.height);
        SetViewportOrgEx(dc, area.left, area.top, nullptr);
        child->Paint(dc);
        RestoreDC(dc, saved);
    }
}

bool TWinControl::SetCursorFor(HWND window) {
    // A screen-wide cursor other than crDefault overrides every control's own.
    if (Screen.Cursor() != crDefault) {
        ::SetCursor(CursorHandle(Screen.Cursor()));
        return true;
    }
    TWinControl* control = FromHandle(window);
    // False leaves WM_SETCURSOR to default handling.
    if (!control || control->Cursor == crDefault)
        return false;
    ::SetCursor(CursorHandle(control->Cursor));
    return true;
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // lParam is the notifying child; a window the framework did not make falls through to
        // default handling.
        if (TWinControl* sender = FromHandle(reinterpret_cast<HWND>(lParam))) {
            sender->CommandNotify(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (TWinControl* sender = FromHandle(reinterpret_cast<HWND>(lParam))) {
            // A null brush from ControlColor keeps the default colouring.
            if (HBRUSH brush = sender->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_SETCURSOR:
        // Only the client area is handled; borders keep the default cursor.
        if (LOWORD(lParam) == HTCLIENT && SetCursorFor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_SIZE:
        AlignControls();
        break;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle, &client);
        // A brush is made for each erase and deleted at once; returning 1 marks the background as
        // erased.
        HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle, &paint);
        // PaintWindow draws only windowless children unless overridden; BeginPaint and EndPaint
        // validate the area.
        PaintWindow(dc);
        EndPaint(handle, &paint);
        return 0;
    }
    default:
        break;
    }
    return cMessageTarget::WndProc(message, wParam, lParam);
}
