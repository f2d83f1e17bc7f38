// The fake Flash control object: a windowed in-place control that records
// every call it gets (fake_log.h) and plays movies by the clock.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <string>
#include <vector>

#include "fake_log.h"
#include "fake_movie.h"

// One object serves all five interfaces and shares one reference count. The connection point is a
// member that forwards its count here, so the control lives as long as any interface pointer to
// it.
class cFakeControl final : public IOleObject,
                           public IOleInPlaceObject,
                           public IPersistStreamInit,
                           public IConnectionPointContainer,
                           public IDispatch {
public:
    // Starts with one reference, owned by the creator, and logs "Create".
    cFakeControl();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    // SetHostNames, Update, IsUpToDate and SetExtent succeed without effect. The IOleObject
    // members returning E_NOTIMPL are unsupported, and hosts must not need them.
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    // These are the OLE advise-sink members, not event connections; events go through
    // FindConnectionPoint and cEventPoint.
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;
    // Reports nothing to save. Load and Save are unsupported, so a host must initialise the
    // control with InitNew.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(IStream*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitNew() override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override;

private:
    // The event interface's one connection point; shares the control's
    // reference count. It takes a single sink.
    struct cEventPoint : IConnectionPoint {
        // Holds a reference to its enclosing control. As a member, it never outlives it.
        explicit cEventPoint(cFakeControl& control) : control(control) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        // Forwarding the count means a caller holding only the point keeps the whole control
        // alive.
        ULONG STDMETHODCALLTYPE AddRef() override { return control.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return control.Release(); }
        HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
        HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
        HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
        cFakeControl& control;
    };

    // Private so that only Release can delete the object.
    ~cFakeControl();

    // Does the per-member work after Invoke has checked the id, the params pointer and the
    // requested failure.
    HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result);
    void LoadMovie(const std::string& path);
    void Play();
    void Stop();
    void Rewind();
    bool IsPlaying() const;
    // Raises the scripted command at this index on the sink, if one is advised.
    void RaiseFSCommand(size_t index);

    // Static so it can serve as the window class procedure; it forwards to OnMessage.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Changed only with interlocked operations.
    LONG references = 1;
    cFakeLog log;
    DWORD version;
    // Member name whose every Invoke fails with DISP_E_EXCEPTION. Empty means none, because
    // unknown ids are rejected before the comparison.
    std::string failingMember;
    // An owned reference, or null; it is also the site told of in-place deactivation.
    IOleClientSite* clientSite = nullptr;
    // An owned reference from Advise, or null when no sink is advised.
    IDispatch* sink = nullptr;
    cEventPoint eventPoint{*this};
    // Non-null exactly while the control is in place active. Timers for the commands live on it.
    HWND window = nullptr;

    cFakeMovie movie;
    // Set once the command timers of the current movie are started; cleared by LoadMovie.
    bool commandsScheduled = false;
    bool running = false;
    // The tick count at which the played time would have been zero, so that played time is the
    // current tick minus this value.
    DWORD startedAt = 0;
    // Played time saved by Stop and reset by Rewind and LoadMovie; never more than the movie's
    // playing time.
    DWORD elapsedMs = 0;
};

// This DLL, for its window class.
extern HINSTANCE fakeModule;
