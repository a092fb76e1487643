// The edit windows of edit elements. VEditPanel holds the commit logic: Enter
// or leaving the field parses the text; a good value is stored, shown in the
// window's own format and sent, a bad one gives way to the stored value.
// VEditBasedInt, VEditFloat and VEditString store, show and parse one value
// type each.
#pragma once

#include <string>

#include "controls/element_window.h"
#include "platform/framework/edit.h"
#include "prt/symbol_value.h"

class VEditPanel : public VElementWindow<TEdit> {
 public:
  // The longest text a commit reads from the window.
  static constexpr int kMaxCommitText = 99;

  VEditPanel(VElem& element, const TRect& r, DWORD style);

  virtual void ShowValue() = 0;
  virtual void StoreAndShow(const VSymbValue& value) = 0;
  virtual VSymbValue GetStoredValue() const = 0;

  // Parses the text as Enter would, and sends a good value.
  void Commit();

 protected:
  void EvChar(UINT key, UINT repeatCount, UINT flags) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  virtual bool Parse(const std::string& text, VSymbValue& value) const = 0;
  void EvKillFocus(HWND getFocus) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
};

// Integers, written in decimal (signed) or hexadecimal (unsigned, lower-case
// digits, no prefix).
class VEditBasedInt : public VEditPanel {
 public:
  enum Base { kDecimal = 0, kHexadecimal = 1 };

  VEditBasedInt(VElem& element, const TRect& r, DWORD style, Base base);

  void ShowValue() override;
  void StoreAndShow(const VSymbValue& value) override;
  VSymbValue GetStoredValue() const override { return VSymbValue(mValue); }

 protected:
  bool Parse(const std::string& text, VSymbValue& value) const override;

 private:
  Base mBase;
  int32_t mValue = 0;
};

// Floating-point numbers in one of four formats.
class VEditFloat : public VEditPanel {
 public:
  enum Format { kGeneral = 2, kFixed = 3, kScientific = 4, kCustom = 5 };
  static constexpr int kGeneralDigits = 15;
  // Wider than any field; keeps a huge precision from a file from making
  // formatting slow.
  static constexpr int kMaxPrecision = 99;

  // `formatText` is a printf-style format for kCustom.
  VEditFloat(VElem& element, const TRect& r, DWORD style, int format, int precision, const std::string& formatText);

  void ShowValue() override;
  void StoreAndShow(const VSymbValue& value) override;
  VSymbValue GetStoredValue() const override { return VSymbValue(mValue); }

  // Whether `format` formats exactly one double (flags, width and precision
  // allowed, no '*', no length but 'l') amid plain text and "%%"; a panel
  // file's format is used only then.
  static bool IsSafeFormat(const std::string& format);

 protected:
  bool Parse(const std::string& text, VSymbValue& value) const override;

 private:
  std::string Format(double value) const;

  double mValue = 0.0;
  int mFormat;
  int mPrecision;
  std::string mFormatText;
};

// Text.
class VEditString : public VEditPanel {
 public:
  VEditString(VElem& element, const TRect& r, DWORD style) : VEditPanel(element, r, style) {}

  void ShowValue() override;
  void StoreAndShow(const VSymbValue& value) override;
  VSymbValue GetStoredValue() const override;

 protected:
  bool Parse(const std::string& text, VSymbValue& value) const override;

 private:
  std::string mValue;
};
