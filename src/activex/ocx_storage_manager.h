// VOCXStorageManager: the stored state of the ActiveX controls of a panel
// file. When a panel file is read it loads the sections the file keeps
// after its element lines (OCX<N>: the control's name and description
// folder; OCX<N>_Properties: its state as lines of hexadecimal text),
// caching each state per file and number for as long as the file keeps its
// time; then it builds the ActiveX elements from their lines, whose end is
// either the control's name with its state inline ("Name@0A0B...") or the
// number N. One per process.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/mem_file.h"
#include "prtwin/winuser.h"

class VElem;
class VElemList;

class VOCXStorageManager {
 public:
  // A line in the inline form is at least this long.
  static constexpr size_t kMinInlineLine = 10;
  // Growth steps of the memory files that hold states.
  static constexpr UINT kSectionStateGrowth = 2048;
  static constexpr UINT kInlineStateGrowth = 1024;

  static VOCXStorageManager& Instance();
  static void DestroyInstance();

  virtual ~VOCXStorageManager() = default;

  // The panel reader calls this with each panel file before its elements.
  void LoadPanelFile(const std::string& path);

  // The element of an "ElemOCX" or "SymbElemOCX" line (`line` is past its
  // tag); null when the line names no control.
  VElem* CreateElemOCX(VElemList& list, std::istream& line, const std::string& lineText, HWND mainWindow);
  VElem* CreateSymbElemOCX(VElemList& list, std::istream& line, const std::string& lineText, HWND mainWindow);

  // The state cached for control `number` of `panelFile`; null when none is.
  const VMemFile* CachedState(const std::string& panelFile, int number) const;

 private:
  struct CacheEntry {
    VMemFile mState{kSectionStateGrowth};
    bool mReadable = true;
    std::optional<uint64_t> mFileTime;
  };
  // A control of the panel file being loaded.
  struct ControlRecord {
    std::string mName;
    std::string mPath;
    const CacheEntry* mState = nullptr;
  };
  // What a line says about its control.
  struct LineControl {
    std::string mName;
    std::string mPath;
    std::unique_ptr<VMemFile> mInlineState;
    const VMemFile* mState = nullptr;
    bool mReadable = true;
  };

  VOCXStorageManager() = default;

  static std::string CacheKey(const std::string& panelFile, int number);
  void ReadState(int number, CacheEntry& entry) const;
  // False when the line names no control.
  bool ControlOfLine(const std::string& lineText, LineControl& control) const;
  // Shows the manager's box when the control cannot be registered; its
  // diagnostic names the element `elementName`.
  void RegisterControl(const LineControl& control, HWND mainWindow, const std::string& elementName) const;
  template <class Element>
  VElem* CreateElement(VElemList& list, std::istream& line, const std::string& lineText, HWND mainWindow);

  std::string mPanelFile;
  std::string mPanelDirectory;
  std::map<int, ControlRecord> mControls;
  std::map<std::string, CacheEntry> mCache;
};

// Appends the bytes of hexadecimal text (two digits a byte, high digit
// first, either case) to `bytes`; false, with nothing appended, for an odd
// count or any other character.
bool DecodeHexText(const std::string& text, std::string& bytes);
