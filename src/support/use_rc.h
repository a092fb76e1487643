// The resource library of the user's language and the module's help file.
// The module finds its resource library once at start-up (a module without
// one cannot run and ends the process), then fetches message texts from it by
// number, opens the help file on request and shows messages.
//
// File names: a base name of at most five characters, the language as two
// digits, then the extension. With the base "prtap" and language 49 the
// library is "prtap49.so" and the help file "prtap49.hlp".
//
// Everything runs on the user-interface thread; the state is module-wide.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "prt/wintypes.h"

namespace prtres {
struct ResourceTable;
}
namespace prtwin {
struct DialogTemplate;
}

namespace prt {

// Supplies a base name in place of this module's file name; null or empty
// text keeps the module's name.
using BaseNameProvider = const char* (*)();
// Told this module's directory (ending in a separator) once the resource
// library is loaded.
using DirectoryNotifier = void (*)(const char* directory);
// Kept for the caller that passed it; never called here.
using ReservedCallback = void (*)();

// Longest text LoadString hands out (it came from a 256-byte buffer).
constexpr size_t kMaxResourceStringLength = 255;
// The help command that closes help rather than opening it.
constexpr UINT kHelpQuit = 2;

class VStaticLink {
 public:
  static constexpr const char* kSettingsFileName = "CORVEL.ini";
  static constexpr const char* kLanguageSection = "Language";
  static constexpr const char* kLanguageKey = "Country";
  static constexpr int kDefaultLanguage = 1;
  static constexpr const char* kMessageCaption = "Information";
  static constexpr WORD kMessageLanguage = 1024;  // neutral language, default sublanguage
  static constexpr const char* kFatalCaption = "Error";
  static constexpr const char* kFatalText =
      "Fatal error while loading.\nCan't find a resource DLL.\nProgram will terminate.\nPlease try one of the "
      "following measurements:\n  reboot your system OR\n  reinstall program OR\n  correct entry language in "
      "corvel.ini OR\n  contact program support";
  static constexpr const char* kNoHelpText =
      "Can't open HelpFile.\nIf you need online help please try the following measurements:\n  reboot your "
      "system OR\n  reinstall program OR\n  contact program support";

  // `modulePath` is this module's file (the module passes its own, found with
  // GetModuleFileNameA). Counts calls; only the first loads anything. When no
  // resource library loads, shows the fatal message and ends the process
  // with _exit(-1).
  static void Initialise(const char* modulePath, BaseNameProvider helpBaseProvider,
                         BaseNameProvider resourceBaseProvider, DirectoryNotifier directoryNotifier,
                         ReservedCallback reserved);
  // Unloads the resource library and forgets every path; the next
  // Initialise starts afresh.
  static void Release();

  // The text of `id`, at most kMaxResourceStringLength characters, as the
  // caller's own copy; empty when the library has no such text or none is
  // loaded.
  static std::string LoadString(UINT id);
  // The dialog template `id` of the resource library, or null when it has
  // none or no library is loaded.
  static const prtwin::DialogTemplate* LoadDialog(UINT id);

  // Opens the help file with the configured document viewer (started without
  // a shell); `window` and `data` are not needed for that. The file is looked
  // for at the first call and remembered once found; without one the user is
  // told so and the result is false. kHelpQuit opens nothing and succeeds.
  static bool ShowHelp(HWND window, UINT command, ULONG_PTR data);

  // A message box captioned "Information" with the exclamation icon added to
  // `style`, task-modal (this module has no main window to own it), with a
  // help button when `helpContext` is not 0. Returns the pressed button.
  static int ShowMessage(const char* text, UINT style, DWORD helpContext);

  // What the first Initialise settled: the library file that loaded and the
  // language number; empty and 0 before.
  static const std::string& ResourceLibraryPath();
  static int Language();

  // The naming rules.
  // The first five characters of `text`, ending early at its first blank.
  static std::string BaseName(std::string_view text);
  // In the order tried: the language's library in `directory`, language 1
  // and then base + "rc" by the dynamic loader's search.
  static std::vector<std::string> ResourceLibraryCandidates(const std::string& directory, const std::string& base,
                                                            int language);
  // In the order tried: the language's file in `directory`, language 1 in
  // the current directory, base + ".hlp" in `directory`.
  static std::vector<std::string> HelpFileCandidates(const std::string& directory, const std::string& base,
                                                     int language);
};

// The text of `id` in `table`, cut to kMaxResourceStringLength characters;
// empty when the table has none.
std::string LookUpString(const prtres::ResourceTable& table, UINT id);
// The dialog template `id` of `table`, or null (also for a table of a layout
// before dialogs).
const prtwin::DialogTemplate* LookUpDialog(const prtres::ResourceTable& table, UINT id);

}  // namespace prt
