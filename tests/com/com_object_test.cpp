/*
 * Tests the COM building blocks: the ComObject template's QueryInterface and reference counting
 * through a test control whose interfaces extend others, GUID parsing and formatting, BSTR
 * allocation and conversion between UTF-8, UTF-16 and the ANSI code page, and the Win32 text
 * conversion size rules. Test objects count themselves in comtest::gLiveObjects, so a test can
 * check that every reference it took was given back.
 */
#include <gtest/gtest.h>

#include "com/com_test_support.h"
#include "prtwin/com/bstr.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/connection_point.h"
#include "prtwin/com/ole_embedding.h"
#include "prtwin/com/text_conversion.h"

namespace {

using comtest::gLiveObjects;

// An object with interfaces that extend others, to test QueryInterface.
class Control final : public prtwin::ComObject<IOleInPlaceObject, IPersistStreamInit, IProvideClassInfo2> {
 public:
  // Every method is a stub; only the interface list matters, since IOleInPlaceObject extends
  // IOleWindow, IPersistStreamInit extends IPersist and IProvideClassInfo2 extends
  // IProvideClassInfo, so QueryInterface must also answer for those bases.
  Control() { ++gLiveObjects; }
  HRESULT GetWindow(HWND*) override { return E_NOTIMPL; }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override { return S_OK; }
  HRESULT UIDeactivate() override { return S_OK; }
  HRESULT SetObjectRects(LPCRECT, LPCRECT) override { return S_OK; }
  HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT GetClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT Load(LPSTREAM) override { return S_OK; }
  HRESULT Save(LPSTREAM, BOOL) override { return S_OK; }
  HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT InitNew() override { return S_OK; }
  HRESULT GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetGUID(DWORD, GUID*) override { return E_NOTIMPL; }

 private:
  // The destructor is private, so the object can only be deleted through its last Release.
  ~Control() override { --gLiveObjects; }
};

// Returns the object's IUnknown for comparison only: the reference the query adds is released at
// once, so the pointer is valid only while the caller holds another reference.
IUnknown* Identity(IUnknown* object) {
  IUnknown* identity = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  identity->Release();
  return identity;
}

TEST(ComObject, QueryInterfaceFollowsTheRules) {
  {
    auto control = prtwin::ComPtr<Control>::Attach(new Control);
    const auto window = control.As<IOleWindow>();
    const auto persist = control.As<IPersist>();
    const auto classInfo = control.As<IProvideClassInfo>();
    ASSERT_TRUE(window && persist && classInfo);
    // Every interface leads to the same identity, and back to every other.
    EXPECT_EQ(Identity(window.Get()), Identity(persist.Get()));
    EXPECT_EQ(Identity(classInfo.Get()), Identity(static_cast<IPersist*>(control.Get())));
    EXPECT_TRUE(persist.As<IOleInPlaceObject>());
    EXPECT_TRUE(window.As<IPersistStreamInit>());
    // Asking for an interface twice gives the same pointer.
    EXPECT_EQ(control.As<IPersist>().Get(), persist.Get());

    // Seeded with a non-null value to show that a failed query writes null into the out pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(control->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // A null out pointer is refused with E_POINTER instead of being written to.
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  }
  // Every ComPtr left scope above, so the count must be back to zero.
  EXPECT_EQ(gLiveObjects, 0);
}

// Traced counts: new gives 1, AddRef 2, the query 3, then Release brings it back to 2, 1 and 0,
// where the object deletes itself and the live count falls to 0.
TEST(ComObject, ReferenceCountsBalance) {
  auto* control = new Control;
  EXPECT_EQ(control->AddRef(), 2u);
  IPersist* persist = nullptr;
  ASSERT_EQ(control->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
  EXPECT_EQ(persist->Release(), 2u);
  EXPECT_EQ(control->Release(), 1u);
  EXPECT_EQ(gLiveObjects, 1);
  EXPECT_EQ(control->Release(), 0u);
  EXPECT_EQ(gLiveObjects, 0);
}

TEST(Guid, TextFormsRoundTrip) {
  CLSID clsid{};
  // Lower-case hex digits are accepted on input; StringFromGUID2 writes upper case.
  ASSERT_EQ(CLSIDFromString(u"{b196B284-BAB4-101A-B69C-00AA00341D07}", &clsid), S_OK);
  EXPECT_EQ(clsid, IID_IConnectionPointContainer);
  OLECHAR text[39];
  // The 38 characters with braces plus the terminator need 39 units; one unit fewer returns 0.
  EXPECT_EQ(StringFromGUID2(clsid, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{B196B284-BAB4-101A-B69C-00AA00341D07}");
  EXPECT_EQ(StringFromGUID2(clsid, text, 38), 0);
}

TEST(Guid, MalformedTextIsRefused) {
  const char16_t* const kBad[] = {
      u"",
      u"B196B284-BAB4-101A-B69C-00AA00341D07",    // no braces
      u"{B196B284-BAB4-101A-B69C-00AA00341D0}",   // a digit short
      u"{B196B284-BAB4-101A-B69C-00AA00341D077}", // a digit more
      u"{B196B284+BAB4-101A-B69C-00AA00341D07}",  // wrong separator
      u"{G196B284-BAB4-101A-B69C-00AA00341D07}",  // not hexadecimal
      u"{B196B284-BAB4-101A-B69C-00AA00341D07}x", // trailing text
  };
  // Each text must fail with CO_E_CLASSSTRING and must also reset the output, which starts as
  // IID_IDispatch, to CLSID_NULL.
  for (const char16_t* text : kBad) {
    CLSID clsid = IID_IDispatch;
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING) << prtwin::Utf8FromOle(text);
    EXPECT_EQ(clsid, CLSID_NULL);
  }
  GUID guid{};
  // A null text is reported as a failure rather than read.
  EXPECT_FALSE(prtwin::GuidFromText(nullptr, &guid));
}

TEST(Bstr, NonAsciiTextRoundTrips) {
  const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";  // "Grüße € 😀"
  // Five letters, two spaces, the euro sign and a surrogate pair make 10 UTF-16 units, which is 20
  // bytes.
  BSTR text = prtwin::BstrFromOle(prtwin::OleFromUtf8(utf8));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 10u);  // the emoji takes two 16-bit units
  EXPECT_EQ(SysStringByteLen(text), 20u);
  // A BSTR keeps a zero unit just past its counted length.
  EXPECT_EQ(text[SysStringLen(text)], 0);
  EXPECT_EQ(prtwin::Utf8FromOle(prtwin::OleView(text)), utf8);
  // Windows-1252 keeps what it has and marks the rest.
  EXPECT_EQ(prtwin::AnsiFromBstr(text), "Gr\xFC\xDF" "e \x80 ??");
  SysFreeString(text);

  // Bytes read in the ANSI code page map to their Unicode characters.
  BSTR ansi = prtwin::BstrFromAnsi("\x80\xFC");
  EXPECT_EQ(prtwin::OleView(ansi), u"\u20AC\u00FC");
  SysFreeString(ansi);
}

TEST(Bstr, LengthsZerosAndNull) {
  // The explicit length keeps the embedded zero, so the length is 3, not 1.
  BSTR withZero = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(withZero), 3u);
  // Reallocating to a longer text returns true and replaces the contents.
  EXPECT_TRUE(SysReAllocString(&withZero, u"longer text"));
  EXPECT_EQ(prtwin::OleView(withZero), u"longer text");
  SysFreeString(withZero);

  // A byte length of 3 gives a character length of 1, the odd byte rounded away, while the bytes
  // stay zero-terminated for EXPECT_STREQ.
  BSTR odd = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(odd), 3u);
  EXPECT_EQ(SysStringLen(odd), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(odd), "abc");
  SysFreeString(odd);

  // Null stands for an empty BSTR: its length is 0, allocating from null returns null, and freeing
  // null is allowed.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(TextConversion, Win32SizeRules) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, nullptr, 0), 3);  // counts the zero
  WCHAR wide[3];
  // A buffer of exactly 3 takes both characters and the zero.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, wide, 3), 3);
  EXPECT_EQ(wide[0], u'\u20AC');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, wide, 2), 0);  // too small
  char narrow[8];
  BOOL usedDefault = FALSE;
  // U+0416 has no byte in the ANSI code page, so the given default "#" replaces it and usedDefault
  // is set; with an explicit length of 2 no terminator is written or counted.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u0416", 2, narrow, 8, "#", &usedDefault), 2);
  EXPECT_EQ(std::string(narrow, 2), "a#");
  EXPECT_TRUE(usedDefault);
  // A null buffer with size 0 asks for the size needed: U+0416 takes 2 bytes in UTF-8.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u0416", 1, nullptr, 0, nullptr, nullptr), 2);
  EXPECT_EQ(MultiByteToWideChar(437, 0, "x", 1, wide, 3), 0);  // unknown code page
  // Malformed UTF-8 becomes the replacement character, never more bytes.
  EXPECT_EQ(prtwin::OleFromUtf8("a\xC3"), u"a\uFFFD");
  // A three-byte overlong sequence still gives a single replacement character.
  EXPECT_EQ(prtwin::OleFromUtf8("\xE0\x80\x80"), u"\uFFFD");
}

}  // namespace
