/*
 * Tests the module calls. GetModuleFromAddress finds the loaded object holding an address, and
 * GetModuleFileNameA gives its host path, cutting long names the Windows way. LoadLibraryA accepts
 * a Windows-style DLL name for the shared object, and GetProcAddress looks up mangled symbols. A
 * null handle stands for the main program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/sys/last_error.h"
#include "prtwin/module.h"

namespace {

// GetLastError lives in libprtwin, so its address identifies that library.
const void* AddressInLibrary() { return reinterpret_cast<const void*>(&GetLastError); }

std::string LibraryPath() {
  char path[4096];
  const DWORD length = GetModuleFileNameA(prtwin::GetModuleFromAddress(AddressInLibrary()), path, sizeof path);
  return std::string(path, length);
}

TEST(SysModule, LibraryFindsItsOwnFile) {
  const std::string path = LibraryPath();
  EXPECT_TRUE(path.ends_with("/libprtwin.so")) << path;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(SysModule, LongFileNameIsCutTheWindowsWay) {
  HMODULE library = prtwin::GetModuleFromAddress(AddressInLibrary());
  char buffer[6] = "#####";
  SetLastError(0);
  // A five-byte buffer gets four characters and a terminator; the call returns the full size 5 and
  // sets ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(GetModuleFileNameA(library, buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer), LibraryPath().substr(0, 4));
  EXPECT_EQ(buffer[5], '\0');
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(SysModule, LoadsAWindowsStyleDllNameAsTheSharedObject) {
  // Builds the Windows spelling: slashes become backslashes, .so becomes .DLL and the file name is
  // upper-cased, so /x/libprtwin.so turns into \x\LIBPRTWIN.DLL.
  std::string windowsName = LibraryPath();
  std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
  const size_t name = windowsName.rfind('\\') + 1;
  windowsName.replace(windowsName.size() - 3, 3, ".DLL");
  std::transform(windowsName.begin() + static_cast<std::ptrdiff_t>(name), windowsName.end(),
                 windowsName.begin() + static_cast<std::ptrdiff_t>(name),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  HMODULE module = LoadLibraryA(windowsName.c_str());
  ASSERT_NE(module, nullptr) << windowsName;
  EXPECT_EQ(module, prtwin::GetModuleFromAddress(AddressInLibrary()));
  // The library's functions have C++ linkage, so their symbols are mangled.
  EXPECT_EQ(reinterpret_cast<const void*>(GetProcAddress(module, "_Z12GetLastErrorv")), AddressInLibrary());
  EXPECT_EQ(GetProcAddress(module, "NoSuchSymbol"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  // A small integer passed as the name, which Windows treats as an ordinal, finds nothing.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(12)), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(SysModule, MissingLibraryFails) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("no_such_library.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA("C:\\Missing\\Folder\\Plugin.DLL"), nullptr);
  EXPECT_EQ(GetModuleHandleA("no_such_library.dll"), nullptr);
}

TEST(SysModule, MainProgram) {
  HMODULE program = GetModuleHandleA(nullptr);
  ASSERT_NE(program, nullptr);
  static int dataInProgram = 0;
  EXPECT_EQ(prtwin::GetModuleFromAddress(&dataInProgram), program);
  char path[4096];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // The main program's file name is the resolved /proc/self/exe, whether asked with nullptr or
  // with its handle.
  EXPECT_EQ(std::string(path, length), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(GetModuleFileNameA(program, path, sizeof path), length);
}

}  // namespace
