// Panel help button: a small bitmap button that opens the help document
// attached to its panel, with the configured document viewer, started
// without a shell with the document as its one argument.
#pragma once

#include <memory>
#include <string>

#include "controls/element_window.h"
#include "model/elem.h"
#include "platform/framework/bitmap_button.h"
#include "support/file_name.h"

class VElemPanelHelp;

class VPanelHelpButton : public VElementWindow<CBitmapButton> {
 public:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_BITMAP;

  VPanelHelpButton(VElemPanelHelp& element, std::string documentPath, const TRect& r);
  ~VPanelHelpButton() override;

  const std::string& GetDocumentPath() const { return mDocumentPath; }

 protected:
  void SetupWindow() override;
  // Opens the document: asks for it when it is missing, and for the program
  // when the viewer cannot be started.
  void Clicked() override;

 private:
  bool LocateDocument();
  bool StartViewer();

  std::string mDocumentPath;
  HBITMAP mPicture = nullptr;
};

class VElemPanelHelp : public VElem {
 public:
  VElemPanelHelp(VElemList* list, std::istream& line);
  ~VElemPanelHelp() override;

  void Print(HDC dc, int x, int y) override { PrintCWnd(GetWindow(), dc, x, y); }
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  // The button is usable only when there is a document to open.
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override { SymbolAttached(); }
  void Disable() override { SymbolDetached(); }
  const char* GetTypeTag() const override { return "ElemPanelHelp"; }
  void AfterRead() override;

  HWND GetWindow() const { return mButton ? mButton->GetHandle() : nullptr; }
  const prt::VBasedFileName& GetFileName() const { return mFileName; }

 private:
  prt::VBasedFileName mFileName;
  std::unique_ptr<VPanelHelpButton> mButton;
};
