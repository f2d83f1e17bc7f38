/*
 * Implements the container object, with one reference count shared by four interface parts; each
 * part forwards QueryInterface, AddRef and Release to the site. QueryInterface maps each interface
 * id to its part, so asking any part for any interface gives the same object. Window queries are
 * answered with the current parent and positions with the rectangle the host last set. Most
 * notifications are accepted with S_OK, while features the site lacks return E_NOTIMPL or a
 * no-space error.
 */
#include "saver/flash_site.h"

#include "saver/flash_ids.h"

cFlashSite::cFlashSite(HWND parent) : parent(parent) {}

HRESULT cFlashSite::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // IUnknown always resolves to the client-site pointer, so every part reports one COM identity.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(&clientSite);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(&inPlaceSite);
    } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *object = static_cast<IOleInPlaceFrame*>(&frame);
    } else if (iid == IID_IDispatch || iid == DIID_ShockwaveFlashEvents) {
        *object = static_cast<IDispatch*>(&eventSink);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Any part handed out counts against the site's single count.
    AddRef();
    return S_OK;
}

// The interlocked calls keep the count exact even if the control adds or releases references from
// another thread.
ULONG cFlashSite::AddRef() { return InterlockedIncrement(&references); }

ULONG cFlashSite::Release() {
    LONG left = InterlockedDecrement(&references);
    // The destructor is private, so deletion happens only here, once the last reference from
    // either side is gone.
    if (left == 0) {
        delete this;
    }
    return left;
}

// Client site: the control lives in no document, so there is nothing to save
// and no container to name.

HRESULT cFlashSite::cClientSitePart::QueryInterface(REFIID iid, void** object) {
    return site.QueryInterface(iid, object);
}
HRESULT cFlashSite::cClientSitePart::SaveObject() { return E_NOTIMPL; }
HRESULT cFlashSite::cClientSitePart::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker != nullptr) {
        *moniker = nullptr;
    }
    return E_NOTIMPL;
}
HRESULT cFlashSite::cClientSitePart::GetContainer(IOleContainer** container) {
    if (container != nullptr) {
        *container = nullptr;
    }
    // No container exists, so the control is told that no such interface exists rather than
    // getting a null success.
    return E_NOINTERFACE;
}
HRESULT cFlashSite::cClientSitePart::ShowObject() { return S_OK; }
HRESULT cFlashSite::cClientSitePart::OnShowWindow(BOOL) { return S_OK; }
HRESULT cFlashSite::cClientSitePart::RequestNewObjectLayout() { return E_NOTIMPL; }

// In-place site: the control is always active in place, as a child window of
// the parent at the placement rectangle; it has no undo and never scrolls.

HRESULT cFlashSite::cInPlaceSitePart::QueryInterface(REFIID iid, void** object) {
    return site.QueryInterface(iid, object);
}
// This reports the current parent, which SetParentWindow may have changed since activation.
HRESULT cFlashSite::cInPlaceSitePart::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = site.parent;
    return S_OK;
}
HRESULT cFlashSite::cInPlaceSitePart::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
// Accepting here lets the in-place activation that DoVerb requests go ahead.
HRESULT cFlashSite::cInPlaceSitePart::CanInPlaceActivate() { return S_OK; }
HRESULT cFlashSite::cInPlaceSitePart::OnInPlaceActivate() { return S_OK; }
HRESULT cFlashSite::cInPlaceSitePart::OnUIActivate() { return S_OK; }

HRESULT cFlashSite::cInPlaceSitePart::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                                       RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || info == nullptr) {
        return E_POINTER;
    }
    *frame = &site.frame;
    // The frame is returned with a reference the caller releases. Document stays null, because
    // there is no separate document window, so it takes no reference.
    site.AddRef();
    *document = nullptr;
    *position = site.placement;
    *clip = site.placement;
    // The control has set info->cb to the size it knows.
    info->fMDIApp = FALSE;
    // The parent serves as the frame window; no accelerator table is offered.
    info->hwndFrame = site.parent;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT cFlashSite::cInPlaceSitePart::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT cFlashSite::cInPlaceSitePart::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT cFlashSite::cInPlaceSitePart::OnInPlaceDeactivate() { return S_OK; }
HRESULT cFlashSite::cInPlaceSitePart::DiscardUndoState() { return S_OK; }
HRESULT cFlashSite::cInPlaceSitePart::DeactivateAndUndo() { return S_OK; }
// The movie window alone decides where the control goes.
HRESULT cFlashSite::cInPlaceSitePart::OnPosRectChange(const RECT*) { return S_OK; }

// Frame: the parent window, with nothing to share.

HRESULT cFlashSite::cFramePart::QueryInterface(REFIID iid, void** object) { return site.QueryInterface(iid, object); }
HRESULT cFlashSite::cFramePart::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = site.parent;
    return S_OK;
}
HRESULT cFlashSite::cFramePart::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
// These three return INPLACE_E_NOTOOLSPACE: the control gets no border space for tool bars.
HRESULT cFlashSite::cFramePart::GetBorder(RECT*) { return INPLACE_E_NOTOOLSPACE; }
HRESULT cFlashSite::cFramePart::RequestBorderSpace(const BORDERWIDTHS*) { return INPLACE_E_NOTOOLSPACE; }
HRESULT cFlashSite::cFramePart::SetBorderSpace(const BORDERWIDTHS*) { return INPLACE_E_NOTOOLSPACE; }
HRESULT cFlashSite::cFramePart::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
HRESULT cFlashSite::cFramePart::InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) { return E_NOTIMPL; }
HRESULT cFlashSite::cFramePart::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT cFlashSite::cFramePart::RemoveMenus(HMENU) { return E_NOTIMPL; }
HRESULT cFlashSite::cFramePart::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT cFlashSite::cFramePart::EnableModeless(BOOL) { return S_OK; }
// S_FALSE reports the keystroke as not taken by the frame, so the control handles it itself.
HRESULT cFlashSite::cFramePart::TranslateAccelerator(MSG*, WORD) { return S_FALSE; }
