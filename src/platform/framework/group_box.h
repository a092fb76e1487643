// Group box: an etched frame with its title at the top left, drawn in the
// colours its parent hands it (WM_CTLCOLORSTATIC). Its inside is left alone,
// so what lies beneath shows through.
#pragma once

#include "platform/framework/control.h"

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h);

 protected:
  const char* GetClassName() const override { return "GroupBox"; }
  void Paint(HDC dc, bool erase, const TRect& rect) override;
};
