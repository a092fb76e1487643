// Handlers for parameters whose described type is VT_USERDEFINED: values
// travel through them to and from the control's own type. An alias converts
// as its base type does; a font (IFontDisp) travels as the text
// "face,points,weight,charset,italic,underline,strikeout".
#pragma once

#include <memory>
#include <string>

#include "activex/variant_wrapper.h"
#include "prtwin/com/type_info.h"

class VSpecialOLEType_ {
 public:
  virtual VVariantWrapper FromText(const std::string& text) const = 0;
  virtual VVariantWrapper FromDouble(double value) const = 0;
  virtual VVariantWrapper FromInteger(long value) const = 0;
  virtual std::string ToText(const VARIANT& value) const = 0;
  virtual double ToDouble(const VARIANT& value) const = 0;
  virtual long ToInteger(const VARIANT& value) const = 0;
  virtual std::string TypeName() const = 0;
  virtual ~VSpecialOLEType_() = default;
};

class VSpecialOLEType_StdAlias final : public VSpecialOLEType_ {
 public:
  explicit VSpecialOLEType_StdAlias(VARTYPE base) : mBase(base) {}

  VARTYPE BaseType() const { return mBase; }

  VVariantWrapper FromText(const std::string& text) const override { return VVariantWrapper(mBase, text); }
  VVariantWrapper FromDouble(double value) const override { return VVariantWrapper(mBase, value); }
  VVariantWrapper FromInteger(long value) const override { return VVariantWrapper(mBase, value); }
  std::string ToText(const VARIANT& value) const override { return VVariantWrapper(value).ToText(); }
  double ToDouble(const VARIANT& value) const override { return VVariantWrapper(value).ToDouble(); }
  long ToInteger(const VARIANT& value) const override { return VVariantWrapper(value).ToInteger(); }
  std::string TypeName() const override;

 private:
  VARTYPE mBase;
};

class VSpecialOLEType_OleFont final : public VSpecialOLEType_ {
 public:
  static constexpr const char* kTypeName = "IFontDisp";
  static constexpr const char* kDefaultFace = "times new roman";
  static constexpr long kDefaultPoints = 14;
  static constexpr long kDefaultWeight = 700;

  // A new font object (VT_DISPATCH) of the text; fields left out keep the defaults.
  VVariantWrapper FromText(const std::string& text) const override;
  // A number is taken for a size in points, the rest as the defaults.
  VVariantWrapper FromDouble(double value) const override;
  VVariantWrapper FromInteger(long value) const override;
  // The font's properties as the text; empty for anything but a font.
  std::string ToText(const VARIANT& value) const override;
  // The size in points.
  double ToDouble(const VARIANT& value) const override;
  long ToInteger(const VARIANT& value) const override;
  std::string TypeName() const override { return kTypeName; }
};

// The handler for a VT_USERDEFINED type of `info` referred to by
// `reference`: aliases are followed while they name another user-defined
// type; an alias of anything else gives an alias handler, the font
// dispinterface a font handler; anything else nothing.
std::unique_ptr<VSpecialOLEType_> ResolveSpecialType(ITypeInfo& info, HREFTYPE reference);
