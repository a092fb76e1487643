// The window that shows one panel file. It owns the element list the file is
// read into, and relays user input and commands to its panel list.
#pragma once

#include <memory>
#include <string>

#include "model/elem_list.h"
#include "platform/framework/window.h"

class VPanelList;

class VPanel : public TWindow, public VElemListOwner {
 public:
  static constexpr size_t kMaxFileName = 259;
  static constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;

  VPanel(const char* fileName, TWindow* parent, int x, int y);
  ~VPanel() override;

  const std::string& GetFileName() const { return mFileName; }
  VPanelList* GetOwnerList() const { return mOwnerList; }
  void SetOwnerList(VPanelList* list) { mOwnerList = list; }

  // VElemListOwner
  HWND GetPanelWindow() const override { return HWindow; }
  VSymbIOClient* FindSymbolClient(const std::string& reference) const override;
  VSymbIOClient* FindAttachedSymbolClient(const std::string& reference) const override;
  void ValueEntered(const std::string& reference, const VSymbValue& value) override;
  void DispatchCommand(const VPanelCommand& command) override;
  bool IsPanelControlRegistered() const override;

  // The panel list's ring of panels.
  VPanel* mPrev = nullptr;
  VPanel* mNext = nullptr;

  std::unique_ptr<VElemList> mElist;

 protected:
  const char* GetClassName() const override { return "VPanel"; }
  void SetupWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool EvEraseBkgnd(HDC dc) override;

 private:
  LRESULT ControlColor(HDC dc, HWND control, bool isStatic);
  void SizeToPanel();
  HBRUSH ControlBrush(COLORREF color);

  std::string mFileName;
  VPanelList* mOwnerList = nullptr;
  COLORREF mBackground = VElemList::kDefaultColor2;
  HBRUSH mControlBrush = nullptr;
  COLORREF mControlBrushColor = 0;
};
