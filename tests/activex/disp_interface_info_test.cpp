/*
 * Checks how VDispInterfaceInfo turns type information into functions with parameters and results.
 * The sources are controls made from the sample library, the standard font interface, and null.
 * MethodsOf and EventsOf fetch a control's dispatch and event type information. The tests Build an
 * info from it and query identifiers, invoke kinds, parameter types and special type handlers. The
 * last two tests check the font handler's text form and VVariantWrapper's conversions.
 */
#include "activex/disp_interface_info.h"

#include <gtest/gtest.h>

#include "activex/control_test_support.h"

namespace {

using prtwin::ComPtr;

constexpr CLSID kBarGauge = {0x3E803E85, 0x804C, 0x4B1C, {0x8B, 0x4E, 0x8E, 0xDC, 0xAB, 0xA8, 0x40, 0xA4}};
constexpr CLSID kIndicator = {0xB4A83802, 0x4857, 0x4D13, {0xB9, 0x1F, 0x8B, 0xE5, 0x20, 0x87, 0xB0, 0x55}};

ComPtr<ITypeInfo> MethodsOf(IUnknown* control) {
  ComPtr<ITypeInfo> info;
  // Takes type information index 0 from the control's IDispatch; the test assumes the control has
  // one.
  ComPtr<IUnknown>(control).As<IDispatch>()->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Receive());
  return info;
}

ComPtr<ITypeInfo> EventsOf(IUnknown* control) {
  ComPtr<ITypeInfo> coclass;
  ComPtr<IUnknown>(control).As<IProvideClassInfo>()->GetClassInfo(coclass.Receive());
  HREFTYPE reference = 0;
  ComPtr<ITypeInfo> events;
  // Implemented type 1 of the coclass is taken as the event interface. `events` stays null when
  // the coclass or that entry is missing.
  if (coclass && SUCCEEDED(coclass->GetRefTypeOfImplType(1, &reference)))
    coclass->GetRefTypeInfo(reference, events.Receive());
  return events;
}

std::string Text(IDispatch* font, DISPID id) {
  VARIANT value;
  VariantInit(&value);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // A property get with no arguments. A failed invoke leaves `value` empty before it is turned
  // into text.
  font->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  const std::string text = VVariantWrapper(value).ToText();
  VariantClear(&value);
  return text;
}

class DispInterfaceInfo : public testing::Test {
 protected:
  // Keeps the library loaded for the whole test, so controls created from it keep their code.
  activextest::SampleLibrary mLibrary;
};

TEST_F(DispInterfaceInfo, MethodsAndPropertiesOfAControl) {
  const ComPtr<IUnknown> gauge = mLibrary.Create(kBarGauge);
  VDispInterfaceInfo methods("BarGauge", false);
  ASSERT_TRUE(methods.Build(MethodsOf(gauge.Get()).Get()));
  DISPID value = 0;
  // The put's parameter is named "value" while the lookup uses "VALUE", so the name lookup is
  // expected to ignore case.
  ASSERT_TRUE(methods.Lookup("VALUE", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(methods.IsPropertyGet(value));
  // A read-write property: one identifier carries both a get and a put, and is not a method.
  EXPECT_TRUE(methods.IsPropertyPut(value));
  EXPECT_FALSE(methods.IsMethod(value));
  const VFunctionInfo* get = methods.Find(value, INVOKE_PROPERTYGET);
  ASSERT_NE(get, nullptr);
  EXPECT_TRUE(get->mParameters.empty());  // the [out, retval] parameter is the result
  EXPECT_EQ(get->mResult.mType, VT_R8);
  const VFunctionInfo* put = methods.Find(value, INVOKE_PROPERTYPUT);
  ASSERT_EQ(put->mParameters.size(), 1u);
  EXPECT_EQ(put->mParameters[0].mType, VT_R8);
  EXPECT_EQ(put->mParameters[0].mName, "value");

  DISPID setAlarm = 0;
  ASSERT_TRUE(methods.Lookup("SetAlarm", setAlarm));
  EXPECT_TRUE(methods.IsMethod(setAlarm));
  EXPECT_EQ(methods.Find(setAlarm, INVOKE_FUNC)->mParameters.at(0).mType, VT_BOOL);
  // An unknown name gives false.
  EXPECT_FALSE(methods.Lookup("NoSuchMember", setAlarm));

  // The font is an interface pointer, shown as a user-defined type that
  // resolves to the font handler.
  EXPECT_TRUE(methods.IsPropertyPutRef(DISPID_FONT));
  EXPECT_EQ(methods.Find(DISPID_FONT, INVOKE_PROPERTYGET)->mResult.mType, VT_USERDEFINED);
  // -1 asks for the handler of the get's result. The put's plain real parameter at index 0 has
  // none.
  const auto font = methods.SpecialType(DISPID_FONT, INVOKE_PROPERTYGET, -1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->TypeName(), "IFontDisp");
  EXPECT_EQ(methods.SpecialType(value, INVOKE_PROPERTYPUT, 0), nullptr);
}

TEST_F(DispInterfaceInfo, AliasParametersResolveToTheirBaseType) {
  const ComPtr<IUnknown> indicator = mLibrary.Create(kIndicator);
  VDispInterfaceInfo methods("Indicator", false);
  ASSERT_TRUE(methods.Build(MethodsOf(indicator.Get()).Get()));
  const VFunctionInfo* put = methods.Find(1, INVOKE_PROPERTYPUT);
  ASSERT_NE(put, nullptr);
  EXPECT_EQ(put->mParameters.at(0).mType, VT_USERDEFINED);
  // The user-defined alias is followed to its base type VT_I4, and its handler converts values
  // through that type.
  EXPECT_EQ(methods.ResolvedType(put->mParameters[0]), VT_I4);
  const auto alias = methods.SpecialType(1, INVOKE_PROPERTYPUT, 0);
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->TypeName(), "VT_I4");
  const VVariantWrapper twelve = alias->FromText("12");
  EXPECT_EQ(twelve.Type(), VT_I4);
  EXPECT_EQ(twelve.Variant().lVal, 12);
  // A real given to the alias becomes a whole long: 2.0 gives 2.
  EXPECT_EQ(alias->FromDouble(2.0).Variant().lVal, 2);
  EXPECT_EQ(alias->ToText(twelve.Variant()), "12");

  // `true` builds the info as an event interface, which DescribesEvents then reports.
  VDispInterfaceInfo events("Indicator", true);
  ASSERT_TRUE(events.Build(EventsOf(indicator.Get()).Get()));
  EXPECT_TRUE(events.DescribesEvents());
  DISPID changed = 0;
  ASSERT_TRUE(events.Lookup("LevelChanged", changed));
  EXPECT_TRUE(events.IsMethod(changed));
  EXPECT_EQ(events.Find(changed, INVOKE_FUNC)->mParameters.at(0).mType, VT_USERDEFINED);
}

TEST_F(DispInterfaceInfo, VariablesBecomePropertyFunctions) {
  ComPtr<ITypeLib> stdOle;
  ASSERT_EQ(LoadRegTypeLib(LIBID_StdOle, 2, 0, 0, stdOle.Receive()), S_OK);
  ComPtr<ITypeInfo> font;
  ASSERT_EQ(stdOle->GetTypeInfoOfGuid(IID_IFontDisp, font.Receive()), S_OK);
  VDispInterfaceInfo properties("Font", false);
  ASSERT_TRUE(properties.Build(font.Get()));
  const VFunctionInfo* get = properties.Find(DISPID_FONT_NAME, INVOKE_PROPERTYGET);
  ASSERT_NE(get, nullptr);
  // The interface's variables become a get and a put under one identifier. The value takes the
  // variable's name with __GetProperty or __SetProperty appended.
  EXPECT_EQ(get->mResult.mName, "Name__GetProperty");
  EXPECT_EQ(get->mResult.mType, VT_BSTR);
  const VFunctionInfo* put = properties.Find(DISPID_FONT_NAME, INVOKE_PROPERTYPUT);
  ASSERT_NE(put, nullptr);
  EXPECT_EQ(put->mParameters.at(0).mName, "Name__SetProperty");
  // Without type information, Build fails.
  EXPECT_FALSE(VDispInterfaceInfo("None", false).Build(nullptr));
}

TEST(OleFontType, TextsMakeFontsAndFontsMakeTexts) {
  const VSpecialOLEType_OleFont handler;
  // The first three fields are face, size and weight, as the property reads below show.
  const VVariantWrapper font = handler.FromText("Arial,10,400,0,1,0,0");
  ASSERT_EQ(font.Type(), VT_DISPATCH);
  IDispatch* dispatch = font.Variant().pdispVal;
  EXPECT_EQ(Text(dispatch, DISPID_FONT_NAME), "Arial");
  EXPECT_EQ(Text(dispatch, DISPID_FONT_SIZE), "10");
  EXPECT_EQ(Text(dispatch, DISPID_FONT_WEIGHT), "400");
  EXPECT_EQ(Text(dispatch, DISPID_FONT_ITALIC), "-1");
  // The text round-trips unchanged, and a font's integer form is its size, 10.
  EXPECT_EQ(handler.ToText(font.Variant()), "Arial,10,400,0,1,0,0");
  EXPECT_EQ(handler.ToInteger(font.Variant()), 10);

  // Only the face given: the rest keeps the defaults.
  const VVariantWrapper faceOnly = handler.FromText("Verdana");
  EXPECT_EQ(handler.ToText(faceOnly.Variant()), "Verdana,14,700,0,0,0,0");
  // An empty text still makes a font; the face falls back to its default as well.
  EXPECT_EQ(handler.ToText(handler.FromText("").Variant()), "times new roman,14,700,0,0,0,0");
  EXPECT_EQ(handler.ToText(VVariantWrapper(VT_I4, 5L).Variant()), "");  // no font, no text
}

TEST(VariantWrapper, NumbersBuildTheirTypes) {
  EXPECT_EQ(VVariantWrapper(VT_BSTR, 12L).ToText(), "12");
  // The element path in elem_ocx_test truncates 2.9 to 2 instead.
  EXPECT_EQ(VVariantWrapper(VT_I4, 2.9).Variant().lVal, 3);  // a real is rounded by the variant conversion
  const VVariantWrapper reference(VT_BYREF | VT_R8, 1.5);
  EXPECT_EQ(reference.Type(), VT_BYREF | VT_R8);
  EXPECT_EQ(*reference.Variant().pdblVal, 1.5);
  EXPECT_EQ(reference.ToDouble(), 1.5);
  EXPECT_EQ(VVariantWrapper(VT_UI1, 300L).Type(), VT_UI1);  // out of range: the type, no value
  EXPECT_EQ(VVariantWrapper(VT_UI1, 300L).Variant().bVal, 0);
  // Text given for a dispatch type makes no object, and its integer form is 0.
  EXPECT_EQ(VVariantWrapper(VT_DISPATCH, std::string("x")).ToInteger(), 0);
}

}  // namespace
