/*
 * Tests the reader of control description files. Each test writes INI text into a temporary
 * folder, builds a VOCXInit on that path and inspects the records it yields through Lookup,
 * IsDescribed and Records. The fixture installs English resources and a scripted UI responder, so
 * any message box the reader raises is captured and can be counted instead of shown. The cases
 * cover format versions and the section prefixes they select, limit-function lists, value parsing
 * by type, duplicate names, bad class identifiers, function-state checks, unreadable files,
 * copying records and listing a folder. A last test covers the VVarType name table.
 */
#include "activex/ocx_init.h"

#include <gtest/gtest.h>

#include <chrono>

#include "activex/var_type.h"
#include "common/english_resources.h"
#include "common/temp_dir.h"
#include "platform/ui/scripted_ui_responder.h"

namespace {

// The general section every file in these tests starts with. It names the library and announces
// one control; tests may add an IniFileFormatVersion line right after it.
constexpr const char* kGeneral =
    "; ActiveX control description file for Panels\n"
    "[general]\nLibraryName=SampleControls.dll\nNumberOfStandardControls=1\n";
// The control1 section. The CLSID is written without braces, the form that
// BadClassIdentifierStopsTheFile shows is accepted. InitStorage and ToolboxBitmapID are read back
// in FormatVersionsNameTheirSections.
constexpr const char* kControl =
    "[control1]\nName=BarGauge\nVersion=1.0\nCLSID=4d1c6a10-7e2b-4c3d-9a10-2b3c4d5e6f70\nInitStorage=1\n"
    "ToolboxBitmapID=101\n";
// Function sections; "@" stands for the section prefix of the version.
constexpr const char* kFunctions =
    "[@_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_R8\nparameter1_default=2.5\n"
    "ValExchangeParameter=1\n"
    "[@_GetPropFunc]\nName=Value\nNumberOfParameters=0\nRetVal_type=VT_R8\n"
    "[@_ChangeEvent]\nName=Change\nNumberOfRetVals=1\nRetVal1_type=VT_R8\nUseRetVal=1\n";
// Upper-limit functions are numbered 1, 2 and 4, so the gap at 3 ends the list after two entries.
// Limit parameters take a fixed parameterN_value instead of a default. No lower-limit sections are
// given, so that list stays empty.
constexpr const char* kLimits =
    "[control1_UpperLimitExceededFunction_1]\nName=SetAlarm\nNumberOfParameters=1\nparameter1_type=VT_BOOL\n"
    "parameter1_value=1\n"
    "[control1_UpperLimitExceededFunction_2]\nName=Beep\n"
    "[control1_UpperLimitExceededFunction_4]\nName=AfterTheGap\n"
    "[control1_ResetAlarmStateFunction_1]\nName=SetAlarm\nNumberOfParameters=1\nparameter1_type=VT_BOOL\n"
    "parameter1_value=0\n";

// Puts the prefix in place of every '@'. For example, "[@_GetPropFunc]" with "control1" becomes
// "[control1_GetPropFunc]".
std::string WithPrefix(std::string text, const std::string& prefix) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) text.replace(at, 1, prefix);
  return text;
}

// mUi is declared before mResponder, so it already exists when the responder binds to it and is
// destroyed after the responder lets it go.
class OcxInit : public testing::Test {
 protected:
  OcxInit() : mResponder(mUi) { commontest::UseEnglishResources(); }

  // Writes the text to controls.ini, reads it and expects the name to be both found and described.
  // On failure the file text is printed, and the test goes on with a default record.
  VOCXDataStruct_t Read(const std::string& content, const std::string& name = "BarGauge") {
    const VOCXInit reader(mFolder.Write("controls.ini", content));
    VOCXDataStruct_t record;
    EXPECT_TRUE(reader.Lookup(name, record)) << content;
    EXPECT_TRUE(reader.IsDescribed(name));
    return record;
  }

  commontest::TempDir mFolder;
  prtwin::ScriptedUiResponder mUi;
  prtwin::ScopedUiResponder mResponder;
};

// The version decides the prefix of the function sections: version 1 uses the control's Name,
// while 2 and 3 use the section name control1. A missing key reads as version 3, and limit
// functions are read only from version 3 on.
TEST_F(OcxInit, FormatVersionsNameTheirSections) {
  const struct {
    const char* version;  // the general key's line, empty: missing
    const char* prefix;
    int32_t expectedVersion;
    bool limitsRead;
  } kCases[] = {
      {"IniFileFormatVersion=1\n", "BarGauge", 1, false},
      {"IniFileFormatVersion=2\n", "control1", 2, false},
      {"IniFileFormatVersion=3\n", "control1", 3, true},
      {"", "control1", 3, true},
  };
  for (const auto& c : kCases) {
    // The file is assembled in order: general section, version line (possibly empty), control
    // section, prefixed function sections, then limits.
    const VOCXDataStruct_t record =
        Read(std::string(kGeneral) + c.version + kControl + WithPrefix(kFunctions, c.prefix) + kLimits);
    SCOPED_TRACE(c.version);
    EXPECT_EQ(record.mIniFileFormatVersion, c.expectedVersion);
    EXPECT_EQ(record.mState, Valid);
    EXPECT_EQ(record.mLibraryName, "SampleControls.dll");
    // Data1 holds the first eight hex digits of the CLSID text.
    EXPECT_EQ(record.mClassId.Data1, 0x4D1C6A10u);
    EXPECT_TRUE(record.mInitStorage);
    EXPECT_EQ(record.mToolboxBitmapID, 101);
    EXPECT_EQ(record.mSetPropFunc.mState, Valid);
    // The default text "2.5" is parsed according to the declared VT_R8 type.
    EXPECT_EQ(record.mSetPropFunc.mParameterValues.at(0).Variant().dblVal, 2.5);
    EXPECT_EQ(record.mGetPropFunc.mState, Valid);
    EXPECT_EQ(record.mGetPropFunc.mReturnType, VT_R8);
    EXPECT_EQ(record.mChangeEvent.mState, Valid);
    // The upper list is empty exactly when this version skips the limit sections.
    EXPECT_EQ(record.mUpperLimitExceededEmpty, !c.limitsRead);
    EXPECT_EQ(record.mLowerLimitExceededEmpty, true);
  }
}

// With no version key the format is 3, so limit sections are read. Function 4 lies past the gap at
// 3 and is dropped.
TEST_F(OcxInit, LimitListsEndAtTheFirstGap) {
  const VOCXDataStruct_t record = Read(std::string(kGeneral) + kControl + WithPrefix(kFunctions, "control1") + kLimits);
  ASSERT_EQ(record.mUpperLimitExceeded.size(), 2u);
  EXPECT_EQ(record.mUpperLimitExceeded[0].mName, "SetAlarm");
  EXPECT_EQ(record.mUpperLimitExceeded[0].mParameterValues[0].Variant().boolVal, VARIANT_TRUE);
  EXPECT_EQ(record.mUpperLimitExceeded[1].mName, "Beep");
  EXPECT_EQ(record.mUpperLimitExceeded[1].mNumberOfParameters, 0);  // missing: no parameters
  ASSERT_EQ(record.mResetAlarmState.size(), 1u);
  EXPECT_EQ(record.mResetAlarmState[0].mParameterValues[0].Variant().boolVal, VARIANT_FALSE);
}

// Each default text is converted by its parameter's type, never as free text. The six cases show
// the character, boolean, by-reference, alias and overflow rules.
TEST_F(OcxInit, ValueTextsFollowTheirTypes) {
  const VOCXDataStruct_t record = Read(std::string(kGeneral) + kControl +
                                       "[control1_SetPropFunc]\nName=Put\nNumberOfParameters=6\n"
                                       "parameter1_type=VT_UI1\nparameter1_default=1\n"
                                       "parameter2_type=VT_BOOL\nparameter2_default=false\n"
                                       "parameter3_type=VT_BOOL\nparameter3_default=0ff\n"
                                       "parameter4_type=VT_PI4\nparameter4_default=-12abc\n"
                                       "parameter5_type=VT_USERDEFINED\nparameter5_default=Red\n"
                                       "parameter6_type=VT_I2\nparameter6_default=99999999999\n"
                                       "ValExchangeParameter=5\n");
  const auto& values = record.mSetPropFunc.mParameterValues;
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[0].Variant().bVal, 49);  // the character "1", not the number
  EXPECT_EQ(values[1].Variant().boolVal, VARIANT_TRUE);  // only a leading "0" is false
  EXPECT_EQ(values[2].Variant().boolVal, VARIANT_FALSE);
  // VT_PI4 becomes a by-reference I4 pointing at stored storage. Only the leading integer of
  // "-12abc" is kept, giving -12.
  EXPECT_EQ(values[3].Type(), VT_BYREF | VT_I4);
  EXPECT_EQ(*values[3].Variant().plVal, -12);
  // A VT_USERDEFINED default is held as its text in a BSTR.
  EXPECT_EQ(values[4].Type(), VT_BSTR);
  EXPECT_EQ(values[4].ToText(), "Red");
  EXPECT_EQ(values[5].Type(), VT_I2);  // a number too large for atoi is cut, not undefined
  EXPECT_EQ(record.mSetPropFunc.mState, Valid);
}

// Both sections carry the name Twin, and Records keeps a single entry: the later one, with Version
// 2.
TEST_F(OcxInit, DuplicateNamesKeepTheLaterControl) {
  const VOCXInit reader(mFolder.Write(
      "two.ini", "[general]\nLibraryName=Lib.dll\nNumberOfStandardControls=2\n"
                 "[control1]\nName=Twin\nVersion=1\nCLSID=00000000-0000-0000-0000-000000000001\n"
                 "[control2]\nName=Twin\nVersion=2\nCLSID=00000000-0000-0000-0000-000000000002\n"));
  VOCXDataStruct_t record;
  ASSERT_TRUE(reader.Lookup("Twin", record));
  EXPECT_EQ(record.mVersion, "2");
  EXPECT_EQ(reader.Records().size(), 1u);
  EXPECT_FALSE(reader.Lookup("twin", record));  // names compare case-sensitively
}

// The file announces three controls, but format version 4 makes the reader stop before any of
// them. It shows exactly one message box, whose text is that resource string.
TEST_F(OcxInit, NewerFormatShowsItsMessageOnceAndStops) {
  const VOCXInit reader(mFolder.Write("new.ini", std::string("[general]\nLibraryName=Lib.dll\n"
                                                             "NumberOfStandardControls=3\nIniFileFormatVersion=4\n") +
                                                     kControl));
  EXPECT_TRUE(reader.Records().empty());
  ASSERT_EQ(mUi.MessageBoxRequests().size(), 1u);
  EXPECT_EQ(mUi.MessageBoxRequests()[0].text, prt::VStaticLink::LoadString(21509));
}

// The braces around the second CLSID end the whole file there. The valid third control is never
// read, and no message box is shown for it.
TEST_F(OcxInit, BadClassIdentifierStopsTheFile) {
  const VOCXInit reader(mFolder.Write(
      "bad.ini", "[general]\nLibraryName=Lib.dll\nNumberOfStandardControls=3\n"
                 "[control1]\nName=First\nCLSID=00000000-0000-0000-0000-000000000001\n"
                 "[control2]\nName=Broken\nCLSID={00000000-0000-0000-0000-000000000002}\n"
                 "[control3]\nName=Third\nCLSID=00000000-0000-0000-0000-000000000003\n"));
  EXPECT_TRUE(reader.IsDescribed("First"));
  EXPECT_FALSE(reader.IsDescribed("Broken"));
  EXPECT_FALSE(reader.IsDescribed("Third"));
  EXPECT_TRUE(mUi.MessageBoxRequests().empty());
}

// Each case holds function sections with the states expected for set, get and event. A get without
// RetVal_type counts as NotPresent, not Invalid. An event with zero values and UseRetVal=0 is
// Valid.
TEST_F(OcxInit, FunctionStatesFromTheirDescriptions) {
  const struct {
    const char* label;
    const char* sections;
    VOCXFuncState set;
    VOCXFuncState get;
    VOCXFuncState event;
  } kCases[] = {
      {"none described", "", NotPresent, NotPresent, NotPresent},
      {"set without parameters", "[control1_SetPropFunc]\nName=S\nNumberOfParameters=0\n", Invalid, NotPresent,
       NotPresent},
      {"exchange parameter not supported",
       "[control1_SetPropFunc]\nName=S\nNumberOfParameters=1\nparameter1_type=VT_FOO\nValExchangeParameter=1\n",
       Invalid, NotPresent, NotPresent},
      {"exchange parameter beyond the count",
       "[control1_SetPropFunc]\nName=S\nNumberOfParameters=1\nparameter1_type=VT_I4\nValExchangeParameter=2\n",
       Invalid, NotPresent, NotPresent},
      {"negative exchange parameter",
       "[control1_SetPropFunc]\nName=S\nNumberOfParameters=1\nparameter1_type=VT_I4\nValExchangeParameter=-1\n",
       Invalid, NotPresent, NotPresent},
      {"absurd parameter count",
       "[control1_SetPropFunc]\nName=S\nNumberOfParameters=2000000000\nValExchangeParameter=1\n", Invalid,
       NotPresent, NotPresent},
      {"negative parameter count", "[control1_GetPropFunc]\nName=G\nNumberOfParameters=-7\nRetVal_type=VT_I4\n",
       NotPresent, Invalid, NotPresent},
      {"get without a return type", "[control1_GetPropFunc]\nName=G\nNumberOfParameters=0\n", NotPresent,
       NotPresent, NotPresent},
      {"event uses a value it lacks", "[control1_ChangeEvent]\nName=E\nNumberOfRetVals=1\nRetVal1_type=VT_I4\n"
                                      "UseRetVal=2\n",
       NotPresent, NotPresent, Invalid},
      {"event value not supported", "[control1_ChangeEvent]\nName=E\nNumberOfRetVals=1\nUseRetVal=1\n", NotPresent,
       NotPresent, Invalid},
      {"absurd event count", "[control1_ChangeEvent]\nName=E\nNumberOfRetVals=2000000000\nUseRetVal=0\n",
       NotPresent, NotPresent, Invalid},
      {"event read back by get", "[control1_ChangeEvent]\nName=E\nNumberOfRetVals=0\nUseRetVal=0\n", NotPresent,
       NotPresent, Valid},
  };
  for (const auto& c : kCases) {
    // The clock starts before the file is read. Counts of 2000000000 must therefore be rejected
    // without being iterated.
    const auto start = std::chrono::steady_clock::now();
    const VOCXDataStruct_t record = Read(std::string(kGeneral) + kControl + c.sections);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(record.mSetPropFunc.mState, c.set);
    EXPECT_EQ(record.mGetPropFunc.mState, c.get);
    EXPECT_EQ(record.mChangeEvent.mState, c.event);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // counts are never looped over
  }
}

// Each content yields no records: a missing general or control section, a huge or negative control
// count, or raw bytes. The explicit length 18 keeps the embedded NUL bytes in the string.
TEST_F(OcxInit, FilesThatDescribeNothing) {
  const struct {
    const char* label;
    std::string content;
  } kCases[] = {
      {"no general section", std::string(kControl)},
      {"no control section", "[general]\nLibraryName=L.dll\nNumberOfStandardControls=2000000000\n"},
      {"negative count", std::string("[general]\nLibraryName=L.dll\nNumberOfStandardControls=-3\n") + kControl},
      {"binary garbage", std::string("\x7F" "ELF\x02\x01\x01\0\0\0[\xFF\xFE=\n\0\x01", 18)},
  };
  for (const auto& c : kCases) {
    const VOCXInit reader(mFolder.Write("nothing.ini", c.content));
    EXPECT_TRUE(reader.Records().empty()) << c.label;
  }
  // A path that does not exist and a folder path both give empty records rather than failing.
  EXPECT_TRUE(VOCXInit(mFolder.PathOf("missing.ini")).Records().empty());
  EXPECT_TRUE(VOCXInit(mFolder.Path().string()).Records().empty());  // a directory is no file
}

// A VT_PBSTR default points into storage owned by its record. The copy's pointer must differ while
// its text matches, so each record can be destroyed alone.
TEST_F(OcxInit, RecordsCopyWithTheirReferences) {
  const VOCXDataStruct_t record = Read(std::string(kGeneral) + kControl +
                                       "[control1_SetPropFunc]\nName=S\nNumberOfParameters=1\n"
                                       "parameter1_type=VT_PBSTR\nparameter1_default=text\nValExchangeParameter=1\n");
  VOCXDataStruct_t copy = record;
  const VARIANT& original = record.mSetPropFunc.mParameterValues[0].Variant();
  const VARIANT& copied = copy.mSetPropFunc.mParameterValues[0].Variant();
  EXPECT_EQ(copied.vt, VT_BYREF | VT_BSTR);
  EXPECT_NE(copied.pbstrVal, original.pbstrVal);  // each points into its own storage
  EXPECT_EQ(copy.mSetPropFunc.mParameterValues[0].ToText(), "text");
}

// Only files ending in .ini, in any letter case, are scanned, so c.txt is skipped. Within a file,
// names stop at the first missing control number, so AfterGap is left out. The expected order
// lists a.ini's names before b.ini's.
TEST_F(OcxInit, ListsTheNamesOfEveryFile) {
  mFolder.Write("a.ini", "[control1]\nName=One\n[control2]\nName=Two\n[control4]\nName=AfterGap\n");
  mFolder.Write("b.INI", "[control1]\nName=Three\n");
  mFolder.Write("c.txt", "[control1]\nName=NotADescription\n");
  EXPECT_EQ(VOCXInit::ListControlNames(mFolder.Path().string()),
            (std::vector<std::string>{"One", "Two", "Three"}));
}

// CodeOf matches names case-sensitively and maps unknown or unsupported names to VT_EMPTY. NameOf
// writes a by-reference code with a VT_P prefix, for example VT_BYREF|VT_I2 as "VT_PI2".
TEST(VarType, NamesCodesAndDescriptions) {
  EXPECT_EQ(VVarType::CodeOf("VT_PBOOL"), VT_BYREF | VT_BOOL);
  EXPECT_EQ(VVarType::CodeOf("VT_USERDEFINED"), 29);
  EXPECT_EQ(VVarType::CodeOf("vt_i4"), VT_EMPTY);  // case-sensitive
  EXPECT_EQ(VVarType::CodeOf(VVarType::kUnsupportedName), VT_EMPTY);
  EXPECT_EQ(VVarType::NameOf(VT_BYREF | VT_I2), "VT_PI2");
  EXPECT_EQ(VVarType::NameOf(VT_EMPTY), "VT_EMPTY");
  EXPECT_EQ(VVarType("VT_DISPATCH").Description(), "IDispatch.Far*");
  EXPECT_EQ(VVarType(VVarType::kUnsupportedName).Description(), "Parameter type not supported");
}

}  // namespace
