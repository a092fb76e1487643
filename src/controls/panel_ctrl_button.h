// Panel control button: a push button that opens other panels. It holds a
// list of panel files; pressing it sends a panel command (open panels, or
// open them as a panel set) through its panel to the panel list, which asks
// the host to open each file. A deep open of its panel makes it add its own
// list as well.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/element_font.h"
#include "controls/element_window.h"
#include "model/elem.h"
#include "model/panel_command.h"
#include "platform/framework/button.h"

// An element whose state is its kind's data record.
template <class Data>
class VCtrlElem : public VElem {
 public:
  using VElem::VElem;

  const char* GetTypeTag() const override { return "PanelCtrlElem"; }
  const Data& GetData() const { return mData; }

 protected:
  Data mData;
};

struct VCtrlDataBN {
  static constexpr size_t kMaxText = 255;

  std::vector<VPanelItem> mItems;
  std::string mText = "Panel Control";
  VElementFont mFont;
  bool mSetFlag = true;  // true: open the panels as a panel set
};

class VElemPanelCtrlBN;

class VPanelCtrlButton : public VElementWindow<TButton> {
 public:
  VPanelCtrlButton(VElemPanelCtrlBN& element, const char* text, const TRect& r);

 protected:
  // The command goes out on the press itself, and again on a double click.
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;

 private:
  VElemPanelCtrlBN& mButtonElem;
};

class VElemPanelCtrlBN : public VCtrlElem<VCtrlDataBN> {
 public:
  // Reads the button's line and then its panel items from `file`, up to the
  // line that starts with "~".
  VElemPanelCtrlBN(VElemList* list, std::istream& line, std::istream& file);
  ~VElemPanelCtrlBN() override;

  void Print(HDC dc, int x, int y) override { PrintTWindow(GetWindow(), dc, x, y); }
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  TSize GetCharSize() const override { return CharExtent(mData.mFont.Get()); }
  bool IsSymbolKnown() const override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  const char* GetTypeTag() const override { return "ElemPanelCtrlBN"; }
  void AfterRead() override;
  void OnControlData(const VPanelCommand& command) override;
  void DispatchControlData(const VPanelCommand& command) override;
  int GetLinesRead() const override { return mLinesRead; }

  // The command of a press: open the listed panels, as a set when the set
  // flag says so.
  void IssueCommand();

  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }

 private:
  void ReadItems(std::istream& file);
  void ReportMissingPanel(const VPanelItem& item) const;

  std::unique_ptr<VPanelCtrlButton> mWindow;
  int mLinesRead = 1;
};
