// The element base classes. Every panel element is a VElem; elements bound to
// a host symbol are VSymbElems, which add the symbol reference, the value
// paths and the range monitor. The virtual interface keeps its fixed order.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "platform/framework/geometry.h"
#include "prt/symbol_value.h"
#include "prtwin/winuser.h"

// Private messages a panel sends an element's window to learn the colours
// to draw it in; the window answers from its element.
constexpr UINT kMsgGetBackColor = 12026;
constexpr UINT kMsgGetForeColor = 12027;

class VElemList;
class VSymbIOClient;

// Whether two rectangles share a point; elements own their right and bottom
// edges too.
inline bool RectsTouch(const TRect& a, const TRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
namespace prt {
class VHintWindow;
}
class TCelArray;
struct VPanelCommand;

class VElem {
 public:
  // Reading constructor: joins the list, then reads the element block.
  VElem(VElemList* list, std::istream& line);
  // An element made in code.
  VElem(VElemList* list, int x, int y, int width, int height);

  // The virtual interface in its fixed order. Operations nothing calls yet
  // keep their places, so the order stays the system's.
  virtual ~VElem();
  virtual void Repaint() {}
  virtual void Print(HDC dc, int x, int y) = 0;
  virtual void PrintCWnd(HWND window, HDC dc, int x, int y);  // for windows of the other framework
  virtual void PrintTWindow(HWND window, HDC dc, int x, int y);
  virtual void OnAboveRange() {}
  virtual void OnBelowRange() {}
  virtual void OnInRange() {}
  virtual void BringToFront();
  virtual void SendToBack();
  virtual bool IsSymbolElement() const { return false; }
  virtual void UpdateAppearance() {}
  virtual TRect GetExtraRect() const { return TRect(); }  // no kind overrides it; keeps its place
  virtual void Invalidate(bool /*erase*/) {}
  virtual void InvalidateArea(const TRect& /*area*/, bool /*erase*/) {}
  virtual TSize GetCharSize() const { return TSize(); }
  virtual bool IsSymbolKnown() const { return false; }
  virtual void SymbolAttached() {}
  virtual void SymbolDetached() {}
  virtual void Enable() {}
  virtual void Disable() {}
  virtual void ResetRange() {}
  virtual void ResetDisplay() {}
  virtual bool IsInputElement() const { return false; }
  virtual const char* GetTypeTag() const { return "Elem"; }
  virtual TCelArray* GetCelArray() const { return nullptr; }
  virtual void AfterRead() {}
  virtual const char* GetWindowClassName() const { return "WindowClass"; }
  virtual void ReloadBitmap() {}
  virtual void Reserved() {}  // does nothing; keeps its place
  virtual bool GetStyleFlag() const { return true; }
  virtual bool IsTransparent() const { return false; }
  virtual void UpdateNow() {}
  virtual COLORREF GetBackColor() const { return RGB(0, 0, 0); }
  virtual COLORREF GetForeColor() const { return RGB(0, 0, 0); }
  virtual bool QuerySymbolKnown() const { return false; }
  virtual std::string GetReference() const { return std::string(); }
  virtual int GetIntValue() const;
  virtual double GetFloatValue() const;
  virtual std::string GetStringValue() const;
  virtual VSymbValue GetValue() const { return VSymbValue(); }
  virtual bool IsBoundTo(const std::string& /*reference*/) const { return false; }
  virtual void OnSymbolValue(const VSymbValue& /*value*/) {}
  virtual void SendValue(const VSymbValue& /*value*/) {}
  virtual void OnControlData(const VPanelCommand& /*command*/) {}
  virtual void DispatchControlData(const VPanelCommand& /*command*/) {}  // panel control buttons
  virtual int GetLinesRead() const { return 1; }  // panel control buttons read more than one line
  virtual int GetLineHeight() const { return 0; }
  virtual void ApplyNamedValue(const void* /*symbolDescription*/) {}
  virtual void Refresh() {}

  // Shows the symbol hint near `point` (panel client coordinates).
  void ShowHint(const TPoint& point);
  void HideHint();
  bool HasHint() const { return mHintWindow != nullptr; }
  // A mouse move at `point` in the element's window of `windowSize`: with
  // only Shift held and the pointer more than kHintMargin pixels inside every
  // edge the hint shows, any other move hides it.
  static constexpr int kHintMargin = 3;
  void TrackHint(UINT modKeys, const TPoint& point, const TSize& windowSize);

  TRect GetRect() const { return TRect(mX, mY, mX + mWidth, mY + mHeight); }
  // Both edges belong to the element.
  bool Contains(const TPoint& p) const {
    return mX <= p.x && p.x <= mX + mWidth && mY <= p.y && p.y <= mY + mHeight;
  }
  // Whether the element shares a point with `r`, edges included.
  bool Touches(const TRect& r) const { return RectsTouch(GetRect(), r); }
  const std::string& GetName() const { return mName; }
  VElemList* GetList() const { return mElist; }

  // The list's ring; only the list links elements.
  VElem* mPrev = nullptr;
  VElem* mNext = nullptr;
  // The place in drawing order the list's index last gave the element; only
  // the index writes it, and checks it before it believes it.
  size_t mOrderNumber = 0;

 protected:
  void SetName(std::string name) { mName = std::move(name); }

  std::unique_ptr<prt::VHintWindow> mHintWindow;
  int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
  VElemList* mElist;
  std::string mName;
};

// Elements whose text the host sets by element name.
class VAddressableValue {
 public:
  virtual void SetAddressableValue(const std::string& text) = 0;

 protected:
  ~VAddressableValue() = default;
};

// Range modes of a symbol element.
enum VRangeMode { kRangeNone = 0, kRangeHostA = 1, kRangeHostB = 2, kRangeFile = 3 };
// States of the range monitor.
enum VRangeState { kInRange = 0, kAboveRange = 1, kBelowRange = 2 };

class VSymbElem : public VElem {
 public:
  // Reading constructor: the element block, then the symbol block.
  VSymbElem(VElemList* list, std::istream& line, int valueType);
  VSymbElem(VElemList* list, int x, int y, int width, int height, std::string reference, int valueType);
  VSymbElem(const VSymbElem& other);

  bool IsSymbolElement() const override { return true; }
  bool IsSymbolKnown() const override { return QuerySymbolKnown(); }
  void SymbolAttached() override;
  void ResetRange() override { SymbolAttached(); }
  bool QuerySymbolKnown() const override;
  std::string GetReference() const override { return mReferenceName; }
  bool IsBoundTo(const std::string& reference) const override { return reference == mReferenceName; }
  void OnSymbolValue(const VSymbValue& value) override;
  void SendValue(const VSymbValue& value) override;

  virtual void RepaintOverlapping();
  virtual void RecomputeRange();
  virtual bool AskRangeB(double& minimum, double& maximum);
  virtual bool AskRangeA(double& minimum, double& maximum);
  // The text form, used with named values: compared without regard to case.
  virtual bool IsBoundTo(const char* name) const;

  // The panel's client for the reference while it is attached to the host's
  // symbol (only then may it be asked about the symbol), else null.
  VSymbIOClient* AttachedClient() const;

  int GetValueType() const { return mValueType; }
  // Shows the value of a host's symbol description (see VNamedValue) that
  // names this element's symbol, truncated to an integer, then connects the
  // element: what the integer kinds do with a description. Integer values
  // only, or floats too unless `integerOnly`.
  void ApplyDescribedInteger(const void* description, bool integerOnly);
  int GetRangeMode() const { return mRangeMode; }
  double GetMinimum() const { return mMinimum; }
  double GetMaximum() const { return mMaximum; }

 protected:
  void RunRangeMonitor(const VSymbValue& value);

  std::string mReferenceName;
  int mValueType;
  double mFileMinimum = 0.0, mFileMaximum = 0.0;
  double mMinimum = 0.0, mMaximum = 0.0;
  int mRangeMode = kRangeNone;
  int mRangeState = kInRange;
};
