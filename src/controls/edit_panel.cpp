/*
 * Gives edit fields their commit behaviour, plus parsing and display for integers, floats and
 * text. Key and focus handlers in VEditPanel turn Enter, Tab and loss of focus into Commit, which
 * reads the window text and asks the subclass to Parse it. A good value is stored, shown in the
 * subclass's format and sent to the element; a bad one makes the field show the stored value
 * again. Each subclass keeps its own stored value, which ShowValue writes into the caption.
 */
#include "controls/edit_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "model/elem.h"

namespace {

// Room for 100 characters and the terminator.
constexpr size_t kShowBuffer = 101;
constexpr const char* kDecimalChars = "0-9-";
constexpr const char* kHexChars = "0-9A-Fa-fxX ";
constexpr const char* kGeneralChars = "0-9eE.+-";
constexpr const char* kFixedChars = "0-9. +-";

// These character sets go to TFilterValidator; a custom format gets no filter, since its text may
// hold any characters.
const char* FloatFilter(int format) {
  switch (format) {
    case VEditFloat::kFixed: return kFixedChars;
    case VEditFloat::kCustom: return nullptr;
    default: return kGeneralChars;
  }
}

// The text of a double through a printf-style format, cut to the buffer.
template <typename... Args>
std::string Printed(const char* format, Args... args) {
  char buffer[kShowBuffer];
  // snprintf always terminates inside the buffer, so longer text is cut at 100 characters.
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Reads a printf conversion's flags, width and precision from `i`.
void SkipFieldSpec(const std::string& format, size_t& i, bool& star) {
  while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
  // Digits, '.' and '*' may mix in any order; any '*' is flagged, because it would take an extra
  // argument.
  while (i < format.size() && (std::isdigit(static_cast<unsigned char>(format[i])) || format[i] == '.' || format[i] == '*')) {
    star = star || format[i] == '*';
    ++i;
  }
}

}  // namespace

// --- the commit logic ---------------------------------------------------------------

VEditPanel::VEditPanel(VElem& element, const TRect& r, DWORD style)
    : VElementWindow<TEdit>(element, -1, "", r.left, r.top, r.Width(), r.Height()) {
  // Attr.Style holds the style the window is created with, so it must be set before Create.
  Attr.Style = style;
}

void VEditPanel::Commit() {
  std::string text = GetWindowText();
  // Characters past the 99th are ignored.
  if (text.size() > size_t(kMaxCommitText)) text.resize(size_t(kMaxCommitText));
  VSymbValue value;
  // A failed parse keeps the stored value and shows it again, replacing the typed text.
  if (!Parse(text, value)) {
    ShowValue();
    return;
  }
  // Storing first reformats the field, e.g. 1.5 typed into a fixed field of precision 2 shows
  // 1.50, and only then is the value sent.
  StoreAndShow(value);
  mElem.SendValue(value);
}

void VEditPanel::EvChar(UINT key, UINT repeatCount, UINT flags) {
  // Enter commits and is not passed on to the edit control.
  if (key == VK_RETURN) return Commit();
  if (key == VK_TAB) return;  // moving on is the key's business (EvKeyDown)
  TEdit::EvChar(key, repeatCount, flags);
}

// Tab moves the focus to the next control of the panel (Shift+Tab: the one
// before), which commits this field as leaving it does.
void VEditPanel::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  if (key != VK_TAB) return TEdit::EvKeyDown(key, repeatCount, flags);
  const HWND panel = ::GetParent(HWindow);
  // When no other tab stop is found, or only this field, the focus goes to the panel itself, so
  // this field still loses focus and commits.
  HWND next = ::GetNextDlgTabItem(panel, HWindow, GetKeyState(VK_SHIFT) < 0);
  ::SetFocus(next && next != HWindow ? next : panel);
}

void VEditPanel::EvKillFocus(HWND getFocus) {
  // The commit runs before the edit control's own handling of the focus loss.
  Commit();
  TEdit::EvKillFocus(getFocus);
}

void VEditPanel::EvSetFocus(HWND lostFocus) {
  // The whole text is selected on entry, so typing replaces the value.
  SetSelection(0, -1);
  TEdit::EvSetFocus(lostFocus);
}

// The hint, and a selection that follows the mouse.
void VEditPanel::EvMouseMove(UINT modKeys, const TPoint& point) {
  VElementWindow<TEdit>::EvMouseMove(modKeys, point);
  TEdit::EvMouseMove(modKeys, point);
}

void VEditPanel::EvLButtonDown(UINT modKeys, const TPoint& point) {
  // Read-only fields get no click handling at all.
  if (IsReadOnly()) return;
  TEdit::EvLButtonDown(modKeys, point);
}

// --- integers -------------------------------------------------------------------------

VEditBasedInt::VEditBasedInt(VElem& element, const TRect& r, DWORD style, Base base)
    : VEditPanel(element, r, style), mBase(base) {
  SetValidator(new TFilterValidator(base == kHexadecimal ? kHexChars : kDecimalChars));
}

void VEditBasedInt::ShowValue() {
  // Hexadecimal shows the 32-bit pattern, so -1 shows as ffffffff; decimal shows it signed.
  const std::string text =
      mBase == kHexadecimal ? Printed("%x", unsigned(uint32_t(mValue))) : Printed("%d", int(mValue));
  SetCaption(text.c_str());
}

void VEditBasedInt::StoreAndShow(const VSymbValue& value) {
  const bool number = value.GetType() == VSymbValue::kTypeInteger || value.GetType() == VSymbValue::kTypeFloat;
  // Strings and other non-numeric values store 0.
  mValue = number ? value.GetInteger() : 0;
  ShowValue();
}

// An unsigned 32-bit number in the window's base ("0x" allowed before a
// hexadecimal one); a minus sign wraps round.
bool VEditBasedInt::Parse(const std::string& text, VSymbValue& value) const {
  std::istringstream in(text);
  uint32_t parsed = 0;
  in >> std::setbase(mBase == kHexadecimal ? 16 : 10) >> parsed;
  if (!in) return false;
  value = VSymbValue(int32_t(parsed));
  return true;
}

// --- floating point -------------------------------------------------------------------

VEditFloat::VEditFloat(VElem& element, const TRect& r, DWORD style, int format, int precision,
                       const std::string& formatText)
    : VEditPanel(element, r, style),
      mFormat(format),
      mPrecision(std::clamp(precision, 0, kMaxPrecision)),
      mFormatText(formatText) {
  if (const char* filter = FloatFilter(format)) SetValidator(new TFilterValidator(filter));
}

bool VEditFloat::IsSafeFormat(const std::string& format) {
  // For example "%8.3f V" has one conversion and passes; "%d" fails on its letter, "%*f" on its
  // star, "%f %f" counts two, and "100%%" counts none.
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    bool star = false;
    SkipFieldSpec(format, i, star);
    // 'l' is accepted because it changes nothing for these conversions of a double.
    if (i < format.size() && format[i] == 'l') ++i;
    if (star || i >= format.size() || std::string("fFeEgGaA").find(format[i]) == std::string::npos) return false;
    ++conversions;
  }
  return conversions == 1;
}

// A custom format that does not format one double safely shows the value in
// general notation.
std::string VEditFloat::Format(double value) const {
  switch (mFormat) {
    // The precision goes in as the '*' argument, clamped to 0–99 by the constructor.
    case kFixed: return Printed("%.*f", mPrecision, value);
    case kScientific: return Printed("%.*e", mPrecision, value);
    case kCustom:
      if (IsSafeFormat(mFormatText)) return Printed(mFormatText.c_str(), value);
      [[fallthrough]];
    // 15 significant digits: 0.1 shows as 0.1 and 1e20 as 1e+20.
    default: return Printed("%.*g", kGeneralDigits, value);
  }
}

void VEditFloat::ShowValue() { SetCaption(Format(mValue).c_str()); }

void VEditFloat::StoreAndShow(const VSymbValue& value) {
  mValue = value.GetFloat();
  ShowValue();
}

bool VEditFloat::Parse(const std::string& text, VSymbValue& value) const {
  std::istringstream in(text);
  double parsed = 0.0;
  in >> parsed;
  if (!in) return false;
  value = VSymbValue(parsed);
  return true;
}

// --- text -------------------------------------------------------------------------------

void VEditString::ShowValue() { SetCaption(mValue.c_str()); }

void VEditString::StoreAndShow(const VSymbValue& value) {
  // A value that is not a string leaves the field as it was.
  if (value.GetType() != VSymbValue::kTypeString) return;
  mValue.assign(value.GetString(), size_t(value.GetStringLength()));
  ShowValue();
}

VSymbValue VEditString::GetStoredValue() const {
  VSymbValue value;
  value.SetString(mValue.c_str(), int32_t(mValue.size()));
  return value;
}

bool VEditString::Parse(const std::string& text, VSymbValue& value) const {
  // Only the first line counts: "ab\r\ncd" gives "ab"; text without a line break is kept whole,
  // and empty text gives an empty string, so parsing never fails.
  const std::string line = text.substr(0, text.find_first_of("\r\n"));
  value.SetString(line.c_str(), int32_t(line.size()));
  return true;
}
