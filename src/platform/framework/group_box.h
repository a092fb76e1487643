// Group box: an etched frame with its title at the top left, drawn in the
// colours its parent hands it (WM_CTLCOLORSTATIC). Its inside is left alone,
// so what lies beneath shows through.
#pragma once

#include "platform/framework/control.h"

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_BITMAP = 0x0080;

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h);

 protected:
  const char* GetClassName() const override { return "GroupBox"; }
  void Paint(HDC dc, bool erase, const TRect& rect) override;
};
