/*
 * Tests the OLE font object: its dispatch properties and their coercion, its mapping to a platform
 * font handle, cloning and comparison, and its type information. ArialTenPointItalic builds the
 * shared starting font and Property reads one dispatch property as Describe text, so each test
 * compares values as strings.
 */
#include <gtest/gtest.h>

#include "com/com_test_support.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/com/type_info_records.h"
#include "prtwin/wingdi.h"

namespace {

using prtwin::ComPtr;

// FONTDESC sizes are currency values scaled by 10000, so 100000 is 10 points; weight 400, charset
// 0, italic on, no underline or strikethrough.
ComPtr<IFontDisp> ArialTenPointItalic() {
  FONTDESC description{sizeof(FONTDESC), const_cast<OLECHAR*>(u"Arial"), {.int64 = 100000}, 400, 0, TRUE, 0, 0};
  ComPtr<IFontDisp> font;
  EXPECT_EQ(OleCreateFontIndirect(&description, IID_IFontDisp, font.ReceiveVoid()), S_OK);
  return font;
}

// Reads a property with no arguments and returns its Describe text, or "failed"; clearing the
// result frees any string or object it holds.
std::string Property(IDispatch* font, DISPID id) {
  VARIANT value;
  VariantInit(&value);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const HRESULT hr = font->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  std::string text = SUCCEEDED(hr) ? comtest::Describe(value) : "failed";
  VariantClear(&value);
  return text;
}

TEST(OleFont, DispatchPropertiesReadAndWrite) {
  const ComPtr<IFontDisp> font = ArialTenPointItalic();
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_NAME), "BSTR:Arial");
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_SIZE), "CY:100000");
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_WEIGHT), "I2:400");
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_ITALIC), "BOOL:-1");
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_BOLD), "BOOL:0");

  // Name lookup ignores case: "size" finds DISPID_FONT_SIZE.
  OLECHAR* name[] = {const_cast<OLECHAR*>(u"size")};
  DISPID size = DISPID_UNKNOWN;
  ASSERT_EQ(font->GetIDsOfNames(IID_NULL, name, 1, 0, &size), S_OK);
  EXPECT_EQ(size, DISPID_FONT_SIZE);
  VARIANT twelve;
  VariantInit(&twelve);
  twelve.vt = VT_BSTR;
  twelve.bstrVal = SysAllocString(u"12");
  DISPID put = DISPID_PROPERTYPUT;
  // A put must name its argument DISPID_PROPERTYPUT; the text "12" is coerced to the currency size
  // 120000, which get_Size confirms.
  DISPPARAMS params{&twelve, &put, 1, 1};
  ASSERT_EQ(font->Invoke(size, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
  VariantClear(&twelve);

  const ComPtr<IFont> fontObject = font.As<IFont>();
  CY points{};
  ASSERT_EQ(fontObject->get_Size(&points), S_OK);
  EXPECT_EQ(points.int64, 120000);
  // Setting bold raises the weight to 700.
  ASSERT_EQ(fontObject->put_Bold(TRUE), S_OK);
  EXPECT_EQ(Property(font.Get(), DISPID_FONT_WEIGHT), "I2:700");
  // No font property answers id 1, so the call fails with member-not-found even though it passes
  // null arguments and result.
  EXPECT_EQ(font->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

TEST(OleFont, MapsToAPlatformFont) {
  const ComPtr<IFont> font = ArialTenPointItalic().As<IFont>();
  // 12 points at 96 pixels per inch is 12 × 96 / 72 = 16 pixels, stored negative to mean character
  // height rather than cell height.
  ASSERT_EQ(font->put_Size(CY{.int64 = 120000}), S_OK);
  HFONT handle = nullptr;
  ASSERT_EQ(font->get_hFont(&handle), S_OK);
  LOGFONTA logFont{};
  ASSERT_EQ(GetObjectA(handle, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
  EXPECT_EQ(logFont.lfHeight, -16);  // 12 points at 96 pixels per inch
  EXPECT_EQ(logFont.lfItalic, 1);
  EXPECT_STREQ(logFont.lfFaceName, "Arial");
  // A held platform font outlives a change of the font object.
  EXPECT_EQ(font->AddRefHfont(handle), S_OK);
  BSTR courier = SysAllocString(u"Courier New");
  ASSERT_EQ(font->put_Name(courier), S_OK);
  SysFreeString(courier);
  // Renaming makes the font object use another face, but the held handle must still be a live font
  // until ReleaseHfont balances the AddRefHfont.
  EXPECT_EQ(GetObjectType(handle), OBJ_FONT);
  EXPECT_EQ(font->ReleaseHfont(handle), S_OK);
  TEXTMETRICOLE metrics{};
  EXPECT_EQ(font->QueryTextMetrics(&metrics), S_OK);
  EXPECT_GT(metrics.tmHeight, 0);
}

TEST(OleFont, ClonesCompareEqualUntilChanged) {
  const ComPtr<IFont> font = ArialTenPointItalic().As<IFont>();
  ComPtr<IFont> clone;
  // A fresh clone compares equal, S_OK; one changed attribute makes IsEqual return S_FALSE.
  ASSERT_EQ(font->Clone(clone.Receive()), S_OK);
  EXPECT_EQ(font->IsEqual(clone.Get()), S_OK);
  ASSERT_EQ(clone->put_Underline(TRUE), S_OK);
  EXPECT_EQ(font->IsEqual(clone.Get()), S_FALSE);
}

TEST(OleFont, TypeInformationIsStdOlesFont) {
  const ComPtr<IFontDisp> font = ArialTenPointItalic();
  ComPtr<ITypeInfo> type;
  ASSERT_EQ(font->GetTypeInfo(0, 0, type.Receive()), S_OK);
  const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(type.Get());
  EXPECT_EQ(attributes->guid, IID_IFontDisp);
  EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
  // The IFontDisp dispatch type lists its properties as 8 variables.
  EXPECT_EQ(attributes->cVars, 8);
  ComPtr<IUnknown> none;
  // With no description and an interface the font does not implement, creation fails with
  // E_NOINTERFACE.
  EXPECT_EQ(OleCreateFontIndirect(nullptr, IID_IClassFactory, none.ReceiveVoid()), E_NOINTERFACE);
}

}  // namespace
