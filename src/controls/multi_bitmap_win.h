// The window behind every bitmap-based panel element (lamps, bitmap
// switches and push buttons, multi-state and static pictures). It shows one
// cel of a horizontal picture strip chosen from its element's integer value,
// and turns clicks into new integer values that it hands to its element.
//
// Cel layout: cel 0 is the disabled look (for a static picture the only
// one); cel k, for k = 1..N, shows state k-1, so the strip holds N+1 cels.
#pragma once

#include <memory>
#include <string>

#include "controls/cel_strip.h"
#include "controls/element_window.h"
#include "platform/framework/cel_array.h"
#include "support/file_name.h"

class VMultiBitmapWin : public VElementWindow<TWindow> {
 public:
  // How the window takes mouse input; the values are stored in panel files.
  enum UserInterfaceType {
    kMultiBMLeftRightToggle = 0,  // left release steps down, right release steps up
    kMultiBMDisplayOnly = 1,      // no input
    k2StateBMPushButton = 2,      // on while the left button is down
    kStaticBitmap = 3,            // no input
    kSwitch = 4,                  // each left press steps up, wrapping to 0
    kMultiBMLeftOnly = 5,         // each left press steps up sending the on value, wrapping to 0
  };

  static constexpr const char* kClassName = "MultiBitmapWin";

  // Creates the window at (x, y) in the element's panel window, showing the
  // default picture of the type cut into numStates + 1 cels. An unknown type
  // is reported and leaves the window without a picture and deaf to input.
  VMultiBitmapWin(VElem& elem, int x, int y, int width, int height, int numStates, int onValue,
                  int userInterfaceType);

  // Takes the picture of `fileName` from the bitmap handler (the default
  // bitmap of `defaultIndex` when it cannot be read), cut into numStates + 1
  // cels; back to state 0. The caller repaints.
  void SetBitmap(const char* fileName, int numStates, int defaultIndex);
  // The same for the picture a panel file names. What keeps the picture
  // from showing as meant (a file that is missing or cannot be read, colours
  // the display cannot show) is reported as a warning of the element.
  void SetBitmap(const prt::VBasedFileName& file, int numStates, int defaultIndex);

  // Enabling picks the cel for the element's value (and repaints when that
  // changes the cel); the state stays as it is.
  bool EnableWindow(bool enable);

  // Shows cel `cel` (state cel - 1) and repaints it and the elements above
  // that it overlaps; nothing when it is already shown.
  void ShowCel(int cel);
  void ShowDisabledCel();

  // Invalidates the whole window; the erase flag counts for transparent
  // elements only.
  void Redraw(bool erase);
  // Invalidates `area` (window coordinates). A transparent element erases as
  // asked unless the area lies wholly on a solid element beneath it.
  void InvalidateArea(const TRect& area, bool erase);

  // Draws the part of the current cel that starts at `celOffset` and is
  // `size` large (clipped to the cel) at `origin` of `dc`. A transparent
  // element's pixels of the panel's first colour let the target show.
  void DrawCel(HDC dc, const TPoint& origin, const TSize& size, const TPoint& celOffset = TPoint()) const;
  TSize GetCelSize() const;

  TCelArray* GetCelArray() const { return mCelArray.Get(); }
  int GetDefaultBitmapIndex() const { return mDefaultBitmapIndex; }
  int GetNumStates() const { return mNumStates; }
  int GetState() const { return mState; }
  int GetCel() const { return mCel; }

 protected:
  const char* GetClassName() const override { return kClassName; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  void SetupWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvRButtonUp(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;

 private:
  bool IsKnownType() const;
  void LoadCels(const char* fileName, int defaultIndex);
  void ReportPictureProblem(const char* fileName) const;
  void ReportStandIn(const std::string& problem) const;
  void ApplyTransparency();
  int CelForValue() const;
  bool StepOnLeftPress();
  void StepDownOnLeftRelease();
  void Send(int value);
  void RepaintAfterCelChange();
  bool LiesOnSolidElementBeneath(const TRect& area) const;
  bool IsBeneath(const VElemList& list, const VElem* other) const;
  void PaintBuffered(HDC dc, bool composeBeneath);
  void PrintElementsBeneath(HDC memory) const;
  void DrawKeyed(HDC dc, const TPoint& origin, const TRect& source) const;

  VCelStrip mCelArray;
  int mUserInterfaceType;
  int mOnValue;
  int mNumStates;
  int mDefaultBitmapIndex;
  int mState = 0;
  int mCel = 0;

  // Set while a printed window has the elements beneath it draw: what they
  // print of themselves lies beneath it already.
  static bool sComposingBeneath;
};
