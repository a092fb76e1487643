// An element kind that exists only in the test build of the module: a
// symbol element whose window shows the last value it was given as its
// text, and sends user input of every type when told to by a message.
//   ElemTestSymbol x y w h [name] reference [min max mode]
#include <cstdio>
#include <memory>

#include "model/elem.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "platform/framework/window.h"
#include "test_symbol_kind.h"

namespace {

// Declared ahead because the window below holds a reference to the element, and its WindowProc,
// defined after the element, calls SendInput on it.
class VElemTestSymbol;

// The on-screen part of a test symbol element: its caption is the text the tests read, and it
// turns the four test messages into user input sent by its owner.
class TestSymbolWindow : public TWindow {
 public:
  // No parent TWindow object is given; the panel's handle is set as parent instead, so Create
  // makes a visible child placed at the element's rectangle.
  TestSymbolWindow(VElemTestSymbol& owner, HWND panel, const TRect& r) : TWindow(static_cast<TWindow*>(nullptr)), mOwner(owner) {
    SetParentHandle(panel);
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = r.left, Attr.Y = r.top, Attr.W = r.Width(), Attr.H = r.Height();
  }

 protected:
  const char* GetClassName() const override { return "TestSymbolWindow"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  VElemTestSymbol& mOwner;
};

class VElemTestSymbol : public VSymbElem {
 public:
  VElemTestSymbol(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
    // The window is made and created here, so it already exists when the element is attached or
    // first given a value; the list's panel window must exist by then.
    mWindow = std::make_unique<TestSymbolWindow>(*this, list->GetPanelWindow(), GetRect());
    mWindow->Create();
  }

  void Print(HDC, int, int) override {}
  const char* GetTypeTag() const override { return "ElemTestSymbol"; }
  void Enable() override { mWindow->EnableWindow(true); }
  void Disable() override { mWindow->EnableWindow(false); }
  // The base class runs first, then the caption becomes "attached"; a later value replaces that
  // text.
  void SymbolAttached() override {
    VSymbElem::SymbolAttached();
    mWindow->SetCaption("attached");
  }
  void SymbolDetached() override { mWindow->SetCaption("detached"); }

  // The caption changes before the base class sees the value.
  void OnSymbolValue(const VSymbValue& value) override {
    mWindow->SetCaption(Describe(value).c_str());
    VSymbElem::OnSymbolValue(value);
  }

  // The float case divides by 4, so lParam 10 sends 2.5. The string sends the five bytes of
  // "typed" as its length, and the data sends the three bytes 1, 2, 3.
  void SendInput(UINT kind, LPARAM lParam) {
    static const unsigned char kBytes[] = {1, 2, 3};
    switch (kind) {
      case kTestSendInteger: SendValue(VSymbValue(int32_t(lParam))); break;
      case kTestSendFloat: SendValue(VSymbValue(double(lParam) / 4)); break;
      case kTestSendString: SendValue(VSymbValue(VSymbValue::kTypeString, "typed", 5)); break;
      case kTestSendData: SendValue(VSymbValue(VSymbValue::kTypeData, kBytes, 3)); break;
      default: break;
    }
  }

 private:
  // Each type gets a one-letter prefix. Integer 42 gives "i:42", and data gives only its byte
  // count, so three bytes show "d:3". The 64-byte buffer cuts longer strings short.
  static std::string Describe(const VSymbValue& value) {
    char text[64];
    switch (value.GetType()) {
      case VSymbValue::kTypeInteger: std::snprintf(text, sizeof text, "i:%d", value.GetInteger()); break;
      case VSymbValue::kTypeFloat: std::snprintf(text, sizeof text, "f:%g", value.GetFloat()); break;
      case VSymbValue::kTypeString: std::snprintf(text, sizeof text, "s:%s", value.GetString()); break;
      case VSymbValue::kTypeData: std::snprintf(text, sizeof text, "d:%u", unsigned(value.GetDataSize())); break;
      default: std::snprintf(text, sizeof text, "?"); break;
    }
    return text;
  }

  std::unique_ptr<TestSymbolWindow> mWindow;
};

LRESULT TestSymbolWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The range test needs the four message numbers to be consecutive, WM_USER+100 to WM_USER+103.
  // These messages are answered with 0; every other message goes to the base window.
  if (message >= kTestSendInteger && message <= kTestSendData) {
    mOwner.SendInput(message, lParam);
    return 0;
  }
  return TWindow::WindowProc(message, wParam, lParam);
}

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemTestSymbol(&list, line);
}

// Registration happens while this constant is initialized at static-initialization time, so the
// kind is known without any call from the module.
const bool kRegistered = RegisterElementKind("ElemTestSymbol", &Build);

}  // namespace
