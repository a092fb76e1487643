// Panel recorder: a small element with two buttons. Save writes the current
// values of the panel's symbols to a recorder file (recorder_file.h); Load
// reads such a file back and applies each value as if the user had entered
// it, so the host receives it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/element_window.h"
#include "model/elem.h"
#include "support/file_name.h"

class VElemPanelRecorder;

// A button drawn from a two-cel picture of the module (cel 0 up, cel 1
// pressed) that acts when the mouse button is let go.
class VPnlRecBtn : public TWindow {
 public:
  static constexpr int kWidth = 45;
  static constexpr int kHeight = 21;

  VPnlRecBtn(TWindow* parent, VElemPanelRecorder& recorder, int pictureId, int y);
  ~VPnlRecBtn() override;

  bool IsPressed() const { return mPressed; }

 protected:
  const char* GetClassName() const override { return "VPnlRecBtn"; }
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;

  // What the button does for the recorder.
  virtual void Act() = 0;

  VElemPanelRecorder& mRecorder;

 private:
  void ShowPressed(bool pressed);

  int mPictureId;
  HBITMAP mPicture = nullptr;
  bool mPressed = false;
};

class VPnlSaveBtn : public VPnlRecBtn {
 public:
  static constexpr int kPicture = 11;
  VPnlSaveBtn(TWindow* parent, VElemPanelRecorder& recorder) : VPnlRecBtn(parent, recorder, kPicture, 0) {}

 protected:
  void Act() override;
};

class VPnlLoadBtn : public VPnlRecBtn {
 public:
  static constexpr int kPicture = 12;
  VPnlLoadBtn(TWindow* parent, VElemPanelRecorder& recorder) : VPnlRecBtn(parent, recorder, kPicture, kHeight) {}

 protected:
  void Act() override;
};

// The recorder's window in the panel: Save above Load.
class VPnlRecWin : public VElementWindow<TWindow> {
 public:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

  explicit VPnlRecWin(VElemPanelRecorder& recorder);

  VPnlSaveBtn mSaveButton;
  VPnlLoadBtn mLoadButton;

 protected:
  const char* GetClassName() const override { return "VPnlRecWin"; }
};

class VElemPanelRecorder : public VElem {
 public:
  enum Option {
    kNumberSaveFile,     // after each save the number at the end of the save file's name counts up
    kAskForSaveFile,     // the file accept dialog before saving
    kLoadWhatWasSaved,   // after saving, the saved file is the one to load
    kAskForLoadFile,     // a file dialog before loading
    kSaveOnResetDisplay,
    kLoadOnResetRange,
    kInputSymbolsOnly,   // record only symbols of elements that take user input
    kOptionCount
  };
  static constexpr const char* kCaption = "PanelRecorder";

  VElemPanelRecorder(VElemList* list, std::istream& line);
  ~VElemPanelRecorder() override;

  void Print(HDC dc, int x, int y) override { PrintTWindow(GetWindow(), dc, x, y); }
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  // Connecting collects the names to record from the panel's elements.
  void SymbolAttached() override;
  void ResetRange() override;
  void ResetDisplay() override;
  const char* GetTypeTag() const override { return "ElemPanelRecorder"; }
  void AfterRead() override;

  // Writes the recorded symbols' values to the current save file; false
  // (and the user told so) when it cannot be written, and no file is left
  // half written.
  bool Save();
  // Applies the values of the current load file as the user's input.
  void Load();

  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }
  VPnlRecWin* GetRecorderWindow() const { return mWindow.get(); }
  const std::vector<std::string>& GetRecordedNames() const { return mRecordedNames; }
  const std::string& GetCurrentSaveFile() const { return mCurrentSaveFile; }
  const std::string& GetCurrentLoadFile() const { return mCurrentLoadFile; }
  bool GetOption(Option option) const { return mOptions[option]; }

 private:
  bool ChooseSaveFile();
  bool ChooseLoadFile();
  // The type the host gives the symbol, nothing when it does not know it.
  std::optional<int32_t> SymbolType(const std::string& name) const;
  std::string RecordedValues() const;
  // Applies one line; false when it does not read as an assignment of a
  // known symbol's type (a symbol the host does not know is no mistake).
  bool ApplyLine(const std::string& line);
  void ReportSkippedLines(const std::vector<int>& lines) const;
  void Tell(const std::string& text) const;

  std::vector<std::string> mRecordedNames;
  std::unique_ptr<VPnlRecWin> mWindow;
  prt::VBasedFileName mSaveFile;
  prt::VBasedFileName mLoadFile;
  std::string mCurrentSaveFile;
  std::string mCurrentLoadFile;
  std::array<bool, kOptionCount> mOptions{};
};
