/*
 * Reads the ActiveX sections of a panel file into cached control states and builds ActiveX
 * elements from their lines. LoadPanelFile must run before that file's element lines. It sets the
 * panel file and directory that ReadState and RegisterControl use, and it fills mControls, which
 * the numbered line form looks up. Each element line is resolved by ControlOfLine, its control is
 * registered with VOCXManager, and the element is built with the state that was found. The two
 * element kinds and the panel-file hook are registered during static initialization.
 */
#include "activex/ocx_storage_manager.h"

#include <sys/stat.h>

#include <cstdlib>

#include "activex/description_file.h"
#include "activex/elem_ocx.h"
#include "activex/ocx_manager.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/property_store.h"
#include "model/read_version.h"
#include "prtwin/host_path.h"
#include "prtwin/module.h"
#include "support/panel_diagnostics.h"

namespace {

constexpr const char* kBlanks = " \t\r";
constexpr const char* kFallbackFolder = "ActiveX";
// 100-nanosecond intervals between 1 January 1601 and 1 January 1970.
constexpr uint64_t kFileTimeOfUnixEpoch = 116444736000000000ULL;

// A function-local static, so the holder exists before any use during static initialization;
// Instance fills it lazily and DestroyInstance empties it.
std::unique_ptr<VOCXStorageManager>& TheStorageManager() {
  static std::unique_ptr<VOCXStorageManager> manager;
  return manager;
}

// The folder of `path`: up to its last separator, either kind.
std::string FolderOf(const std::string& path) {
  // For "a/b\\c.pnl" this gives "a/b"; a bare file name gives an empty string.
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// The folder "ActiveX" beside the host's program.
std::string FallbackFolder() {
  char program[4096] = {};  // a path as long as the host system allows
  // When the program path cannot be read, there is no fallback folder at all. When it can, it is
  // the program's folder plus "/ActiveX".
  if (GetModuleFileNameA(nullptr, program, sizeof program) == 0) return {};
  return FolderOf(program) + "/" + kFallbackFolder;
}

// The file's last write time as a Windows file time; nothing when it
// cannot be read.
std::optional<uint64_t> LastWriteTime(const std::string& path) {
  struct stat status {};
  // A missing file and a non-regular file such as a directory both count as unreadable.
  if (stat(prtwin::ToNativePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Seconds become 100-nanosecond units and nanoseconds are divided by 100; 1 s and 500 ns give
  // 10000005 before the epoch offset is added.
  const int64_t hundredsOfNanoseconds =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 10000000 + status.st_mtim.tv_nsec / 100;
  return kFileTimeOfUnixEpoch + static_cast<uint64_t>(hundredsOfNanoseconds);
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const size_t end = text.find_last_not_of(kBlanks);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The element's name, read ahead from its line (the element reads it again),
// for the problems found before the element exists.
std::string ElementNameAhead(std::istream& line) {
  // Lines of files older than read version 20 give no name.
  if (gReadinVersion < 20 || !line) return {};
  const std::streampos start = line.tellg();
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
  line >> x >> y >> width >> height >> name;
  // A failed extraction sets failbit, which would make seekg fail; clearing first lets the stream
  // return to where the element starts reading.
  line.clear();
  line.seekg(start);
  return name;
}

// For "ElemOCX 0 0 10 10 n 7 " this gives "7". A text without blanks is returned whole.
std::string LastWord(const std::string& text) {
  const std::string trimmed = WithoutTrailingBlanks(text);
  const size_t start = trimmed.find_last_of(kBlanks);
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void PutBytes(const std::string& bytes, VMemFile& file) {
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Rewinding lets the first reader start at byte 0; with no bytes, the file stays empty.
  file.SeekToBegin();
}

VElem* BuildElemOCX(VElemList& list, std::istream& line, std::istream&, int&, const std::string& lineText,
                    const char*) {
  return VOCXStorageManager::Instance().CreateElemOCX(list, line, lineText, list.GetPanelWindow());
}

VElem* BuildSymbElemOCX(VElemList& list, std::istream& line, std::istream&, int&, const std::string& lineText,
                        const char*) {
  return VOCXStorageManager::Instance().CreateSymbElemOCX(list, line, lineText, list.GetPanelWindow());
}

void LoadPanelFile(const std::string& panelFile) { VOCXStorageManager::Instance().LoadPanelFile(panelFile); }

// The builders are registered when the module is initialized. Because && short-circuits, a failed
// registration skips the ones after it.
const bool kRegistered = RegisterElementKind("ElemOCX", &BuildElemOCX) &&
                         RegisterElementKind("SymbElemOCX", &BuildSymbElemOCX) &&
                         RegisterPropertyStore(&LoadPanelFile);

}  // namespace

// Decoding into a local string keeps `bytes` unchanged on failure. For "0A1f" it appends 0x0A and
// 0x1F; empty text succeeds and appends nothing.
bool DecodeHexText(const std::string& text, std::string& bytes) {
  if (text.size() % 2 != 0) return false;
  std::string decoded;
  decoded.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    decoded.push_back(static_cast<char>(high * 16 + low));
  }
  bytes += decoded;
  return true;
}

VOCXStorageManager& VOCXStorageManager::Instance() {
  std::unique_ptr<VOCXStorageManager>& manager = TheStorageManager();
  if (!manager) manager.reset(new VOCXStorageManager);
  return *manager;
}

void VOCXStorageManager::DestroyInstance() { TheStorageManager().reset(); }

std::string VOCXStorageManager::CacheKey(const std::string& panelFile, int number) {
  // Panel "p.pnl" and control 3 give "p.pnl:3", so states of different files never share an entry.
  return panelFile + ":" + std::to_string(number);
}

void VOCXStorageManager::LoadPanelFile(const std::string& path) {
  mPanelFile = path;
  mPanelDirectory = FolderOf(path);
  // Records belong to one panel file, while the cache keeps entries of every file read so far.
  mControls.clear();
  const std::optional<uint64_t> fileTime = LastWriteTime(path);
  const VDescriptionFile file(path);
  // Sections are read as OCX1, OCX2 and so on, and the first one without a Name ends the list even
  // if later ones exist.
  for (int number = 1;; ++number) {
    const std::string section = "OCX" + std::to_string(number);
    ControlRecord record{file.Text(section, "Name"), file.Text(section, "Path"), nullptr};
    if (record.mName.empty()) break;
    const std::string key = CacheKey(path, number);
    auto cached = mCache.find(key);
    // A file whose time cannot be read is read again every time.
    if (cached == mCache.end() || !fileTime || cached->second.mFileTime != fileTime) {
      CacheEntry fresh;
      ReadState(number, fresh);
      fresh.mFileTime = fileTime;
      mCache.erase(key);
      // An empty, readable state gets no entry, so its record has no state. An unreadable one is
      // kept so that its flag reaches the line.
      if (fresh.mState.GetLength() > 0 || !fresh.mReadable) cached = mCache.emplace(key, std::move(fresh)).first;
      else cached = mCache.end();
    }
    if (cached != mCache.end()) {
      // A cached state may have been read by an earlier load, so it is rewound before it is handed
      // out again.
      cached->second.mState.SeekToBegin();
      record.mState = &cached->second;
    }
    mControls[number] = std::move(record);
  }
}

void VOCXStorageManager::ReadState(int number, CacheEntry& entry) const {
  const VDescriptionFile file(mPanelFile);
  const std::string section = "OCX" + std::to_string(number) + "_Properties";
  // All lines first, so the state is written to its file in one piece.
  std::string bytes;
  // Line keys are "1", "2" and so on, up to the first empty one. One undecodable line marks the
  // whole state unreadable and writes nothing.
  for (int line = 1;; ++line) {
    const std::string text = file.Text(section, std::to_string(line));
    if (text.empty()) break;
    if (!DecodeHexText(text, bytes)) {
      entry.mReadable = false;
      return;
    }
  }
  PutBytes(bytes, entry.mState);
}

const VMemFile* VOCXStorageManager::CachedState(const std::string& panelFile, int number) const {
  const auto cached = mCache.find(CacheKey(panelFile, number));
  // For an entry kept as unreadable, this returns its empty memory file rather than null.
  return cached == mCache.end() ? nullptr : &cached->second.mState;
}

bool VOCXStorageManager::ControlOfLine(const std::string& lineText, LineControl& control) const {
  const std::string text = WithoutTrailingBlanks(lineText);
  const size_t at = text.find('@');
  if (at != std::string::npos) {
    // A too-short line with an '@' names no control; it is not retried as the numbered form.
    if (text.size() < kMinInlineLine) return false;
    control.mName = LastWord(text.substr(0, at));
    std::string bytes;
    // A failed decode appends nothing, so an unreadable inline state leaves mState null; the line
    // still names its control.
    control.mReadable = DecodeHexText(text.substr(at + 1), bytes);
    if (!bytes.empty()) {
      control.mInlineState = std::make_unique<VMemFile>(kInlineStateGrowth);
      PutBytes(bytes, *control.mInlineState);
      control.mState = control.mInlineState.get();
    }
    return true;
  }
  char* end = nullptr;
  const std::string word = LastWord(text);
  // The last word must be an entire decimal number: "7" finds record 7, while "7x" or an unknown
  // number names no control.
  const long number = std::strtol(word.c_str(), &end, 10);
  const auto record = word.empty() || *end != '\0' ? mControls.end() : mControls.find(static_cast<int>(number));
  if (record == mControls.end()) return false;
  control.mName = record->second.mName;
  control.mPath = record->second.mPath;
  // Without a cached state, mState stays null and the state counts as readable.
  if (const CacheEntry* state = record->second.mState) {
    control.mState = &state->mState;
    control.mReadable = state->mReadable;
  }
  return true;
}

void VOCXStorageManager::RegisterControl(const LineControl& control, HWND mainWindow,
                                         const std::string& elementName) const {
  VOCXManager& manager = VOCXManager::Instance();
  // Search directories are set before every registration, because they depend on the panel being
  // loaded.
  manager.SetSearchDirectories(mPanelDirectory, FallbackFolder());
  // Without a description folder, both search directories are tried; with one, only that folder is
  // used, and a control that is already registered is not read again.
  const VOCXRegistration result = control.mPath.empty() ? manager.RegisterControl(control.mName)
                                                        : manager.RegisterControl(control.mName, control.mPath, false);
  if (result == kOCXRegistrationFailed) manager.ReportProblems(control.mName, mainWindow, elementName);
}

template <class Element>
VElem* VOCXStorageManager::CreateElement(VElemList& list, std::istream& line, const std::string& lineText,
                                         HWND mainWindow) {
  LineControl control;
  if (!line || !ControlOfLine(lineText, control)) return nullptr;
  // This is read before anything that can warn, so warnings and the error box can name the
  // element; the stream position stays where the element expects it.
  const std::string elementName = ElementNameAhead(line);
  // An unreadable state is reported but does not stop the element; the flag travels with the
  // state, and registration still runs first.
  if (!control.mReadable)
    prt::ReportPanelWarning(elementName, "the stored state of control \"" + control.mName +
                                             "\" is not hexadecimal text; the control is not shown");
  RegisterControl(control, mainWindow, elementName);
  return new Element(&list, line, control.mName, VOCXStoredState{control.mState, control.mReadable});
}

VElem* VOCXStorageManager::CreateElemOCX(VElemList& list, std::istream& line, const std::string& lineText,
                                         HWND mainWindow) {
  return CreateElement<VElemOCX>(list, line, lineText, mainWindow);
}

VElem* VOCXStorageManager::CreateSymbElemOCX(VElemList& list, std::istream& line, const std::string& lineText,
                                             HWND mainWindow) {
  return CreateElement<VSymbElemOCX>(list, line, lineText, mainWindow);
}
