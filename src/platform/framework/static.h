// Static text control: its text in the colours its parent hands it
// (WM_CTLCOLORSTATIC), aligned by its SS_* style.
#pragma once

#include <string>

#include "platform/framework/control.h"

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_NOPREFIX = 0x0080;

class TStatic : public TControl {
 public:
  // Texts are cut to textLimit - 1 characters (0: no limit).
  TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit = 0);

 protected:
  const char* GetClassName() const override { return "Static"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;

 private:
  std::string Limited(const char* text) const;
  unsigned mTextLimit;
};

// The other framework's name for the same control.
using CStatic = TStatic;
