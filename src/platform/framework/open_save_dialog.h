// The common Open and Save As dialogs as the framework offers them: the
// filter written as pairs of description and patterns separated by "|"
// ("Text (*.txt)|*.txt|All Files (*.*)|*.*|"), and the chosen name handed
// back in the same record.
#pragma once

#include <string>

#include "platform/ui/file_dialog.h"

struct TOpenSaveData {
  DWORD Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  std::string Filter;
  std::string InitialDir;
  // Added to a typed name without one; a pattern such as "*.*" adds none.
  std::string DefExt;
  std::string Title;  // empty: the dialog's own
  std::string FileName;  // in: the name offered; out: the name chosen
};

class TOpenSaveDialog {
 public:
  enum class Kind { Open, Save };

  TOpenSaveDialog(HWND owner, TOpenSaveData& data, Kind kind) : mOwner(owner), mData(data), mKind(kind) {}

  // IDOK with the chosen name in the record, or IDCANCEL with the record
  // unchanged.
  int Execute();

 private:
  HWND mOwner;
  TOpenSaveData& mData;
  Kind mKind;
};
