/*
 * Finds, loads and serves the module's language-specific resource library and help file from one
 * module-wide LinkState. Initialise works out the module's directory and name from its path and
 * turns provider text, or that name, into base names. It then reads the language number from the
 * settings file beside the module and loads the first candidate library that exports a resource
 * table, ending the process when none does. LoadString and LoadDialog look ids up in that table,
 * ShowHelp searches for the help file lazily, and Release replaces the whole state, dropping the
 * library together with the table pointer into it.
 */
#include "support/use_rc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/framework/module.h"
#include "platform/sys/last_error.h"
#include "platform/sys/process.h"
#include "platform/sys/profile.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"
#include "prtwin/regular_file.h"
#include "resources/resource_table.h"
#include "support/util.h"

namespace prt {
namespace {

struct LinkState {
  // Only the first Initialise loads anything; later calls just count, and Release resets the count
  // to 0.
  int initialiseCount = 0;
  BaseNameProvider helpBaseProvider = nullptr;
  BaseNameProvider resourceBaseProvider = nullptr;
  DirectoryNotifier directoryNotifier = nullptr;
  ReservedCallback reserved = nullptr;
  std::string directory;  // this module's, ending in a separator
  std::string moduleName;  // file name without extension
  std::string settingsPath;
  std::string helpBase;
  std::string resourceBase;
  int language = 0;
  std::unique_ptr<TModule> library;
  // Points into the loaded library, so it is valid only while library is held.
  const prtres::ResourceTable* table = nullptr;
  std::string libraryPath;
  std::string helpFile;  // empty until found
};

LinkState& State() {
  // A function-local static is built on first use, so the state exists even before any Initialise.
  static LinkState state;
  return state;
}

void SplitModulePath(std::string_view path, LinkState& s) {
  // find_last_of returns npos when there is no separator, and npos + 1 wraps to 0. Example:
  // "/opt/app/prtap.so" gives the directory "/opt/app/".
  const size_t nameStart = path.find_last_of("/\\") + 1;  // 0 when there is no directory
  s.directory = path.substr(0, nameStart);
  const std::string_view file = path.substr(nameStart);
  // Here the module name becomes "prtap". A name without a dot is kept whole, because rfind's npos
  // takes the entire string.
  s.moduleName = file.substr(0, file.rfind('.'));
}

std::string BaseFrom(BaseNameProvider provider, const std::string& moduleName) {
  const char* text = provider != nullptr ? provider() : nullptr;
  // Empty provider text counts as none. Either source is cut by BaseName, so "abcdefg" becomes
  // "abcde".
  return VStaticLink::BaseName(text != nullptr && *text != '\0' ? text : moduleName);
}

std::string NumberedName(const std::string& base, int language, const char* extension) {
  char number[16];
  // The number has at least two digits: language 7 gives "07", and 123 stays "123". Sixteen bytes
  // hold any int.
  std::snprintf(number, sizeof number, "%02d", language);
  return base + number + extension;
}

// Some systems keep the last settings file read in a cache; reading an
// unrelated one first makes the language come from the file as it is now.
void DropCachedSettings() { GetPrivateProfileIntA("dummy", "dummy", 0, "dummy.tmp"); }

int ReadLanguage(const std::string& settingsPath) {
  DropCachedSettings();
  // A missing key or file yields kDefaultLanguage.
  return static_cast<int>(GetPrivateProfileIntA(VStaticLink::kLanguageSection, VStaticLink::kLanguageKey,
                                                VStaticLink::kDefaultLanguage, settingsPath.c_str()));
}

// A library counts only if it carries a resource table of a layout we read.
const prtres::ResourceTable* TableOf(const TModule& library) {
  // Through the generic function type, which converts to any other without complaint.
  const auto generic = reinterpret_cast<void (*)()>(library.GetProcAddress(prtres::kTableSymbol));
  const auto tableFunction = reinterpret_cast<prtres::TableFunction>(generic);
  const prtres::ResourceTable* table = tableFunction != nullptr ? tableFunction() : nullptr;
  // A library without the exported symbol, or whose function returns null or a table with a layout
  // below 1, yields null and is not used.
  return table != nullptr && table->layout >= 1 ? table : nullptr;
}

bool LoadFirstResourceLibrary(LinkState& s) {
  // Suppresses the system's file-error box while candidates that may not exist are tried; the
  // previous mode is restored after the loop.
  const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  for (const std::string& candidate : VStaticLink::ResourceLibraryCandidates(s.directory, s.resourceBase, s.language)) {
    DropCachedSettings();
    auto library = std::make_unique<TModule>(candidate.c_str());
    const prtres::ResourceTable* table = library->IsLoaded() ? TableOf(*library) : nullptr;
    // A candidate that fails to load or lacks a table is destroyed when library goes out of scope,
    // and the next candidate is tried.
    if (table == nullptr) continue;
    s.library = std::move(library);
    s.table = table;
    s.libraryPath = candidate;
    break;
  }
  SetErrorMode(previousMode);
  return s.library != nullptr;
}

[[noreturn]] void EndForMissingResources() {
  MessageBoxA(nullptr, VStaticLink::kFatalText, VStaticLink::kFatalCaption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
  // _exit skips stdio flushing and exit handlers, so all output streams are flushed by hand first.
  std::fflush(nullptr);
  _exit(-1);
}

bool IsReadableFile(const std::string& path) {
  // Existence alone is not enough: the file must also open as a regular file, and the descriptor
  // is closed at once.
  if (!IsExistingFile(path.c_str())) return false;
  const int fd = prtwin::OpenRegularFile(prtwin::ToNativePath(path));
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::string FindHelpFile(const LinkState& s) {
  for (const std::string& candidate : VStaticLink::HelpFileCandidates(s.directory, s.helpBase, s.language))
    if (IsReadableFile(candidate)) return candidate;
  return {};
}

}  // namespace

void VStaticLink::Initialise(const char* modulePath, BaseNameProvider helpBaseProvider,
                             BaseNameProvider resourceBaseProvider, DirectoryNotifier directoryNotifier,
                             ReservedCallback reserved) {
  LinkState& s = State();
  // The post-increment means the first call sees 0 and proceeds, while every later call returns
  // after counting.
  if (s.initialiseCount++ > 0) return;
  s.helpBaseProvider = helpBaseProvider;
  s.resourceBaseProvider = resourceBaseProvider;
  s.directoryNotifier = directoryNotifier;
  s.reserved = reserved;
  SplitModulePath(modulePath != nullptr ? modulePath : "", s);
  s.settingsPath = s.directory + kSettingsFileName;
  s.helpBase = BaseFrom(helpBaseProvider, s.moduleName);
  s.resourceBase = BaseFrom(resourceBaseProvider, s.moduleName);
  s.language = ReadLanguage(s.settingsPath);
  // This returns only when a library has loaded, so the notifier below is told the directory only
  // in that case.
  if (!LoadFirstResourceLibrary(s)) EndForMissingResources();
  if (directoryNotifier != nullptr) directoryNotifier(s.directory.c_str());
}

// Assigning a fresh LinkState destroys the held TModule and clears the table pointer, the count
// and every cached path.
void VStaticLink::Release() { State() = LinkState{}; }

std::string VStaticLink::LoadString(UINT id) {
  const prtres::ResourceTable* table = State().table;
  return table != nullptr ? LookUpString(*table, id) : std::string();
}

const prtwin::DialogTemplate* VStaticLink::LoadDialog(UINT id) {
  const prtres::ResourceTable* table = State().table;
  return table != nullptr ? LookUpDialog(*table, id) : nullptr;
}

bool VStaticLink::ShowHelp(HWND, UINT command, ULONG_PTR) {
  // A viewer we started cannot be closed from here, and opening one to quit would be wrong.
  if (command == kHelpQuit) return true;
  LinkState& s = State();
  // The search runs only after Initialise, when the directory and base names are known. A failed
  // search leaves helpFile empty, so the next call searches again.
  if (s.helpFile.empty() && s.initialiseCount > 0) s.helpFile = FindHelpFile(s);
  if (s.helpFile.empty()) {
    ShowMessage(kNoHelpText, MB_OK, 0);
    return false;
  }
  return prtwin::OpenDocument(s.helpFile);
}

int VStaticLink::ShowMessage(const char* text, UINT style, DWORD helpContext) {
  MSGBOXPARAMSA params{};
  params.cbSize = sizeof params;
  params.hwndOwner = nullptr;
  params.lpszText = text != nullptr ? text : "";
  params.lpszCaption = kMessageCaption;
  // MB_HELP is added only for a nonzero help context, which also goes into dwContextHelpId.
  params.dwStyle = style | MB_ICONEXCLAMATION | MB_TASKMODAL | (helpContext != 0 ? MB_HELP : 0);
  params.dwContextHelpId = helpContext;
  params.dwLanguageId = kMessageLanguage;
  return MessageBoxIndirectA(&params);
}

const std::string& VStaticLink::ResourceLibraryPath() { return State().libraryPath; }

int VStaticLink::Language() { return State().language; }

std::string VStaticLink::BaseName(std::string_view text) {
  // Without a blank, find returns npos and the whole text is kept before the five-character cut.
  text = text.substr(0, text.find(' '));
  return std::string(text.substr(0, 5));
}

std::vector<std::string> VStaticLink::ResourceLibraryCandidates(const std::string& directory, const std::string& base,
                                                                int language) {
  return {directory + NumberedName(base, language, ".so"), NumberedName(base, kDefaultLanguage, ".so"),
          base + "rc.so"};
}

std::vector<std::string> VStaticLink::HelpFileCandidates(const std::string& directory, const std::string& base,
                                                         int language) {
  return {directory + NumberedName(base, language, ".hlp"), NumberedName(base, kDefaultLanguage, ".hlp"),
          directory + base + ".hlp"};
}

std::string LookUpString(const prtres::ResourceTable& table, UINT id) {
  const prtres::StringResource* first = table.strings;
  const prtres::StringResource* last = table.strings + table.stringCount;
  const prtres::StringResource* found =
      std::lower_bound(first, last, id, [](const prtres::StringResource& entry, UINT key) { return entry.id < key; });
  if (found == last || found->id != id || found->text == nullptr) return {};
  // A text longer than 255 characters is cut to its first 255.
  return std::string(std::string_view(found->text).substr(0, kMaxResourceStringLength));
}

const prtwin::DialogTemplate* LookUpDialog(const prtres::ResourceTable& table, UINT id) {
  // Dialog entries are scanned one by one, so their order in the table does not matter.
  if (table.layout < prtres::kDialogsLayout || table.dialogs == nullptr) return nullptr;
  for (uint32_t i = 0; i < table.dialogCount; ++i)
    if (table.dialogs[i].id == id) return &table.dialogs[i];
  return nullptr;
}

}  // namespace prt
