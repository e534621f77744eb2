#include "common/Announcer.h"

#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

// UI Automation's notification event (Windows 10 1709 and later), raised on
// the provider that Windows keeps for the window's own handle: Qt does not
// hand out the providers of its controls. Both functions are looked up at run
// time, so that the program still starts on an older Windows, where there is
// no such event.
namespace {

// NotificationKind_ActionCompleted and NotificationProcessing_MostRecent.
constexpr int ActionCompleted = 2;
constexpr int MostRecent = 3;

using THostProvider = HRESULT(WINAPI*)(HWND window, IUnknown** provider);
using TRaiseNotification = HRESULT(WINAPI*)(IUnknown* provider, int kind, int processing,
                                            BSTR text, BSTR activity);

template <typename TFunction>
TFunction Lookup(HMODULE module, const char* name) {
    // Through void*: the address is of a function of another type than FARPROC.
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

void RaisePlatformAnnouncement(QWidget* window, const QString& text) {
    static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core || !window) return;
    static const auto hostProvider = Lookup<THostProvider>(core, "UiaHostProviderFromHwnd");
    static const auto raise = Lookup<TRaiseNotification>(core, "UiaRaiseNotificationEvent");
    if (!hostProvider || !raise) return;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) || !provider) return;
    BSTR shown = SysAllocString(reinterpret_cast<const wchar_t*>(text.utf16()));
    BSTR activity = SysAllocString(L"Pelnix.Result");
    raise(provider, ActionCompleted, MostRecent, shown, activity);
    SysFreeString(activity);
    SysFreeString(shown);
    provider->Release();
}
