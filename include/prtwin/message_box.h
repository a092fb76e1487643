// Message boxes and beeps. Every box is answered by the current UiResponder
// (see ui_responder.h), so a host without a screen and tests alike decide
// which button is pressed.
#pragma once

#include <cstdint>

#include "prt/wintypes.h"
#include "prtwin/module.h"

typedef ULONG_PTR DWORD_PTR;

// Button sets.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_TYPEMASK = 0xF;

// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_USERICON = 0x80;
constexpr UINT MB_ICONMASK = 0xF0;

// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;

// Modality and other options.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_MODEMASK = 0x3000;
constexpr UINT MB_HELP = 0x4000;
constexpr UINT MB_NOFOCUS = 0x8000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x20000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr UINT MB_RIGHT = 0x80000;
constexpr UINT MB_RTLREADING = 0x100000;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

struct tagHELPINFO;
typedef void (*MSGBOXCALLBACK)(tagHELPINFO* helpInfo);

struct MSGBOXPARAMSA {
  UINT cbSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpszText;
  LPCSTR lpszCaption;
  DWORD dwStyle;
  LPCSTR lpszIcon;
  DWORD_PTR dwContextHelpId;
  MSGBOXCALLBACK lpfnMsgBoxCallback;
  DWORD dwLanguageId;
};
typedef MSGBOXPARAMSA MSGBOXPARAMS;

// Returns the id of the button the responder chose, or 0 for a style with an
// unknown button set (ERROR_INVALID_MSGBOX_STYLE). A null caption is "Error",
// as on Windows.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId);
// Text and caption given as resource ids are not loaded (this layer has no
// string tables): they show as empty and "Error".
int MessageBoxIndirectA(const MSGBOXPARAMSA* params);

// Counts the beep (see MessageBeepCount); makes no sound.
BOOL MessageBeep(UINT type);

inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}
inline int MessageBoxEx(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId) {
  return MessageBoxExA(owner, text, caption, type, languageId);
}
inline int MessageBoxIndirect(const MSGBOXPARAMS* params) { return MessageBoxIndirectA(params); }

namespace prtwin {

// The button a box of `style` has focused when it opens: the
// MB_DEFBUTTONn-th button of its set, or the first when there is no such
// button (or it is the Help button, which does not close the box). 0 for an
// unknown button set.
int DefaultMessageBoxAnswer(UINT style);

// How many times MessageBeep was called in this process.
uint64_t MessageBeepCount();

}  // namespace prtwin
