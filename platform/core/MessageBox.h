// Message boxes with the Windows flag and button numbers.
//
// A box goes to the installed service: the GUI installs a QMessageBox one, tests install a scripted
// responder (platform/TestMessageBoxes.h). With no service, on a thread the service does not serve,
// or in a process without a GUI, the box writes its caption and text to stderr and returns its
// default button within its button set. Callable from any thread.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

namespace plat {

// Button sets (low nibble).
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;
// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;
// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// Button identifiers a box returns.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRequest {
    HWND owner = NullHWND;
    String text;
    String caption;
    UINT flags = 0;
};

// Something that shows boxes. `ServesAnyThread` says whether it may be called off the GUI thread.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
    virtual bool ServesAnyThread() const { return false; }
};

// Installs the service (not owned; nullptr removes it). Returns the previous one.
MessageBoxService* InstallMessageBoxService(MessageBoxService* service);

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// The buttons of a flag set, in order, and the one a default-button flag names (clamped to the set).
int MessageBoxButtonCount(UINT flags);
int MessageBoxButtonId(UINT flags, int index);
int MessageBoxDefaultButton(UINT flags);

} // namespace plat
