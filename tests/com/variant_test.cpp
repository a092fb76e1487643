/*
 * Table-driven checks of the platform's VARIANT conversions and copies. Each ConversionCase builds
 * a fresh source through the small constructors here, converts it into a destination that already
 * holds I4:99, and compares the HRESULT and the Describe() text of the result. The remaining tests
 * cover by-reference sources, in-place conversion, and copies taking their own share of a BSTR or
 * object. Every variant that owns a string or object is released with VariantClear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "com/com_test_support.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/text_conversion.h"

namespace {

using comtest::Describe;

// VariantInit runs before the tag is set, so a type whose fill writes nothing, such as VT_EMPTY or
// VT_NULL, still starts from a defined variant.
VARIANT Make(VARTYPE type, std::function<void(VARIANT&)> fill = {}) {
  VARIANT value;
  VariantInit(&value);
  value.vt = type;
  if (fill) fill(value);
  return value;
}

VARIANT I4(LONG v) { return Make(VT_I4, [v](VARIANT& x) { x.lVal = v; }); }
VARIANT R8(double v) { return Make(VT_R8, [v](VARIANT& x) { x.dblVal = v; }); }
VARIANT R4(float v) { return Make(VT_R4, [v](VARIANT& x) { x.fltVal = v; }); }
// VARIANT_TRUE is -1, so the table expects I4:-1 from true, and UI1:255 once all bits land in a
// byte.
VARIANT Bool(bool v) { return Make(VT_BOOL, [v](VARIANT& x) { x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }); }
VARIANT Cy(LONGLONG units) { return Make(VT_CY, [units](VARIANT& x) { x.cyVal.int64 = units; }); }
VARIANT Date(double v) { return Make(VT_DATE, [v](VARIANT& x) { x.date = v; }); }
// The variant owns the new BSTR, and the VariantClear calls in the tests release it.
VARIANT Text(const char* utf8) {
  return Make(VT_BSTR, [utf8](VARIANT& x) { x.bstrVal = prtwin::BstrFromOle(prtwin::OleFromUtf8(utf8)); });
}
// decVal shares its storage with the tag, so vt is written only after the decimal fields. For
// example, Decimal(125, 2, true) stands for -1.25.
VARIANT Decimal(ULONGLONG mantissa, BYTE scale, bool negative) {
  VARIANT value = Make(VT_EMPTY);
  value.decVal.Lo64 = mantissa;
  value.decVal.scale = scale;
  value.decVal.sign = negative ? DECIMAL_NEG : 0;
  value.vt = VT_DECIMAL;
  return value;
}

// One row of the conversion table. label names the generated test, and flags goes to
// VariantChangeType as its wFlags, for example VARIANT_ALPHABOOL.
struct ConversionCase {
  const char* label;
  std::function<VARIANT()> source;
  VARTYPE target;
  HRESULT expected;
  const char* result;  // Describe() of the result on success
  USHORT flags = 0;
};

// Lets gtest print a failing row by its label instead of its raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.label; }

class VariantChangeTypeTable : public testing::TestWithParam<ConversionCase> {};

TEST_P(VariantChangeTypeTable, Converts) {
  const ConversionCase& c = GetParam();
  VARIANT source = c.source();
  // The destination starts non-empty, so the check below can tell an untouched destination from
  // one that was cleared.
  VARIANT result = I4(99);
  EXPECT_EQ(VariantChangeType(&result, &source, c.flags, c.target), c.expected);
  // A failed conversion leaves the destination as it was.
  EXPECT_EQ(Describe(result), SUCCEEDED(c.expected) ? c.result : "I4:99");
  // Both are cleared because the source may hold a BSTR or a dispatch object and a successful
  // result may hold a new BSTR.
  VariantClear(&result);
  VariantClear(&source);
}

// The rows pin the rounding rules. Halves round to even, so 2.5 gives 2 and 3.5 gives 4. Currency
// is in units of 1/10000, so 12.34567 becomes 123457 and Cy(25000), which is 2.5, gives 2. Dates
// count days from 30 Dec 1899, so 36526.75 is 1/1/2000 at 6 PM. The decimal overflow row uses
// 2^96, one above the largest 96-bit mantissa.
const ConversionCase kConversions[] = {
    {"integer to text", [] { return I4(-12); }, VT_BSTR, S_OK, "BSTR:-12"},
    {"text to integer", [] { return Text(" 12 "); }, VT_I4, S_OK, "I4:12"},
    {"text with separators", [] { return Text("1,234.5"); }, VT_R8, S_OK, "R8:1234.5"},
    {"text with exponent", [] { return Text("-2.5e2"); }, VT_I2, S_OK, "I2:-250"},
    {"text that is no number", [] { return Text("abc"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"empty text", [] { return Text(""); }, VT_R8, DISP_E_TYPEMISMATCH, ""},
    {"text above a byte", [] { return Text("300"); }, VT_UI1, DISP_E_OVERFLOW, ""},
    {"negative to unsigned", [] { return I4(-1); }, VT_UI4, DISP_E_OVERFLOW, ""},
    {"unsigned above signed", [] { return Make(VT_UI4, [](VARIANT& x) { x.ulVal = 0xFFFFFFFF; }); }, VT_I4,
     DISP_E_OVERFLOW, ""},
    {"half rounds to even, down", [] { return R8(2.5); }, VT_I4, S_OK, "I4:2"},
    {"half rounds to even, up", [] { return R8(3.5); }, VT_I4, S_OK, "I4:4"},
    {"negative half", [] { return R8(-2.5); }, VT_I2, S_OK, "I2:-2"},
    {"real too large", [] { return R8(1e10); }, VT_I4, DISP_E_OVERFLOW, ""},
    {"real to single too large", [] { return R8(1e300); }, VT_R4, DISP_E_OVERFLOW, ""},
    {"single to text", [] { return R4(0.1f); }, VT_BSTR, S_OK, "BSTR:0.1"},
    {"double to text", [] { return R8(0.1); }, VT_BSTR, S_OK, "BSTR:0.1"},
    {"large double to text", [] { return R8(1e20); }, VT_BSTR, S_OK, "BSTR:1E+20"},
    {"true to integer", [] { return Bool(true); }, VT_I4, S_OK, "I4:-1"},
    {"true to byte sets every bit", [] { return Bool(true); }, VT_UI1, S_OK, "UI1:255"},
    {"true to text", [] { return Bool(true); }, VT_BSTR, S_OK, "BSTR:-1"},
    {"true to word", [] { return Bool(true); }, VT_BSTR, S_OK, "BSTR:True", VARIANT_ALPHABOOL},
    {"text false", [] { return Text("FALSE"); }, VT_BOOL, S_OK, "BOOL:0"},
    {"text true", [] { return Text("true"); }, VT_BOOL, S_OK, "BOOL:-1"},
    {"text number to bool", [] { return Text("2"); }, VT_BOOL, S_OK, "BOOL:-1"},
    {"text maybe", [] { return Text("maybe"); }, VT_BOOL, DISP_E_TYPEMISMATCH, ""},
    {"real to currency rounds to four places", [] { return R8(12.34567); }, VT_CY, S_OK, "CY:123457"},
    {"currency to text", [] { return Cy(15000); }, VT_BSTR, S_OK, "BSTR:1.5"},
    {"currency to integer", [] { return Cy(25000); }, VT_I4, S_OK, "I4:2"},
    {"text to currency overflows", [] { return Text("1e20"); }, VT_CY, DISP_E_OVERFLOW, ""},
    {"text to decimal", [] { return Text("-12.3456789"); }, VT_DECIMAL, S_OK, "DEC:-123456789/10^7"},
    {"decimal to real", [] { return Decimal(125, 2, false); }, VT_R8, S_OK, "R8:1.25"},
    {"decimal to text", [] { return Decimal(125, 2, true); }, VT_BSTR, S_OK, "BSTR:-1.25"},
    {"decimal too large", [] { return Text("79228162514264337593543950336"); }, VT_DECIMAL, DISP_E_OVERFLOW, ""},
    {"decimal rounds long fractions", [] { return Text("0.12345678901234567890123456789"); }, VT_DECIMAL, S_OK,
     "DEC:1234567890123456789012345679/10^28"},
    {"date to text", [] { return Date(36526.75); }, VT_BSTR, S_OK, "BSTR:1/1/2000 6:00:00 PM"},
    {"day to text", [] { return Date(36526); }, VT_BSTR, S_OK, "BSTR:1/1/2000"},
    {"time to text", [] { return Date(0.25); }, VT_BSTR, S_OK, "BSTR:6:00:00 AM"},
    {"text to date", [] { return Text("2000-01-01 18:00"); }, VT_DATE, S_OK, "DATE:36526.75"},
    {"US text to date", [] { return Text("1/1/2000 6:00 PM"); }, VT_DATE, S_OK, "DATE:36526.75"},
    {"impossible date", [] { return Text("2/30/2000"); }, VT_DATE, DISP_E_TYPEMISMATCH, ""},
    {"date out of range", [] { return R8(1e9); }, VT_DATE, DISP_E_OVERFLOW, ""},
    {"empty to integer", [] { return Make(VT_EMPTY); }, VT_I4, S_OK, "I4:0"},
    {"empty to text", [] { return Make(VT_EMPTY); }, VT_BSTR, S_OK, "BSTR:"},
    {"null to integer", [] { return Make(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"error to integer", [] { return Make(VT_ERROR); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
    {"to a by-reference type", [] { return I4(1); }, VT_BYREF | VT_I4, DISP_E_BADVARTYPE, ""},
    {"to an unknown type", [] { return I4(1); }, 0x77, DISP_E_BADVARTYPE, ""},
    {"object by its value property", [] {
       // The variant holds the new object and releases it when the test clears the source, which
       // reads its value property (42) to make the text.
       return Make(VT_DISPATCH, [](VARIANT& x) { x.pdispVal = new comtest::ValueObject(42); });
     },
     VT_BSTR, S_OK, "BSTR:42"},
    {"object without its value property", [] {
       // VARIANT_NOVALUEPROP forbids reading the value property, so the same object cannot
       // convert.
       return Make(VT_DISPATCH, [](VARIANT& x) { x.pdispVal = new comtest::ValueObject(42); });
     },
     VT_I4, DISP_E_TYPEMISMATCH, "", VARIANT_NOVALUEPROP},
    {"large integer to real", [] { return Make(VT_I8, [](VARIANT& x) { x.llVal = 1LL << 40; }); }, VT_R8, S_OK,
     "R8:1099511627776"},
};

// gtest names must be alphanumeric or underscore, so every other character becomes '_'; "true to
// byte sets every bit" becomes true_to_byte_sets_every_bit.
INSTANTIATE_TEST_SUITE_P(Cases, VariantChangeTypeTable, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                           std::string name;
                           // The cast keeps isalnum away from negative char values, which it does
                           // not accept.
                           for (const char* p = info.param.label; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(Variant, ByReferenceSourceIsFollowed) {
  LONG seven = 7;
  // A by-reference variant points at storage it does not own, so reference is never cleared; seven
  // outlives every use.
  VARIANT reference = Make(VT_BYREF | VT_I4, [&seven](VARIANT& x) { x.plVal = &seven; });
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(VariantChangeType(&result, &reference, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(result), "BSTR:7");
  VariantClear(&result);

  VARIANT inner = Text("inner");
  VARIANT outer = Make(VT_BYREF | VT_VARIANT, [&inner](VARIANT& x) { x.pvarVal = &inner; });
  // VariantCopyInd copies the variant that outer points to, not the reference itself.
  ASSERT_EQ(VariantCopyInd(&result, &outer), S_OK);
  EXPECT_EQ(Describe(result), "BSTR:inner");
  EXPECT_NE(result.bstrVal, inner.bstrVal);  // a copy of its own
  VariantClear(&result);
  // Only inner owns its BSTR; outer is a bare pointer to it and needs no clearing.
  VariantClear(&inner);
}

// Source and destination are the same variant; 41.5 is a half and rounds to the even 42.
TEST(Variant, ConvertsInPlace) {
  VARIANT value = Text("41.5");
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_I4), S_OK);
  EXPECT_EQ(Describe(value), "I4:42");
}

// gLiveObjects counts ValueObjects still alive, so it shows whether VariantCopy took its own
// reference.
TEST(Variant, CopiesOwnWhatTheyHold) {
  {
    VARIANT object = Make(VT_DISPATCH, [](VARIANT& x) { x.pdispVal = new comtest::ValueObject(1); });
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &object), S_OK);
    EXPECT_EQ(VariantClear(&object), S_OK);
    EXPECT_EQ(comtest::gLiveObjects, 1);  // the copy still holds it
    EXPECT_EQ(VariantClear(&copy), S_OK);
  }
  // Once both holders are cleared, the object is gone.
  EXPECT_EQ(comtest::gLiveObjects, 0);

  VARIANT text = Text("abc");
  // The destination already holds a value, which VariantCopy must clear before it copies.
  VARIANT copy = I4(5);
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(Describe(copy), "BSTR:abc");
  VariantClear(&text);
  VariantClear(&copy);

  // The tag is one the platform does not know, so both clearing and copying refuse it; copy was
  // emptied by the clear above.
  VARIANT unknownType = Make(0x77);
  EXPECT_EQ(VariantClear(&unknownType), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&copy, &unknownType), DISP_E_BADVARTYPE);
}

}  // namespace
