/*
 * Registers the "ElemBN" kind and implements the push button: VButton lets the framework button
 * handle each mouse and space-bar event first, then has VElemBN send 1 on press and 0 on release.
 * Values coming from the panel set mCurrentValue and the button's drawn pressed state through
 * BM_SETSTATE.
 */
#include "controls/push_button.h"

#include "model/elem_factory.h"

namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemBN(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemBN", &Build);

}  // namespace

VButton::VButton(VElemBN& element, const char* text, const TRect& r)
    : VElementWindow<TButton>(element, -1, text, r.left, r.top, r.Width(), r.Height()), mButton(element) {
  Attr.Style = kButtonStyle;
}

void VButton::EvLButtonDown(UINT modKeys, const TPoint& point) {
  TButton::EvLButtonDown(modKeys, point);
  mButton.SendPressed(true);
}

void VButton::EvLButtonDblClk(UINT modKeys, const TPoint& point) {
  TButton::EvLButtonDblClk(modKeys, point);
  // A double click counts as a second press, so it sends 1 again; the following button-up sends 0.
  mButton.SendPressed(true);
}

void VButton::EvLButtonUp(UINT modKeys, const TPoint& point) {
  TButton::EvLButtonUp(modKeys, point);
  mButton.SendPressed(false);
}

// Every key-down of a held space bar writes 1 again, repeats included.
void VButton::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  TButton::EvKeyDown(key, repeatCount, flags);
  if (key == VK_SPACE) mButton.SendPressed(true);
}

void VButton::EvKeyUp(UINT key, UINT repeatCount, UINT flags) {
  TButton::EvKeyUp(key, repeatCount, flags);
  if (key == VK_SPACE) mButton.SendPressed(false);
}

VElemBN::VElemBN(VElemList* list, std::istream& line) : VTextElem(list, line, VSymbValue::kTypeInteger) {
  mFont.Read(line);
  line >> std::ws;
  mText = ReadQuotedText(line);
  // The window is made only when the font and the quoted text read without error.
  if (line) ShowWindow(std::make_unique<VButton>(*this, mText.c_str(), GetRect()));
}

// The button is enabled only while its symbol is known.
void VElemBN::SymbolAttached() { EnableWindowNow(IsSymbolKnown()); }

void VElemBN::SymbolDetached() { EnableWindowNow(false); }

void VElemBN::OnSymbolValue(const VSymbValue& value) {
  mCurrentValue = value.GetInteger();
  // Any nonzero value looks pressed: 5 draws the same as 1.
  if (mWindow) mWindow->SendMessage(BM_SETSTATE, mCurrentValue != 0 ? TRUE : FALSE);
  VSymbElem::OnSymbolValue(value);
}

void VElemBN::SendValue(const VSymbValue& value) {
  mCurrentValue = value.GetInteger();
  VSymbElem::SendValue(value);
}
