/*
 * Tests VOCXManager, the singleton that finds a control's description in a primary or fallback
 * folder, loads its library and keeps per-library reference counts. It also reports problems in
 * message boxes and checks a live control against its description. The fixture links the sample
 * control library as Controls.so into both folders and points the manager at them. Its destructor
 * destroys the singleton, so each test starts from an empty manager. Whether a library is loaded
 * is observed through GetModuleHandleA, and message boxes through the scripted responder.
 */
#include "activex/ocx_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "activex/control_test_support.h"
#include "common/english_resources.h"
#include "common/temp_dir.h"
#include "platform/ui/scripted_ui_responder.h"

namespace {

using prtwin::ComPtr;

// The class id used by default in descriptions. The "no class factory" case shows that another id
// makes the sample library refuse a factory.
constexpr const char* kBarGaugeClass = "3E803E85-804C-4B1C-8B4E-8EDCABA840A4";

// A description of one control in a folder whose library is `library`.
std::string Description(const std::string& name, const std::string& library, const std::string& functions = {},
                        const char* clsid = kBarGaugeClass) {
  // Description("G", "L.dll") gives a general section naming L.dll and a control1 section named G
  // with that CLSID, followed by the function text. There is no version key, so the function
  // sections use the control1 prefix.
  return "[general]\nLibraryName=" + library + "\nNumberOfStandardControls=1\n[control1]\nName=" + name +
         "\nCLSID=" + clsid + "\n" + functions;
}

// Value is set and read as VT_R8, and Change reports one VT_R8 value. Two upper-limit functions
// follow: SetAlarm with a fixed boolean, and Font with a VT_USERDEFINED text that
// CheckBindsTheDescribedCalls expects to be put by reference.
constexpr const char* kGaugeFunctions =
    "[control1_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_R8\nValExchangeParameter=1\n"
    "[control1_GetPropFunc]\nName=Value\nNumberOfParameters=0\nRetVal_type=VT_R8\n"
    "[control1_ChangeEvent]\nName=Change\nNumberOfRetVals=1\nRetVal1_type=VT_R8\nUseRetVal=1\n"
    "[control1_UpperLimitExceededFunction_1]\nName=SetAlarm\nNumberOfParameters=1\nparameter1_type=VT_BOOL\n"
    "parameter1_value=1\n"
    "[control1_UpperLimitExceededFunction_2]\nName=Font\nNumberOfParameters=1\nparameter1_type=VT_USERDEFINED\n"
    "parameter1_value=Arial,12,700\n";

class OcxManager : public testing::Test {
 protected:
  // Descriptions name "Controls.dll", yet they find the Controls.so link; the check on
  // mLibraryPath shows both the suffix and the link are resolved.
  OcxManager() : mResponder(mUi) {
    commontest::UseEnglishResources();
    Link(mPrimary, "Controls.so", activextest::kSampleLibrary);
    Link(mFallback, "Controls.so", activextest::kSampleLibrary);
    mManager.SetSearchDirectories(mPrimary.Path().string(), mFallback.Path().string());
  }
  // Destroying the singleton means the next test's Instance() starts with no entries, counts or
  // reported problems.
  ~OcxManager() override { VOCXManager::DestroyInstance(); }

  // std::filesystem::create_symlink throws if the link cannot be made, for instance when the name
  // already exists in that folder.
  static void Link(const commontest::TempDir& folder, const std::string& name, const std::string& target) {
    std::filesystem::create_symlink(target, folder.Path() / name);
  }
  // All bits set stands for "no entry", so callers can compare without a null check.
  uint32_t Problems(const std::string& name) const {
    const VOCXControlEntry* entry = mManager.Entry(name);
    return entry ? entry->mProblems : 0xFFFFFFFF;
  }
  // Dereferences the entry unchecked, so call it only for names the manager already holds.
  uint32_t States(const std::string& name) const { return mManager.Entry(name)->mStates; }
  // GetModuleHandleA only reports a module already in the process; it never loads one, so checking
  // does not change the state being checked.
  bool Loaded(const std::string& path) const { return GetModuleHandleA(path.c_str()) != nullptr; }

  commontest::TempDir mPrimary;
  commontest::TempDir mFallback;
  prtwin::ScriptedUiResponder mUi;
  prtwin::ScopedUiResponder mResponder;
  // Default member initializers run before the constructor body, so mManager is bound when
  // SetSearchDirectories is called.
  VOCXManager& mManager = VOCXManager::Instance();
};

// A description in the primary folder registers there, and the library loads with no other problem
// flag.
TEST_F(OcxManager, RegistersThroughThePrimaryFolder) {
  mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.dll", kGaugeFunctions));
  EXPECT_EQ(mManager.RegisterControl("Gauge"), kOCXRegistered);
  EXPECT_EQ(Problems("Gauge"), kOCXLoaded);
  EXPECT_EQ(States("Gauge"), kOCXDescribed | kOCXRegisteredByPrimary);
  EXPECT_EQ(mManager.Entry("Gauge")->mLibraryPath, activextest::kSampleLibrary);  // links and ".dll" resolved

  // Registered without problems: not read again, unless forced.
  std::filesystem::remove(mPrimary.PathOf("Gauge.ini"));
  // After a clean registration the entry is not read again, so the removed file goes unnoticed.
  // Forcing a reread in the primary folder then fails because the file is gone.
  EXPECT_EQ(mManager.RegisterControl("Gauge"), kOCXAlreadyRegistered);
  EXPECT_EQ(mManager.RegisterControl("Gauge", mPrimary.Path().string(), true), kOCXRegistrationFailed);
}

// With nothing in the primary folder, the fallback's file is used and States records which folder
// succeeded. A name described nowhere gets three problem flags and no states.
TEST_F(OcxManager, FallsBackToTheSecondFolder) {
  mFallback.Write("Gauge.ini", Description("Gauge", "Controls.dll"));
  EXPECT_EQ(mManager.RegisterControl("Gauge"), kOCXRegistered);
  EXPECT_EQ(States("Gauge"), kOCXDescribed | kOCXRegisteredByFallback);

  EXPECT_EQ(mManager.RegisterControl("Nowhere"), kOCXRegistrationFailed);
  EXPECT_EQ(Problems("Nowhere"), kOCXFoundBySearch | kOCXNotDescribed | kOCXLibraryMissing);
  EXPECT_EQ(States("Nowhere"), 0u);
}

// Given a folder and no Gauge.ini, the manager reads every file until one describes the name. The
// FoundBySearch flag then sits beside Loaded and does not block registration.
TEST_F(OcxManager, FindsADescriptionByReadingEveryFile) {
  mPrimary.Write("a.ini", Description("Other", "Controls.dll"));
  mPrimary.Write("b.ini", Description("Gauge", "Controls.dll"));
  EXPECT_EQ(mManager.RegisterControl("Gauge", mPrimary.Path().string(), false), kOCXRegistered);
  EXPECT_EQ(Problems("Gauge"), kOCXLoaded | kOCXFoundBySearch);  // not an error
  EXPECT_EQ(mManager.Entry("Gauge")->mDescriptionFilePath, mPrimary.PathOf("b.ini"));
}

// Each case overwrites C.ini and forces a reread, expecting one set of problem flags. Broken.so is
// text; Resources.so is a resource library without DllGetClassObject; the class id in the fourth
// case is unknown to the sample library. The "..\" path climbs out and back into the folder to
// reach notes.txt. The garbage description keeps its explicit 17 bytes.
TEST_F(OcxManager, EachProblemFromARealFailure) {
  mPrimary.Write("Broken.so", "this is text, not a shared object");
  mPrimary.Write("notes.txt", "not a library either");
  Link(mPrimary, "Resources.so", PRT_RESOURCE_DIR "/prtap01.so");
  const struct {
    const char* label;
    std::string description;
    uint32_t problems;
  } kCases[] = {
      {"library missing", Description("C", "Missing.dll"), kOCXLibraryMissing},
      {"not a shared object", Description("C", "Broken.dll"), kOCXLibraryUnusable | kOCXLoadFailed},
      {"no DllGetClassObject", Description("C", "Resources.so"), kOCXLibraryUnusable | kOCXNoGetClassObject},
      {"no class factory", Description("C", "Controls.so", "", "00000000-0000-0000-0000-0000000000AB"),
       kOCXLibraryUnusable | kOCXNoClassFactory},
      {"invalid set-property function",
       Description("C", "Controls.so", "[control1_SetPropFunc]\nName=Value\nNumberOfParameters=0\n"),
       kOCXLoaded | kOCXSetPropInvalid},
      {"escapes to a file that is no library", Description("C", "..\\" + mPrimary.Path().filename().string() +
                                                                    "\\notes.txt"),
       kOCXLibraryUnusable | kOCXLoadFailed},
      {"garbage description", std::string("\x01\x02[\xFF]\nLibraryName", 17),
       kOCXFoundBySearch | kOCXNotDescribed | kOCXLibraryMissing},
  };
  for (const auto& c : kCases) {
    mPrimary.Write("C.ini", c.description);
    EXPECT_EQ(mManager.RegisterControl("C", mPrimary.Path().string(), true), kOCXRegistrationFailed) << c.label;
    EXPECT_EQ(Problems("C"), c.problems) << c.label;
  }
  // The invalid function left the library loaded and counted.
  mPrimary.Write("C.ini", Description("C", "Controls.so", "[control1_SetPropFunc]\nName=V\nNumberOfParameters=0\n"));
  mManager.RegisterControl("C", mPrimary.Path().string(), true);
  ASSERT_TRUE(mManager.ReferenceCount("C"));
  EXPECT_EQ(mManager.ReferenceCount("C")->mCount, 0);
  EXPECT_TRUE(Loaded(activextest::kSampleLibrary));
}

// Adds one "..\" per component of the temporary folder, skipping the root, then appends the
// library path without its root. For example, /tmp/x gives "..\..\" followed by the library's
// relative path. Resolved against the folder, this must give the absolute library path.
TEST_F(OcxManager, APathWithDotsIsResolvedBeforeLoading) {
  const std::filesystem::path library(activextest::kSampleLibrary);
  std::string upward;
  for (const auto& part : mPrimary.Path()) {
    if (part != "/") upward += "..\\";
  }
  const std::string relative = upward + library.relative_path().string();
  mPrimary.Write("Far.ini", Description("Far", relative));
  EXPECT_EQ(mManager.RegisterControl("Far", mPrimary.Path().string(), false), kOCXRegistered);
  EXPECT_EQ(mManager.Entry("Far")->mLibraryPath, library.string());
}

// A missing library plus an invalid set function yields one box per control until
// ResetReportedProblems. Its text is a heading string, the name, a blank line, then a "- " line
// per problem.
TEST_F(OcxManager, ErrorBoxOncePerControlPerPanelLoad) {
  mPrimary.Write("Bad.ini", Description("Bad", "Missing.dll", "[control1_SetPropFunc]\nName=V\nNumberOfParameters=0\n"));
  mManager.RegisterControl("Bad", mPrimary.Path().string(), false);
  mManager.ReportProblems("Bad", nullptr);
  mManager.ReportProblems("Bad", nullptr);
  ASSERT_EQ(mUi.MessageBoxRequests().size(), 1u);
  const prtwin::MessageBoxRequest box = mUi.MessageBoxRequests()[0];
  using prt::VStaticLink;
  EXPECT_EQ(box.text, VStaticLink::LoadString(21510) + "Bad\n\n- " + VStaticLink::LoadString(21503) + "\n- " +
                          VStaticLink::LoadString(21505));
  EXPECT_EQ(box.caption, "Tolvane");
  EXPECT_EQ(box.style, 0x30u);

  // After the reset the same control is reported again. An unknown name gets the heading and a
  // single problem line of its own, making three boxes in all.
  mManager.ResetReportedProblems();  // the next panel load
  mManager.ReportProblems("Bad", nullptr);
  mManager.ReportProblems("Unknown", nullptr);
  ASSERT_EQ(mUi.MessageBoxRequests().size(), 3u);
  EXPECT_EQ(mUi.MessageBoxRequests()[2].text,
            VStaticLink::LoadString(21510) + "Unknown\n\n- " + VStaticLink::LoadString(21508));
}

// Each CreateClassObject adds one to the library's count, and StoreControlObject adds one more.
// From 3, ReleaseReference leaves 2, and ReleaseControlObjects removes the last 2. All COM objects
// are released before FreeAllUnusedModules, so the sample library can agree to unload; the entry
// then disappears.
TEST_F(OcxManager, CountsRiseAndFallWithClassObjects) {
  mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.so"));
  ASSERT_EQ(mManager.RegisterControl("Gauge"), kOCXRegistered);
  IClassFactory* first = mManager.CreateClassObject("Gauge");
  IClassFactory* second = mManager.CreateClassObject("Gauge");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(mManager.ReferenceCount("Gauge")->mCount, 2);
  ComPtr<IUnknown> control;
  ASSERT_EQ(first->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()), S_OK);
  mManager.StoreControlObject("Gauge", control.Get());
  EXPECT_EQ(mManager.ReferenceCount("Gauge")->mCount, 3);
  first->Release();
  second->Release();
  control.Reset();
  mManager.ReleaseReference("Gauge");
  mManager.ReleaseControlObjects("Gauge", true);  // once for the control, once per stored object
  EXPECT_EQ(mManager.ReferenceCount("Gauge")->mCount, 0);
  mManager.ReleaseReference("Gauge");
  EXPECT_EQ(mManager.ReferenceCount("Gauge")->mCount, 0);  // never below 0

  mManager.FreeAllUnusedModules();
  EXPECT_FALSE(mManager.ReferenceCount("Gauge"));
  EXPECT_FALSE(Loaded(activextest::kSampleLibrary));
  // A new object loads the library again.
  IClassFactory* again = mManager.CreateClassObject("Gauge");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(mManager.ReferenceCount("Gauge")->mCount, 1);
  again->Release();
  mManager.ReleaseReference("Gauge");  // so the manager lets the library go at its end
  EXPECT_EQ(mManager.CreateClassObject("Unknown"), nullptr);
}

// Gauge's count is 0, but its live control keeps the library loaded until control.Reset(). The
// library without DllCanUnloadNow is never unloaded, and its entry is kept.
TEST_F(OcxManager, LibraryInUseOrWithoutDllCanUnloadNowStays) {
  mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.so"));
  Link(mPrimary, "NoUnload.so", PRT_NO_UNLOAD_LIBRARY);
  mPrimary.Write("Stays.ini", Description("Stays", "NoUnload.so"));
  ASSERT_EQ(mManager.RegisterControl("Gauge"), kOCXRegistered);
  ASSERT_EQ(mManager.RegisterControl("Stays"), kOCXRegistered);
  IClassFactory* factory = mManager.CreateClassObject("Gauge");
  ComPtr<IUnknown> control;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()), S_OK);
  factory->Release();
  mManager.ReleaseReference("Gauge");  // counted 0, but the library still has an object

  mManager.FreeAllUnusedModules();
  EXPECT_TRUE(Loaded(activextest::kSampleLibrary));
  EXPECT_TRUE(Loaded(PRT_NO_UNLOAD_LIBRARY));
  control.Reset();
  mManager.FreeAllUnusedModules();
  EXPECT_FALSE(Loaded(activextest::kSampleLibrary));
  EXPECT_TRUE(Loaded(PRT_NO_UNLOAD_LIBRARY));  // never unloaded
  EXPECT_TRUE(mManager.ReferenceCount("Stays"));
}

// LoadWrapperLibrary fills the record from the wrapper library's own code rather than from an INI
// file. The record comes back already checked.
TEST_F(OcxManager, AWrapperLibraryDescribesItsControlInCode) {
  VOCXDataStruct_t record;
  ASSERT_TRUE(mManager.LoadWrapperLibrary(PRT_WRAPPER_LIBRARY, "MyGauge", record));
  EXPECT_EQ(record.mName, "MyGauge");
  EXPECT_EQ(record.mVersion, "2.1");
  EXPECT_EQ(record.mLibraryName, "SampleControls.so");
  EXPECT_TRUE(IsEqualCLSID(record.mClassId, CLSID{0x3E803E85, 0x804C, 0x4B1C,
                                                   {0x8B, 0x4E, 0x8E, 0xDC, 0xAB, 0xA8, 0x40, 0xA4}}));
  EXPECT_TRUE(record.mTransparent);
  EXPECT_TRUE(record.mDescribedAndChecked);
  EXPECT_EQ(record.mSetPropFunc.mState, Valid);
  EXPECT_EQ(record.mGetPropFunc.mState, Valid);
  EXPECT_EQ(record.mChangeEvent.mState, Valid);
  ASSERT_EQ(record.mUpperLimitExceeded.size(), 1u);
  EXPECT_EQ(record.mUpperLimitExceeded[0].mName, "SetAlarm");

  // The wrapper object is gone; the library stays until freed, without being asked.
  ASSERT_TRUE(Loaded(PRT_WRAPPER_LIBRARY));
  // The wrapper library exports a count of its live objects, which is 0 once LoadWrapperLibrary
  // returns.
  const auto alive = prtwin::GetProcAddressAs<int (*)()>(GetModuleHandleA(PRT_WRAPPER_LIBRARY), "WrapperObjectsAlive");
  ASSERT_NE(alive, nullptr);
  EXPECT_EQ(alive(), 0);
  // A second call reuses the library already in the process. FreeAllUnusedModules then unloads it
  // with no unload query needed.
  ASSERT_TRUE(mManager.LoadWrapperLibrary(PRT_WRAPPER_LIBRARY, "Again", record));  // loaded once
  mManager.FreeAllUnusedModules();
  EXPECT_FALSE(Loaded(PRT_WRAPPER_LIBRARY));
}

// The three paths are a missing file, a text file, and a library without wrapper code. Each call
// must fail, leave the record as it was, and release anything it loaded for the attempt.
TEST_F(OcxManager, WhatIsNoWrapperLibraryDescribesNothing) {
  mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.so"));
  const std::string kCases[] = {mPrimary.PathOf("Missing.so"), mPrimary.PathOf("Gauge.ini"), PRT_NO_UNLOAD_LIBRARY};
  const bool loadedBefore = Loaded(PRT_NO_UNLOAD_LIBRARY);  // an earlier test in this process may hold it
  for (const std::string& path : kCases) {
    VOCXDataStruct_t record;
    record.mName = "untouched";
    EXPECT_FALSE(mManager.LoadWrapperLibrary(path, "MyGauge", record)) << path;
    EXPECT_EQ(record.mName, "untouched") << path;
  }
  EXPECT_EQ(Loaded(PRT_NO_UNLOAD_LIBRARY), loadedBefore);  // let go at once
}

// CheckControl looks up each described name through the control's IDispatch. Value binds as a
// property, not a method; Change gets its dispatch id; both limit functions bind. Passing adds no
// flags to the entry. The reference is released at the end.
TEST_F(OcxManager, CheckBindsTheDescribedCalls) {
  mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.so", kGaugeFunctions));
  ASSERT_EQ(mManager.RegisterControl("Gauge"), kOCXRegistered);
  IClassFactory* factory = mManager.CreateClassObject("Gauge");
  ComPtr<IUnknown> control;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()), S_OK);
  factory->Release();
  const VOCXControlCheck check = mManager.CheckControl("Gauge", control.Get());
  EXPECT_TRUE(check.Passed());
  EXPECT_EQ(check.mProblems, 0u);
  EXPECT_TRUE(check.mSetPropFunc.mUsable);
  EXPECT_FALSE(check.mSetPropFunc.mIsMethod);
  EXPECT_TRUE(check.mGetPropFunc.mUsable);
  EXPECT_TRUE(check.mChangeEvent.mUsable);
  EXPECT_EQ(check.mChangeEvent.mDispatchId, 1);
  ASSERT_TRUE(check.mLimitFunctionsUsable);
  EXPECT_TRUE(check.mUpperLimitExceeded[0].mIsMethod);  // SetAlarm
  EXPECT_TRUE(check.mUpperLimitExceeded[1].mIsByRef);   // the font is put by reference
  EXPECT_EQ(Problems("Gauge"), kOCXLoaded);
  control.Reset();
  mManager.ReleaseReference("Gauge");
}

// Each case has one part that does not match the sample gauge, and its flag appears both in the
// check result and in the entry beside Loaded. A null control gives kOCXNoDispatch alone.
TEST_F(OcxManager, CheckFindsWhatDoesNotMatch) {
  const struct {
    const char* label;
    const char* functions;
    uint32_t problems;
  } kCases[] = {
      {"missing get function", "[control1_GetPropFunc]\nName=Nothing\nNumberOfParameters=0\nRetVal_type=VT_R8\n",
       kOCXGetPropInvalid},
      {"get returns another type", "[control1_GetPropFunc]\nName=Value\nNumberOfParameters=0\nRetVal_type=VT_BSTR\n",
       kOCXGetPropInvalid},
      {"set takes another type",
       "[control1_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_BSTR\nValExchangeParameter=1\n",
       kOCXSetPropInvalid},
      {"unknown event", "[control1_ChangeEvent]\nName=Moved\nNumberOfRetVals=1\nRetVal1_type=VT_R8\nUseRetVal=1\n",
       kOCXChangeEventInvalid},
      {"limit function not matching",
       "[control1_ResetAlarmStateFunction_1]\nName=SetAlarm\nNumberOfParameters=0\n", kOCXLimitFunctionMismatch},
  };
  for (const auto& c : kCases) {
    mPrimary.Write("Gauge.ini", Description("Gauge", "Controls.so", c.functions));
    ASSERT_EQ(mManager.RegisterControl("Gauge", mPrimary.Path().string(), true), kOCXRegistered) << c.label;
    IClassFactory* factory = mManager.CreateClassObject("Gauge");
    ComPtr<IUnknown> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()), S_OK);
    factory->Release();
    const VOCXControlCheck check = mManager.CheckControl("Gauge", control.Get());
    EXPECT_FALSE(check.Passed()) << c.label;
    EXPECT_EQ(check.mProblems, c.problems) << c.label;
    EXPECT_EQ(Problems("Gauge"), kOCXLoaded | c.problems) << c.label;
    mManager.ReleaseReference("Gauge");
  }
  const VOCXControlCheck none = mManager.CheckControl("Gauge", nullptr);
  EXPECT_FALSE(none.Passed());
  EXPECT_EQ(none.mProblems, kOCXNoDispatch);
}

// The Lamp control's Level parameter is usable whether it is described as VT_USERDEFINED or VT_I4.
// Each pass forces a reread of the rewritten file.
TEST_F(OcxManager, AliasTypedControlMatchesEitherDescription) {
  for (const char* type : {"VT_USERDEFINED", "VT_I4"}) {
    mPrimary.Write("Lamp.ini", Description("Lamp", "Controls.so",
                                           std::string("[control1_SetPropFunc]\nName=Level\nNumberOfParameters=1\n"
                                                       "parameter1_type=") +
                                               type + "\nValExchangeParameter=1\n",
                                           "B4A83802-4857-4D13-B91F-8BE52087B055"));
    ASSERT_EQ(mManager.RegisterControl("Lamp", mPrimary.Path().string(), true), kOCXRegistered);
    IClassFactory* factory = mManager.CreateClassObject("Lamp");
    ComPtr<IUnknown> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()), S_OK);
    factory->Release();
    EXPECT_TRUE(mManager.CheckControl("Lamp", control.Get()).mSetPropFunc.mUsable) << type;
    mManager.ReleaseReference("Lamp");
  }
}

// Only controls registered through the primary folder contribute files: Near gives its library
// path and its description file. Far, found in the fallback folder, adds nothing.
TEST_F(OcxManager, UsedFilesAreThoseBesideThePanel) {
  mPrimary.Write("Near.ini", Description("Near", "Controls.dll"));
  mFallback.Write("Far.ini", Description("Far", "Controls.dll"));
  mManager.RegisterControl("Near");
  mManager.RegisterControl("Far");
  std::set<std::string> files;
  mManager.CollectUsedFiles(files);
  EXPECT_EQ(files, (std::set<std::string>{activextest::kSampleLibrary, mPrimary.PathOf("Near.ini")}));
}

}  // namespace
