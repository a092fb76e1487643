/*
 * Gives VT_USERDEFINED parameters a handler. ResolveSpecialType follows a type's aliases to either
 * a plain base type, which becomes the alias handler, or the IFontDisp dispinterface, which
 * becomes the font handler. The font handler builds font objects from comma-separated text or a
 * point size, and reads them back as text or points through IDispatch property gets. Sizes travel
 * as currency fixed point, scaled by kCurrencyPerPoint.
 */
#include "activex/special_ole_type.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "activex/value_text.h"
#include "activex/var_type.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/com/type_info_records.h"
#include "support/trace.h"

namespace {

// Aliases of aliases are followed this far at most.
constexpr int kMaxAliasDepth = 16;
// Currency carries four decimal places, so 14 points is 140000.
constexpr LONGLONG kCurrencyPerPoint = 10000;

struct FontFields {
  std::string face = VSpecialOLEType_OleFont::kDefaultFace;
  long points = VSpecialOLEType_OleFont::kDefaultPoints;
  long weight = VSpecialOLEType_OleFont::kDefaultWeight;
  long charset = 0;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

FontFields ParseFont(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  // Fields split at every comma: "Arial,10,400" gives face Arial, 10 points and weight 400, with
  // charset 0 and no flags.
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  FontFields font;
  const auto number = [&fields](size_t i, long& target) {
    if (i < fields.size()) target = static_cast<long>(ValueTextInteger(fields[i]));
  };
  const auto flag = [&fields](size_t i, bool& target) {
    // Only "1" sets a flag; "true" or "0" clears it.
    if (i < fields.size()) target = fields[i] == "1";
  };
  // An empty first field keeps the default face.
  if (!fields.empty() && !fields[0].empty()) font.face = fields[0];
  number(1, font.points);
  number(2, font.weight);
  number(3, font.charset);
  flag(4, font.italic);
  flag(5, font.underline);
  flag(6, font.strikethrough);
  return font;
}

VVariantWrapper FontObject(const FontFields& fields) {
  const std::u16string face = prtwin::OleFromAnsi(fields.face);
  // Weight and charset are narrowed to SHORT; `face` outlives the call that reads its pointer.
  FONTDESC description{sizeof(FONTDESC), const_cast<LPOLESTR>(face.c_str()), {}, static_cast<SHORT>(fields.weight),
                       static_cast<SHORT>(fields.charset), fields.italic, fields.underline, fields.strikethrough};
  description.cySize.int64 = static_cast<LONGLONG>(fields.points) * kCurrencyPerPoint;
  VARIANT font;
  VariantInit(&font);
  if (FAILED(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font.pdispVal))))
    return VVariantWrapper();
  font.vt = VT_DISPATCH;
  VVariantWrapper wrapped(font);
  VariantClear(&font);
  return wrapped;
}

// The font object a variant holds, if it holds one.
prtwin::ComPtr<IDispatch> FontOf(const VARIANT& value) {
  VVariantWrapper plain(value);
  // Any non-null dispatch is taken as a font; anything else gives an empty pointer.
  if (plain.Type() != VT_DISPATCH || plain.Variant().pdispVal == nullptr) return {};
  return prtwin::ComPtr<IDispatch>(plain.Variant().pdispVal);
}

VVariantWrapper Property(IDispatch& font, DISPID id) {
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // A failed get gives an empty wrapper, which the callers read as 0 or empty text.
  if (FAILED(font.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)))
    return VVariantWrapper();
  VVariantWrapper wrapped(result);
  VariantClear(&result);
  return wrapped;
}

double Points(const VARIANT& value) {
  const prtwin::ComPtr<IDispatch> font = FontOf(value);
  if (!font) return 0;
  const VVariantWrapper size = Property(*font.Get(), DISPID_FONT_SIZE);
  // 140000 in currency gives 14.0; a size that is not VT_CY reads as 0.
  return size.Type() == VT_CY ? static_cast<double>(size.Variant().cyVal.int64) / kCurrencyPerPoint : 0;
}

}  // namespace

std::string VSpecialOLEType_StdAlias::TypeName() const { return VVarType::NameOf(mBase); }

VVariantWrapper VSpecialOLEType_OleFont::FromText(const std::string& text) const { return FontObject(ParseFont(text)); }

VVariantWrapper VSpecialOLEType_OleFont::FromDouble(double value) const {
  // The value is cut toward zero, so 10.7 gives a 10-point font.
  return FromInteger(static_cast<long>(value));
}

VVariantWrapper VSpecialOLEType_OleFont::FromInteger(long value) const {
  FontFields fields;
  // Only the size comes from the number; face, weight and the rest keep the defaults.
  fields.points = value;
  return FontObject(fields);
}

std::string VSpecialOLEType_OleFont::ToText(const VARIANT& value) const {
  const prtwin::ComPtr<IDispatch> font = FontOf(value);
  if (!font) return {};
  // Flag properties become exactly 0 or 1, whatever nonzero value the font reports.
  const auto flag = [&font](DISPID id) { return Property(*font.Get(), id).ToInteger() != 0 ? 1 : 0; };
  char text[512];
  // The output can be parsed back by ParseFont, for example "Arial,10,400,0,1,0,0"; points are cut
  // to a whole number, and a long face is cut at the 512-byte buffer.
  std::snprintf(text, sizeof text, "%s,%d,%ld,%ld,%d,%d,%d", Property(*font.Get(), DISPID_FONT_NAME).ToText().c_str(),
                static_cast<int>(Points(value)), Property(*font.Get(), DISPID_FONT_WEIGHT).ToInteger(),
                Property(*font.Get(), DISPID_FONT_CHARSET).ToInteger(), flag(DISPID_FONT_ITALIC),
                flag(DISPID_FONT_UNDER), flag(DISPID_FONT_STRIKE));
  return text;
}

double VSpecialOLEType_OleFont::ToDouble(const VARIANT& value) const { return Points(value); }

// Points are cut toward zero, so 10.5 gives 10.
long VSpecialOLEType_OleFont::ToInteger(const VARIANT& value) const { return static_cast<long>(Points(value)); }

std::unique_ptr<VSpecialOLEType_> ResolveSpecialType(ITypeInfo& info, HREFTYPE reference) {
  prtwin::ComPtr<ITypeInfo> current;
  // The first lookup failing is traced the same way as a failed lookup inside the chain.
  if (FAILED(info.GetRefTypeInfo(reference, current.Receive()))) {
    prt::Trace("ERROR getting referenced ITypeInfo interface\n");
    return nullptr;
  }
  for (int depth = 0; depth < kMaxAliasDepth; ++depth) {
    const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(current.Get());
    if (!attributes) return nullptr;
    // The font test comes before the alias test, so an alias that leads to IFontDisp ends in a
    // font handler.
    if (attributes->typekind == TKIND_DISPATCH && IsEqualGUID(attributes->guid, IID_IFontDisp))
      return std::make_unique<VSpecialOLEType_OleFont>();
    if (attributes->typekind != TKIND_ALIAS) return nullptr;
    const TYPEDESC& alias = attributes->tdescAlias;
    // An alias of a plain type ends the chain with that base type.
    if (alias.vt != VT_USERDEFINED) return std::make_unique<VSpecialOLEType_StdAlias>(alias.vt);
    prtwin::ComPtr<ITypeInfo> next;
    if (FAILED(current->GetRefTypeInfo(alias.hreftype, next.Receive()))) {
      prt::Trace("ERROR getting referenced ITypeInfo interface\n");
      return nullptr;
    }
    current = next;
  }
  // A chain still unresolved after the depth limit gives no handler.
  return nullptr;
}
