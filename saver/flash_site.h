// The container side of one hosted control: a single reference-counted COM
// object whose small parts answer for the client site, the in-place site and
// frame, and the sink of the control's events. The control holds references
// to it; the host holds one more and drops it when it lets the control go.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include "saver/flash_control.h"

class cFlashSite {
public:
    // Starts with one reference, owned by the caller.
    explicit cFlashSite(HWND parent);
    cFlashSite(const cFlashSite&) = delete;
    cFlashSite& operator=(const cFlashSite&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object);
    ULONG AddRef();
    ULONG Release();

    IOleClientSite* ClientSite() { return &clientSite; }
    IDispatch* EventSink() { return &eventSink; }

    void SetParentWindow(HWND window) { parent = window; }
    // The control's place in the parent's client area.
    void SetRect(const RECT& rect) { placement = rect; }
    // An empty handler drops the events.
    void SetOnFSCommand(cFlashControl::FSCommandHandler handler) { onFSCommand = std::move(handler); }

private:
    ~cFlashSite() = default;

    // Each part forwards its IUnknown to the site, so all share one identity.
    struct cClientSitePart : IOleClientSite {
        explicit cClientSitePart(cFlashSite& site) : site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return site.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return site.Release(); }
        HRESULT STDMETHODCALLTYPE SaveObject() override;
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
        HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
        HRESULT STDMETHODCALLTYPE ShowObject() override;
        HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
        HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;
        cFlashSite& site;
    };

    struct cInPlaceSitePart : IOleInPlaceSite {
        explicit cInPlaceSitePart(cFlashSite& site) : site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return site.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return site.Release(); }
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;
        HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
        HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
        HRESULT STDMETHODCALLTYPE OnUIActivate() override;
        HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                                   RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override;
        HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) override;
        HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
        HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
        HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
        HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
        HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* position) override;
        cFlashSite& site;
    };

    // The movie window has no menus, tool bars or status line to share.
    struct cFramePart : IOleInPlaceFrame {
        explicit cFramePart(cFlashSite& site) : site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return site.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return site.Release(); }
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;
        HRESULT STDMETHODCALLTYPE GetBorder(RECT* border) override;
        HRESULT STDMETHODCALLTYPE RequestBorderSpace(const BORDERWIDTHS* widths) override;
        HRESULT STDMETHODCALLTYPE SetBorderSpace(const BORDERWIDTHS* widths) override;
        HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
        HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
        HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
        HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override;
        HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message, WORD id) override;
        cFlashSite& site;
    };

    // Receives the control's events; also answers the control's questions
    // for ambient properties, of which it offers none.
    struct cEventSinkPart : IDispatch {
        explicit cEventSinkPart(cFlashSite& site) : site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return site.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return site.Release(); }
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                                DISPID* ids) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* exception, UINT* badArg) override;
        cFlashSite& site;
    };

    LONG references = 1;
    HWND parent;
    RECT placement = {};
    cFlashControl::FSCommandHandler onFSCommand;
    cClientSitePart clientSite{*this};
    cInPlaceSitePart inPlaceSite{*this};
    cFramePart frame{*this};
    cEventSinkPart eventSink{*this};
};
