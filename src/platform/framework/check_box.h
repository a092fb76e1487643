// Check box and radio button: a box with a tick (a ring with a dot) at the
// left and the text beside it, in the colours the parent hands them
// (WM_CTLCOLORSTATIC). BM_GETCHECK and BM_SETCHECK read and set the check.
// The automatic styles (BS_AUTOCHECKBOX, BS_AUTO3STATE, BS_AUTORADIOBUTTON)
// change their check on a click; the others leave that to their parent.
#pragma once

#include "platform/framework/button.h"

class TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h);

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  UINT GetCheck() const { return mState & (BST_CHECKED | BST_INDETERMINATE); }
  void SetCheck(UINT check);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void Clicked() override;

  // The DFCS_BUTTON... glyph drawn at the left.
  virtual UINT Glyph() const { return DFCS_BUTTONCHECK; }
};

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h);

 protected:
  void Clicked() override;
  UINT Glyph() const override { return DFCS_BUTTONRADIO; }

 private:
  void UncheckOthersOfGroup() const;
};
