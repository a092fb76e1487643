// Loadable modules over the dynamic loader: an HMODULE is a dlopen handle.
#pragma once

#include "prt/wintypes.h"

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

typedef LONG_PTR (*FARPROC)();

// Loads a module through ToNativePath (a bare name is searched the way the
// dynamic loader searches). A name ending in `.dll`, in any case, loads the
// `.so` of the same stem. Symbols are bound now and kept local.
HMODULE LoadLibraryA(LPCSTR name);

// Looks a symbol up by name; ordinals are not supported (ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

BOOL FreeLibrary(HMODULE module);

// Null gives the main program. A name gives that module if it is loaded,
// without adding a reference.
HMODULE GetModuleHandleA(LPCSTR name);

// The path of the module (null: the main program). When it does not fit,
// copies size - 1 characters and the zero, returns `size` and sets
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

inline HMODULE LoadLibrary(LPCSTR name) { return LoadLibraryA(name); }
inline HMODULE GetModuleHandle(LPCSTR name) { return GetModuleHandleA(name); }
inline DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  return GetModuleFileNameA(module, buffer, size);
}

namespace prtwin {

// The loaded module that holds `address` (code or data), without adding a
// reference; null when no module holds it. A library finds its own file with
// GetModuleFileNameA(GetModuleFromAddress(&someFunctionOfIt), ...).
HMODULE GetModuleFromAddress(const void* address);

// The export `name` of `module` as a function of type `Function`, or null.
template <class Function>
Function GetProcAddressAs(HMODULE module, LPCSTR name) {
  // Through the generic function type, which converts to any other without complaint.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace prtwin
