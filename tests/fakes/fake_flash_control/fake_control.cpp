/*
 * Implements the fake Flash control's COM behaviour: an OLE object that a host embeds through its
 * client site, activates in place into a child window, drives through IDispatch by name or fixed
 * dispid, and listens to through one connection point. Every call it gets is written as a line to
 * the fake log, with the line shapes given above each method. LoadMovie reads a fake movie; Play
 * then starts a tick-count clock and one window timer per scripted command. Each timer raises one
 * FSCommand event on the advised sink. The window and its timers exist only between DoVerb and
 * InPlaceDeactivate, so Play schedules commands only while activated.
 */
#include "fake_control.h"

#include <oleauto.h>
#include <olectl.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>

#include "fake_flash_control.h"
#include "saver/flash_ids.h"

using Microsoft::WRL::ComPtr;

// Used as the instance handle both when the window class is looked up and registered and when the
// control window is created, so the two always match.
HINSTANCE fakeModule = nullptr;

namespace {

const char* windowClassName = "ZvFakeFlashWindow";

// The control's methods; their ids are this control's own choice, since the
// host looks them up by name.
struct cMethod {
    const wchar_t* name;
    DISPID id;
};
// The ids 201 to 207 are not used by the dispid switch in MemberName, so a method id cannot be
// taken for one of the properties.
constexpr cMethod methods[] = {
    {nameFlashVersion, 201}, {nameLoadMovie, 202}, {nameSetVariable, 203}, {namePlay, 204},
    {nameStop, 205},         {nameRewind, 206},    {nameIsPlaying, 207},
};

// Converts with the ANSI code page. The returned length counts the terminator, hence length - 1. A
// null text gives an empty string, and so does a text that does not fit the 4096-byte buffer,
// because the conversion then returns 0.
std::string Narrow(const wchar_t* text) {
    if (text == nullptr) {
        return std::string();
    }
    char buffer[4096];
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return length > 0 ? std::string(buffer, length - 1) : std::string();
}

// Resolves an id to the name used in log lines and in the failure check. The four properties come
// first, then the method table. An unknown id gives an empty string, which Invoke turns into
// DISP_E_MEMBERNOTFOUND.
std::string MemberName(DISPID id) {
    switch (id) {
    case dispidLoop: return "Loop";
    case dispidPlaying: return "Playing";
    case dispidMenu: return "Menu";
    case dispidScale: return "Scale";
    }
    for (const cMethod& method : methods) {
        if (method.id == id) {
            return Narrow(method.name);
        }
    }
    return std::string();
}

// Compares case-insensitively, so "loadmovie" finds 202. Only methods are found here; the
// properties can be reached only by their fixed dispids.
DISPID MethodId(const wchar_t* name) {
    for (const cMethod& method : methods) {
        if (_wcsicmp(method.name, name) == 0) {
            return method.id;
        }
    }
    return DISPID_UNKNOWN;
}

// Argument `index` in declaration order, converted to `type` into `out`.
HRESULT Argument(DISPPARAMS& params, UINT index, VARTYPE type, VARIANT& out) {
    // IDispatch stores arguments last-first, so declaration index 0 of two arguments is rgvarg[1].
    // Named arguments are not counted.
    if (index >= params.cArgs) {
        return DISP_E_BADPARAMCOUNT;
    }
    VariantInit(&out);
    return VariantChangeType(&out, &params.rgvarg[params.cArgs - 1 - index], 0, type);
}

// The converted BSTR is freed once it has been narrowed. On failure, text is left unchanged.
HRESULT TextArgument(DISPPARAMS& params, UINT index, std::string& text) {
    VARIANT value;
    HRESULT hr = Argument(params, index, VT_BSTR, value);
    if (SUCCEEDED(hr)) {
        text = Narrow(value.bstrVal);
        VariantClear(&value);
    }
    return hr;
}

// A VT_I4 result owns nothing, so no VariantClear is needed. VARIANT_TRUE converts to -1.
HRESULT LongArgument(DISPPARAMS& params, UINT index, long& number) {
    VARIANT value;
    HRESULT hr = Argument(params, index, VT_I4, value);
    if (SUCCEEDED(hr)) {
        number = value.lVal;
    }
    return hr;
}

std::string Flag(bool flag) { return flag ? "1" : "0"; }

// A null result is allowed, for callers that want no return value.
void SetBool(VARIANT* result, bool flag) {
    if (result != nullptr) {
        result->vt = VT_BOOL;
        result->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    }
}

// Tab-separated left, top, right, bottom. For example, a 152 x 112 rectangle at the origin gives
// "0\t0\t152\t112".
std::string RectText(const RECT& rect) {
    char text[64];
    snprintf(text, sizeof text, "%ld\t%ld\t%ld\t%ld", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

// Registers the class only once per module. A second control finds it through GetClassInfoA and
// reuses it, along with the brush it already owns.
void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSA windowClass = {};
    if (GetClassInfoA(fakeModule, windowClassName, &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = fakeModule;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Dark blue, so that a screenshot shows where the control is.
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 96));
    windowClass.lpszClassName = windowClassName;
    RegisterClassA(&windowClass);
}

}  // namespace

// The version text is read with strtoul base 0, so "0x..." is hex and plain digits are decimal.
// Text that cannot be parsed gives 0, and an unset or empty variable gives 0x00090000.
cFakeControl::cFakeControl() {
    std::string versionText = EnvironmentText(fakeFlashVersionVariable);
    version = versionText.empty() ? 0x00090000 : static_cast<DWORD>(strtoul(versionText.c_str(), nullptr, 0));
    failingMember = EnvironmentText(fakeFlashFailVariable);
    log.Write("Create");
}

// Private to the class and reached only through Release. It drops the window, which also ends its
// timers, and releases the references the control holds.
cFakeControl::~cFakeControl() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
    if (sink != nullptr) {
        sink->Release();
    }
    if (clientSite != nullptr) {
        clientSite->Release();
    }
    log.Write("Destroy");
}

// IUnknown always answers with the IOleObject pointer, so identity comparisons between interfaces
// of the control hold. Every successful answer adds a reference for the caller.
HRESULT cFakeControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IOleObject) {
        *object = static_cast<IOleObject*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject) {
        *object = static_cast<IOleInPlaceObject*>(this);
    } else if (iid == IID_IPersist || iid == IID_IPersistStreamInit) {
        *object = static_cast<IPersistStreamInit*>(this);
    } else if (iid == IID_IConnectionPointContainer) {
        *object = static_cast<IConnectionPointContainer*>(this);
    } else if (iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG cFakeControl::AddRef() { return InterlockedIncrement(&references); }

// Deleting at zero means nothing may touch members after the last Release; RaiseFSCommand relies
// on this order.
ULONG cFakeControl::Release() {
    LONG left = InterlockedDecrement(&references);
    if (left == 0) {
        delete this;
    }
    return left;
}

// Lines: "SetClientSite" or "SetClientSite<TAB>null".
HRESULT cFakeControl::SetClientSite(IOleClientSite* site) {
    // The new site is referenced before the old one is released, so passing the current site again
    // does not free it in between. The control keeps one reference until it is replaced or
    // destroyed.
    log.Write("SetClientSite", site == nullptr ? "null" : "");
    if (site != nullptr) {
        site->AddRef();
    }
    if (clientSite != nullptr) {
        clientSite->Release();
    }
    clientSite = site;
    return S_OK;
}

// Hands out an extra reference, or null when no site is set.
HRESULT cFakeControl::GetClientSite(IOleClientSite** site) {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = clientSite;
    if (clientSite != nullptr) {
        clientSite->AddRef();
    }
    return S_OK;
}

// Line: "Close". A control that is still active leaves its place first.
HRESULT cFakeControl::Close(DWORD) {
    // The save option is ignored because there is nothing to save.
    log.Write("Close");
    if (window != nullptr) {
        InPlaceDeactivate();
    }
    return S_OK;
}

// Lines: "DoVerb<TAB>verb", then "InPlaceActivate<TAB>left top right bottom"
// with the rectangle that the site gave.
HRESULT cFakeControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) {
    // Any verb activates, and the verb is only logged. A second DoVerb while the window exists
    // changes nothing. The site argument takes precedence over the stored client site.
    log.Write("DoVerb", std::to_string(verb));
    if (window != nullptr) {
        return S_OK;
    }
    ComPtr<IOleInPlaceSite> inPlaceSite;
    IOleClientSite* activeSite = site != nullptr ? site : clientSite;
    if (activeSite == nullptr || FAILED(activeSite->QueryInterface(IID_PPV_ARGS(&inPlaceSite)))) {
        return E_UNEXPECTED;
    }
    // CanInPlaceActivate must return exactly S_OK; S_FALSE counts as a refusal.
    if (inPlaceSite->CanInPlaceActivate() != S_OK || FAILED(inPlaceSite->OnInPlaceActivate())) {
        return E_FAIL;
    }
    HWND parent = nullptr;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    // Only the parent window and the position are used. The frame and document are released when
    // the ComPtrs leave scope.
    if (FAILED(inPlaceSite->GetWindow(&parent)) ||
        FAILED(inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &frameInfo))) {
        return E_FAIL;
    }
    log.Write("InPlaceActivate", RectText(position));
    RegisterWindowClass(WindowProc);
    window = CreateWindowExA(0, windowClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, position.left,
                             position.top, position.right - position.left, position.bottom - position.top, parent,
                             nullptr, fakeModule, nullptr);
    if (window == nullptr) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    // User data is set after creation, so messages sent during CreateWindowExA find no control and
    // go to DefWindowProcA.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return S_OK;
}

HRESULT cFakeControl::GetUserClassID(CLSID* classId) { return GetClassID(classId); }

// Like the real control: it wants its client site before it is initialised.
HRESULT cFakeControl::GetMiscStatus(DWORD, DWORD* status) {
    if (status == nullptr) {
        return E_POINTER;
    }
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
              OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}

// Writes null and fails while the control is not in place active.
HRESULT cFakeControl::GetWindow(HWND* result) {
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = window;
    return window != nullptr ? S_OK : E_FAIL;
}

// Line: "InPlaceDeactivate".
HRESULT cFakeControl::InPlaceDeactivate() {
    // Logged even when already inactive. The window is cleared before the site is told, so a
    // nested deactivation from the site returns at once. The stored client site is notified, not
    // the site given to DoVerb.
    log.Write("InPlaceDeactivate");
    if (window == nullptr) {
        return S_OK;
    }
    DestroyWindow(window);
    window = nullptr;
    ComPtr<IOleInPlaceSite> inPlaceSite;
    if (clientSite != nullptr && SUCCEEDED(clientSite->QueryInterface(IID_PPV_ARGS(&inPlaceSite)))) {
        inPlaceSite->OnInPlaceDeactivate();
    }
    return S_OK;
}

// Line: "SetObjectRects<TAB>left top right bottom".
HRESULT cFakeControl::SetObjectRects(LPCRECT position, LPCRECT) {
    if (position == nullptr) {
        return E_POINTER;
    }
    log.Write("SetObjectRects", RectText(*position));
    if (window != nullptr) {
        MoveWindow(window, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    }
    return S_OK;
}

HRESULT cFakeControl::GetClassID(CLSID* classId) {
    if (classId == nullptr) {
        return E_POINTER;
    }
    *classId = CLSID_FakeFlash;
    return S_OK;
}

// Line: "InitNew".
HRESULT cFakeControl::InitNew() {
    log.Write("InitNew");
    return S_OK;
}

// Only the Flash event interface has a point. The returned point shares the control's count, so
// the reference is added to the control.
HRESULT cFakeControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (point == nullptr) {
        return E_POINTER;
    }
    if (iid != DIID_ShockwaveFlashEvents) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *point = &eventPoint;
    AddRef();
    return S_OK;
}

// No type information is offered, so callers must resolve members through GetIDsOfNames or use the
// fixed dispids.
HRESULT cFakeControl::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

// Only a single name is resolved. Argument names, when count is above 1, all get DISPID_UNKNOWN
// and make the call fail.
HRESULT cFakeControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (names == nullptr || ids == nullptr || count == 0) {
        return E_INVALIDARG;
    }
    ids[0] = MethodId(names[0]);
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

// Line on a requested failure: "Fail<TAB>member".
HRESULT cFakeControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* exception, UINT*) {
    std::string member = MemberName(id);
    if (member.empty()) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (params == nullptr) {
        return E_POINTER;
    }
    // The failure check comes before any flag or argument check, so a get, put or call of that
    // member fails alike. The match is case-sensitive against names such as "LoadMovie".
    if (member == failingMember) {
        log.Write("Fail", member);
        if (exception != nullptr) {
            *exception = {};
            std::wstring description = L"fake failure of " + std::wstring(member.begin(), member.end());
            exception->bstrDescription = SysAllocString(description.c_str());
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
    // Members that return nothing leave the result VT_EMPTY.
    if (result != nullptr) {
        VariantInit(result);
    }
    return InvokeMember(id, flags, *params, result);
}

// Lines: "Menu<TAB>0|1", "Scale<TAB>text", "Loop<TAB>0|1", "Playing<TAB>0|1",
// "FlashVersion<TAB>0xVERSION", "LoadMovie<TAB>layer<TAB>path" (then
// "<TAB>missing" when the file cannot be read), "SetVariable<TAB>name<TAB>value",
// "Play", "Stop", "Rewind", "IsPlaying<TAB>0|1".
HRESULT cFakeControl::InvokeMember(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) {
    // A caller may set both METHOD and PROPERTYGET, so each kind is tested as its own bit.
    bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    bool get = (flags & DISPATCH_PROPERTYGET) != 0;
    bool call = (flags & DISPATCH_METHOD) != 0;
    HRESULT hr = S_OK;
    std::string text, other;
    long number = 0;
    switch (id) {
    case dispidMenu:
    case dispidLoop:
        // Menu and Loop accept only a put. A put whose argument will not convert returns the
        // conversion error; any other access is reported as a missing member. For example, putting
        // Loop to VARIANT_TRUE gives number -1 and logs "Loop\t1".
        if (!put || FAILED(hr = LongArgument(params, 0, number))) {
            return put ? hr : DISP_E_MEMBERNOTFOUND;
        }
        log.Write(MemberName(id), Flag(number != 0));
        return S_OK;
    case dispidScale:
        if (!put || FAILED(hr = TextArgument(params, 0, text))) {
            return put ? hr : DISP_E_MEMBERNOTFOUND;
        }
        log.Write("Scale", text);
        return S_OK;
    case dispidPlaying:
        if (!get) {
            return DISP_E_MEMBERNOTFOUND;
        }
        log.Write("Playing", Flag(IsPlaying()));
        SetBool(result, IsPlaying());
        return S_OK;
    }
    if (!call) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Only the seven methods can reach here. The properties return inside the switch, and unknown
    // ids were rejected by Invoke.
    std::string member = MemberName(id);
    if (member == "FlashVersion") {
        char versionText[16];
        snprintf(versionText, sizeof versionText, "0x%08lX", static_cast<unsigned long>(version));
        log.Write(member, versionText);
        if (result != nullptr) {
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(version);
        }
    } else if (member == "LoadMovie") {
        // Arguments are (layer, path): index 0 is the number and index 1 is the text. A wrong
        // count leaves hr at S_OK, so DISP_E_BADPARAMCOUNT is chosen.
        if (params.cArgs != 2 || FAILED(hr = LongArgument(params, 0, number)) ||
            FAILED(hr = TextArgument(params, 1, text))) {
            return FAILED(hr) ? hr : DISP_E_BADPARAMCOUNT;
        }
        // Loading happens before logging, so the "missing" suffix reflects the file just read.
        LoadMovie(text);
        log.Write(member, std::to_string(number) + "\t" + text + (movie.found ? "" : "\tmissing"));
    } else if (member == "SetVariable") {
        if (params.cArgs != 2 || FAILED(hr = TextArgument(params, 0, text)) ||
            FAILED(hr = TextArgument(params, 1, other))) {
            return FAILED(hr) ? hr : DISP_E_BADPARAMCOUNT;
        }
        log.Write(member, text + "\t" + other);
    } else if (member == "Play") {
        log.Write(member);
        Play();
    } else if (member == "Stop") {
        log.Write(member);
        Stop();
    } else if (member == "Rewind") {
        log.Write(member);
        Rewind();
    } else if (member == "IsPlaying") {
        log.Write(member, Flag(IsPlaying()));
        SetBool(result, IsPlaying());
    }
    return S_OK;
}

// Playback by the clock: a movie plays for its playing time after Play, then
// stays on its last frame until it is rewound.

void cFakeControl::LoadMovie(const std::string& path) {
    // Timers of the previous movie are killed by its own command count before it is replaced.
    // Timer ids are index + 1, so id 0 is never used.
    if (window != nullptr) {
        for (size_t i = 0; i < movie.commands.size(); ++i) {
            KillTimer(window, i + 1);
        }
    }
    movie = ReadFakeMovie(path);
    commandsScheduled = false;
    running = false;
    elapsedMs = 0;
}

void cFakeControl::Play() {
    if (!running) {
        // Resumes from the saved position by setting the start time back. For example, with 2000
        // ms played, a Play at tick 10000 sets startedAt to 8000.
        startedAt = GetTickCount() - elapsedMs;
        running = true;
    }
    // Commands are scheduled once per loaded movie, with delays counted from this Play. Without a
    // window nothing is set and the flag stays false, so a later Play after activation still
    // schedules them.
    if (!commandsScheduled && window != nullptr) {
        for (size_t i = 0; i < movie.commands.size(); ++i) {
            SetTimer(window, i + 1, movie.commands[i].delayMs, nullptr);
        }
        commandsScheduled = true;
    }
}

void cFakeControl::Stop() {
    if (running) {
        // DWORD subtraction stays correct across a tick-count wrap. The saved position is clamped
        // to the playing time.
        DWORD played = GetTickCount() - startedAt;
        elapsedMs = played < movie.playMs ? played : movie.playMs;
        running = false;
    }
}

// Also restarts the clock of a running movie. It neither stops playback nor reschedules commands.
void cFakeControl::Rewind() {
    elapsedMs = 0;
    startedAt = GetTickCount();
}

// For example, with playMs 5000 and startedAt 8000, this is true until tick 13000 and false
// afterwards, although running stays true.
bool cFakeControl::IsPlaying() const { return running && GetTickCount() - startedAt < movie.playMs; }

// Line: "FSCommand<TAB>command<TAB>args".
void cFakeControl::RaiseFSCommand(size_t index) {
    // Both strings are copied into BSTRs before the sink runs. Each byte widens to one wide
    // character.
    const cFakeFSCommand& command = movie.commands[index];
    log.Write("FSCommand", command.command + "\t" + command.args);
    if (sink == nullptr) {
        return;
    }
    // The handler may let go of this control or of its sink while it runs.
    ComPtr<IDispatch> keepSink(sink);
    // The control's own reference is held across the call and dropped last, so a handler that
    // releases the control deletes it only after this method is done with its members.
    AddRef();
    VARIANT args[2];
    // Reverse order again: args[1] is the first declared parameter (command), and args[0] is the
    // second (args).
    args[0].vt = VT_BSTR;
    args[0].bstrVal = SysAllocString(std::wstring(command.args.begin(), command.args.end()).c_str());
    args[1].vt = VT_BSTR;
    args[1].bstrVal = SysAllocString(std::wstring(command.command.begin(), command.command.end()).c_str());
    DISPPARAMS params = {args, nullptr, 2, 0};
    keepSink->Invoke(dispidFSCommand, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                     nullptr);
    VariantClear(&args[0]);
    VariantClear(&args[1]);
    Release();
}

// A static trampoline that finds the control through the window's user data.
LRESULT CALLBACK cFakeControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<cFakeControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (control == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return control->OnMessage(message, wParam, lParam);
}

// Lines: "WM_LBUTTONDOWN<TAB>wParam<TAB>x<TAB>y", "WM_KEYDOWN<TAB>key",
// "Enable<TAB>0|1", "Focus".
LRESULT cFakeControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        // Coordinates are cast to short so that positions left of or above the client area stay
        // negative; for example, a low word of 0xFFFF logs -1.
        log.Write("WM_LBUTTONDOWN", std::to_string(wParam) + "\t" + std::to_string(static_cast<short>(LOWORD(lParam))) +
                                        "\t" + std::to_string(static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_KEYDOWN:
        log.Write("WM_KEYDOWN", std::to_string(wParam));
        return 0;
    case WM_ENABLE:
        log.Write("Enable", Flag(wParam != 0));
        return 0;
    case WM_SETFOCUS:
        log.Write("Focus");
        return 0;
    case WM_TIMER:
        // Ids outside 1..count are ignored. Each timer is killed before its event is raised, so a
        // command fires once even if the handler pumps messages.
        if (wParam >= 1 && wParam <= movie.commands.size()) {
            KillTimer(window, wParam);
            RaiseFSCommand(wParam - 1);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Answers for IUnknown with the point itself and counts the reference on the control.
HRESULT cFakeControl::cEventPoint::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT cFakeControl::cEventPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = DIID_ShockwaveFlashEvents;
    return S_OK;
}

// Returns the control's embedded interface with an added reference.
HRESULT cFakeControl::cEventPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (container == nullptr) {
        return E_POINTER;
    }
    *container = &control;
    control.AddRef();
    return S_OK;
}

// Line: "Advise". The sink must answer for the event interface, as a real
// connection point asks it to.
HRESULT cFakeControl::cEventPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // Logged before the argument checks, so rejected calls also appear in the log.
    control.log.Write("Advise");
    if (sink == nullptr || cookie == nullptr) {
        return E_POINTER;
    }
    // Only one sink is taken at a time. A second Advise is refused until Unadvise.
    if (control.sink != nullptr) {
        return CONNECT_E_ADVISELIMIT;
    }
    IDispatch* events = nullptr;
    // The reference gained here is the one the control keeps in sink, released by Unadvise or the
    // destructor. The cookie is always 1.
    if (FAILED(sink->QueryInterface(DIID_ShockwaveFlashEvents, reinterpret_cast<void**>(&events)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    control.sink = events;
    *cookie = 1;
    return S_OK;
}

// Line: "Unadvise".
HRESULT cFakeControl::cEventPoint::Unadvise(DWORD cookie) {
    control.log.Write("Unadvise");
    // Only cookie 1 with a live sink disconnects.
    if (cookie != 1 || control.sink == nullptr) {
        return CONNECT_E_NOCONNECTION;
    }
    control.sink->Release();
    control.sink = nullptr;
    return S_OK;
}
