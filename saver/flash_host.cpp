/*
 * Hosts the ActiveX control in place inside an owner window and exposes it through cFlashControl.
 * The constructor runs Open, which creates the control, hands it a cFlashSite, activates it and
 * connects the event sink. If any step throws, Close releases whatever was acquired before the
 * exception is rethrown. Properties are set by dispatch id and methods are called by name through
 * cDispatchCaller, while enabling, focus and messages go straight to the control's window. The ole
 * member is declared first, so OLE is initialised before any COM object is made and uninitialised
 * after all are gone.
 */
#include "saver/flash_host.h"

#include <ocidl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include "saver/flash_com_error.h"
#include "saver/flash_dispatch.h"
#include "saver/flash_ids.h"
#include "saver/flash_site.h"
#include "saver/flash_text.h"

using Microsoft::WRL::ComPtr;

namespace {

// OLE for the calling thread while a control is hosted; nested uses balance.
class cOleSession {
public:
    // If CheckCom throws here, the destructor never runs, so OleUninitialize only follows an
    // OleInitialize that succeeded.
    cOleSession() { CheckCom(OleInitialize(nullptr), "OLE could not be initialised"); }
    ~cOleSession() { OleUninitialize(); }
    cOleSession(const cOleSession&) = delete;
    cOleSession& operator=(const cOleSession&) = delete;
};

class cFlashHost final : public cFlashControl {
public:
    cFlashHost(const CLSID& classId, HWND owner);
    ~cFlashHost() override { Close(); }

    uint32_t FlashVersion() override;
    void SetParentWindow(HWND parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetOnFSCommand(FSCommandHandler handler) override { site->SetOnFSCommand(std::move(handler)); }
    void SetMenu(bool enabled) override { caller->PutProperty(dispidMenu, "Menu", cVariant::FromBool(enabled)); }
    void SetScale(const std::string& scale) override;
    void LoadMovie(int layer, const std::string& path) override;
    void SetVariable(const std::wstring& name, const std::wstring& value) override;
    void SetLoop(bool loop) override { caller->PutProperty(dispidLoop, "Loop", cVariant::FromBool(loop)); }
    void Play() override { caller->CallMethod(namePlay); }
    void Stop() override { caller->CallMethod(nameStop); }
    void Rewind() override { caller->CallMethod(nameRewind); }
    bool Playing() override { return caller->GetProperty(dispidPlaying, "Playing").AsBool(); }
    bool IsPlaying() override { return caller->CallMethod(nameIsPlaying).AsBool(); }
    void SetEnabled(bool enabled) override { EnableWindow(window, enabled); }
    void Focus() override { SetFocus(window); }
    void SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Open(const CLSID& classId, HWND owner);
    void Activate(HWND owner);
    void Advise();
    void Close();

    // Declared first so it is constructed before and destroyed after every COM pointer below.
    cOleSession ole;
    ComPtr<cFlashSite> site;
    ComPtr<IOleObject> object;
    ComPtr<IOleInPlaceObject> inPlace;
    ComPtr<IDispatch> dispatch;
    ComPtr<IConnectionPoint> events;
    DWORD adviseCookie = 0;
    HWND window = nullptr;
    std::unique_ptr<cDispatchCaller> caller;
};

// A constructor that throws gets no destructor call, so Close has to run here to undo a partial
// Open.
cFlashHost::cFlashHost(const CLSID& classId, HWND owner) {
    try {
        Open(classId, owner);
    } catch (...) {
        Close();
        throw;
    }
}

// The order matters to controls: client site (before persistence when the
// control asks for it), persistence, rectangles, in-place activation, events.
void cFlashHost::Open(const CLSID& classId, HWND owner) {
    // Attach adopts the single reference the site starts with, without adding another.
    site.Attach(new cFlashSite(owner));
    CheckCom(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)),
             "Flash control could not be created");

    // A failed status query counts as no flags, which places the client site after InitNew.
    DWORD misc = 0;
    if (FAILED(object->GetMiscStatus(DVASPECT_CONTENT, &misc))) {
        misc = 0;
    }
    bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst) {
        CheckCom(object->SetClientSite(site->ClientSite()), "Flash control refused its client site");
    }
    ComPtr<IPersistStreamInit> persistence;
    CheckCom(object.As(&persistence), "Flash control offers no persistence");
    CheckCom(persistence->InitNew(), "Flash control could not be initialised");
    if (!siteFirst) {
        CheckCom(object->SetClientSite(site->ClientSite()), "Flash control refused its client site");
    }

    // Activation comes before the dispatch and event steps, which need a running control.
    Activate(owner);
    CheckCom(object.As(&dispatch), "Flash control offers no dispatch interface");
    caller = std::make_unique<cDispatchCaller>(dispatch.Get());
    Advise();
}

void cFlashHost::Activate(HWND owner) {
    RECT rect = {};
    // The first placement covers the owner's whole client area; SetBounds changes it later.
    GetClientRect(owner, &rect);
    site->SetRect(rect);
    CheckCom(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site->ClientSite(), 0, owner, &rect),
             "Flash control could not be activated");
    CheckCom(object.As(&inPlace), "Flash control cannot be placed");
    // This window is the target of SetParentWindow, SetEnabled, Focus and SendWindowMessage.
    CheckCom(inPlace->GetWindow(&window), "Flash control has no window");
}

void cFlashHost::Advise() {
    ComPtr<IConnectionPointContainer> container;
    CheckCom(object.As(&container), "Flash control offers no events");
    CheckCom(container->FindConnectionPoint(DIID_ShockwaveFlashEvents, &events), "Flash control offers no events");
    // On failure, events is reset before throwing so that Close does not Unadvise with a cookie
    // that was never issued.
    HRESULT advised = events->Advise(site->EventSink(), &adviseCookie);
    if (FAILED(advised)) {
        events.Reset();
        CheckCom(advised, "Flash control refused its event sink");
    }
}

// Undoes whatever Open got to. Failures are passed over: the control is
// being let go either way, and every reference must still be dropped.
void cFlashHost::Close() {
    // Unadvising first, then clearing the handler, means a late event reaches Invoke with an empty
    // handler and is ignored.
    if (events) {
        events->Unadvise(adviseCookie);
        events.Reset();
    }
    if (site) {
        site->SetOnFSCommand(nullptr);
    }
    // The caller holds the raw dispatch pointer, so it is destroyed before that pointer's
    // reference is dropped.
    caller.reset();
    dispatch.Reset();
    if (inPlace) {
        // The control is deactivated in place before it is closed.
        inPlace->InPlaceDeactivate();
        inPlace.Reset();
    }
    if (object) {
        object->Close(OLECLOSE_NOSAVE);
        // Clearing the client site makes the control release its references to the site before the
        // host drops its own.
        object->SetClientSite(nullptr);
        object.Reset();
    }
    site.Reset();
    window = nullptr;
}

uint32_t cFlashHost::FlashVersion() {
    // The control's long result is reinterpreted as unsigned.
    return static_cast<uint32_t>(caller->CallMethod(nameFlashVersion).AsLong());
}

void cFlashHost::SetParentWindow(HWND parent) {
    site->SetParentWindow(parent);
    // SetParent returns null on failure; the thread's last error is turned into an HRESULT and
    // reported through CheckCom.
    if (::SetParent(window, parent) == nullptr) {
        CheckCom(HRESULT_FROM_WIN32(GetLastError()), "Flash control could not be moved to its window");
    }
}

void cFlashHost::SetBounds(int left, int top, int width, int height) {
    // Width and height become the right and bottom edges: left 10, top 20, width 300, height 200
    // gives {10, 20, 310, 220}.
    RECT rect = {left, top, left + width, top + height};
    site->SetRect(rect);
    // The same rectangle serves as both position and clip, so nothing beyond it is clipped.
    CheckCom(inPlace->SetObjectRects(&rect, &rect), "Flash control could not be placed");
}

void cFlashHost::SetScale(const std::string& scale) {
    // The ANSI scale text is widened into a BSTR argument.
    caller->PutProperty(dispidScale, "Scale", cVariant::FromString(WideFromAnsi(scale)));
}

void cFlashHost::LoadMovie(int layer, const std::string& path) {
    cVariant layerArg = cVariant::FromLong(layer);
    cVariant pathArg = cVariant::FromString(WideFromAnsi(path));
    // The arguments are given in call order, layer first and path second.
    caller->CallMethod(nameLoadMovie, {&layerArg, &pathArg});
}

void cFlashHost::SetVariable(const std::wstring& name, const std::wstring& value) {
    cVariant nameArg = cVariant::FromString(name);
    cVariant valueArg = cVariant::FromString(value);
    caller->CallMethod(nameSetVariable, {&nameArg, &valueArg});
}

void cFlashHost::SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessageA(window, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<cFlashControl> CreateFlashHost(const CLSID& classId, HWND owner) {
    return std::make_unique<cFlashHost>(classId, owner);
}

std::unique_ptr<cFlashControl> CreateShockwaveFlash(HWND owner) { return CreateFlashHost(CLSID_ShockwaveFlash, owner); }
