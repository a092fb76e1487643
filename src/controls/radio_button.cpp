/*
 * Registers the "ElemRB" and "ElemRBT" kinds with one builder, which passes the tag so the
 * constructor reads the bare or the captioned line format. Clicking a VRadio sends the element's
 * on-value; OnSymbolValue then checks the button only while the symbol's value equals that
 * on-value.
 */
#include "controls/radio_button.h"

#include <cstring>

#include "model/elem_factory.h"

namespace {

constexpr DWORD kCaptionedStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_RADIOBUTTON;
constexpr DWORD kBareStyle = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON;
// Bare buttons use this point size because their line carries no font.
constexpr int kBarePointSize = 8;

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char* tag) {
  return new VElemRB(&list, line, tag);
}

const bool kRegisteredBare = RegisterElementKind("ElemRB", &Build);
const bool kRegisteredCaptioned = RegisterElementKind("ElemRBT", &Build);

}  // namespace

VRadio::VRadio(VElemRB& element, const char* text, const TRect& r, DWORD style)
    : VElementWindow<TRadioButton>(element, -1, text, r.left, r.top, r.Width(), r.Height()), mRadio(element) {
  Attr.Style = style;
}

// The choice is written first; the other buttons of the symbol hear of it
// through the panel's echo, this one checks itself.
void VRadio::EvLButtonUp(UINT modKeys, const TPoint& point) {
  mRadio.SendOnValue();
  SetCheck(BST_CHECKED);
  TRadioButton::EvLButtonUp(modKeys, point);
}

VElemRB::VElemRB(VElemList* list, std::istream& line, const char* tag)
    : VTextElem(list, line, VSymbValue::kTypeInteger) {
  line >> mOnValue;
  // A null tag is treated as the captioned variant.
  const bool bare = tag && std::strcmp(tag, "ElemRB") == 0;
  if (bare) {
    mFont.SetPointSize(kBarePointSize);
  } else {
    ReadColors(line);
    mFont.Read(line);
    mText = ReadQuotedText(line);
  }
  if (line) ShowWindow(std::make_unique<VRadio>(*this, mText.c_str(), GetRect(), bare ? kBareStyle : kCaptionedStyle));
}

void VElemRB::OnSymbolValue(const VSymbValue& value) {
  const int32_t v = value.GetInteger();
  // With on-value 2, a value of 2 checks the button and 3 unchecks it; the unsigned on-value is
  // cast to int32_t for the comparison.
  if (mWindow) mWindow->SetCheck(v == int32_t(mOnValue) ? BST_CHECKED : BST_UNCHECKED);
  mCurrentValue = v;
  VSymbElem::OnSymbolValue(value);
}

void VElemRB::SendValue(const VSymbValue& value) {
  mCurrentValue = value.GetInteger();
  VSymbElem::SendValue(value);
}
