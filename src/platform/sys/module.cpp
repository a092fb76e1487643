/*
 * Implements Win32 module calls over the dynamic linker, with an HMODULE being the dlopen handle
 * itself. A module name has ".dll" replaced by ".so". A name containing a folder is mapped through
 * ToNativePath; a bare name goes to dlopen's own search. File names come from the link map, and
 * the main program's empty name is resolved through /proc/self/exe.
 */
#include "prtwin/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sys/ascii_case.h"
#include "platform/sys/last_error.h"
#include "prtwin/host_path.h"

namespace {

HMODULE ToModule(void* handle) { return static_cast<HMODULE>(handle); }

void* ToHandle(HMODULE module) { return static_cast<void*>(module); }

// The file a Windows module name stands for here.
std::string ModuleFileName(std::string_view name) {
  std::string file(name);
  // The suffix test ignores case: "Foo.DLL" becomes "Foo.so".
  if (prtwin::EndsWithIgnoreCase(file, ".dll")) file.replace(file.size() - 4, 4, ".so");
  if (file.find_first_of("/\\") == std::string::npos) return file;  // left to the loader's search
  return prtwin::ToNativePath(file);
}

HMODULE MainProgram() {
  // Opening the main program again only returns its handle; keep one.
  static void* const handle = dlopen(nullptr, RTLD_NOW);
  return ToModule(handle);
}

std::string MainProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // A length equal to the buffer size may be truncated, so the buffer doubles and the link is
    // read again. readlink adds no terminating zero, hence the explicit length.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ModulePath(HMODULE module) {
  link_map* map = nullptr;
  if (module == nullptr || dlinfo(ToHandle(module), RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
  // The main program's link map has an empty name.
  if (map->l_name == nullptr || *map->l_name == '\0') return MainProgramPath();
  return map->l_name;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
  if (name == nullptr || *name == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail at load time. RTLD_LOCAL keeps the library's symbols
  // out of the global namespace, reachable through GetProcAddress.
  void* handle = dlopen(ModuleFileName(name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return ToModule(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // Names below 0x10000 are ordinals on Windows, not pointers.
  if (module == nullptr || reinterpret_cast<uintptr_t>(name) < 0x10000) {
    SetLastError(module == nullptr ? ERROR_INVALID_HANDLE : ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = dlsym(ToHandle(module), name);
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr || dlclose(ToHandle(module)) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
  if (name == nullptr) return MainProgram();
  // RTLD_NOLOAD gives a handle only for a library that is already loaded and never loads one.
  void* handle = dlopen(ModuleFileName(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(handle);  // RTLD_NOLOAD still counted a reference
  return ToModule(handle);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  const std::string path = ModulePath(module != nullptr ? module : MainProgram());
  if (path.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A 10-character path with size 8 copies 7 characters plus a zero and returns 8.
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

namespace prtwin {

HMODULE GetModuleFromAddress(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  // dladdr1 finds the link map of the loaded object whose range holds `address`.
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (map->l_name == nullptr || *map->l_name == '\0') return MainProgram();
  // Going through GetModuleHandleA returns the handle without adding a reference.
  return GetModuleHandleA(map->l_name);
}

}  // namespace prtwin
