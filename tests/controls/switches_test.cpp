// Switches and displays, two-state bitmaps and the older two-state pictures,
// read from panel files of each version (and through the old tags) into
// real panels.
#include <gtest/gtest.h>

#include "common/bmp_file.h"
#include "controls/old_bitmap.h"
#include "controls/static_bitmap.h"
#include "controls/switch_display.h"
#include "controls/two_state_bitmap.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

using controlstest::PanelFixture;

constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

class Switches : public PanelFixture {
 protected:
  // Cels of 20 x 10, one colour each.
  void WriteCels(const std::string& name, const std::vector<COLORREF>& colors) {
    dir.Write(name, commontest::SolidCelsBmp(20, 10, colors));
  }
};

struct KindLine {
  const char* what;
  int version;
  std::string line;
  const char* kind;  // the type tag of what the line becomes
  int type;          // user-interface type (-1: not a bitmap symbol element)
  int states;
  unsigned onValue;
  bool transparent;
  const char* picture;  // the file name it names
};

class SwitchKinds : public Switches, public ::testing::WithParamInterface<KindLine> {};

TEST_P(SwitchKinds, EachTagAndVersionReadsItsFields) {
  const KindLine& c = GetParam();
  VElem* e = Load(c.version, c.line);
  ASSERT_NE(e, nullptr) << c.what;
  EXPECT_STREQ(e->GetTypeTag(), c.kind) << c.what;
  EXPECT_TRUE(responder.MessageBoxRequests().empty()) << c.what;
  auto* bitmap = dynamic_cast<VBitmapSymbElem*>(e);
  if (!bitmap) return;
  EXPECT_EQ(bitmap->GetUserInterfaceType(), c.type) << c.what;
  EXPECT_EQ(bitmap->GetNumStates(), c.states) << c.what;
  EXPECT_EQ(bitmap->GetOnValue(), c.onValue) << c.what;
  EXPECT_EQ(bitmap->IsTransparent(), c.transparent) << c.what;
  EXPECT_EQ(bitmap->GetFileName().GetName(), c.picture) << c.what;
}

const std::string kFile = "<VFileName V4 QL> 0 \"pic.bmp\"";

INSTANTIATE_TEST_SUITE_P(
    Lines, SwitchKinds,
    ::testing::Values(
        // The full line of version 20: states, picture, on value, type and five flags.
        KindLine{"sad v20", 20, "ElemSwitchAndDisplay 1 1 20 10 sw EnvVar:S 0 0 0 3 " + kFile + " 2 5 0 1 1 0 1\n",
                 "ElemSwitchAndDisplay", 5, 3, 2, true, "pic.bmp"},
        // An old lamp: its on value only; a two-state display of "disp_2.bmp".
        KindLine{"ElemBM v9", 9, "ElemBM 1 1 20 10 Lamp 5\n", "ElemSwitchAndDisplay", 1, 2, 5, false, "disp_2.bmp"},
        // Old multi-state pictures: types 2 and 4 stay two-state bitmaps (version 9 on: an on value)...
        KindLine{"multi-state push v9", 9, "ElemBMMultiState 1 1 20 10 P 7 " + kFile + " 2 0\n", "ElemBMMultiState",
                 2, 2, 7, false, "pic.bmp"},
        // ... version 8 adds the transparent flag; before version 9 the state count stands first.
        KindLine{"multi-state switch v8", 8, "ElemBMMultiState 1 1 20 10 P 2 " + kFile + " 4 1\n",
                 "ElemBMMultiState", 4, 2, 1, true, "pic.bmp"},
        // Types 0 and 1 become switches and displays, reading states, picture and type.
        KindLine{"multi-state display v8", 8, "ElemBMMultiState 1 1 20 10 P 4 " + kFile + " 1 0\n",
                 "ElemSwitchAndDisplay", 1, 4, 1, false, "pic.bmp"},
        KindLine{"multi-state toggle v7", 7, "ElemBMMultiState 1 1 20 10 P 3 " + kFile + " 0\n",
                 "ElemSwitchAndDisplay", 0, 3, 1, false, "pic.bmp"},
        // The old switch stores no fields: a transparent switch showing "swvbx_2.bmp".
        KindLine{"ElemSW v9", 9, "ElemSW 1 1 20 10 Sw\n", "ElemBMMultiState", 4, 2, 1, true, "swvbx_2.bmp"},
        // The older two-state picture: on value, picture, lamp flag.
        KindLine{"ElemBM2States v20", 20, "ElemBM2States 1 1 20 10 o EnvVar:O 0 0 0 5 " + kFile + " 1\n",
                 "ElemBM2States", -1, 0, 0, false, ""}));

struct CelCase {
  const char* what;
  std::string line;
  VSymbValue value;
  int cel;
};

class CelForValue : public Switches, public ::testing::WithParamInterface<CelCase> {};

TEST_P(CelForValue, TheSymbolsValueChoosesTheCel) {
  const CelCase& c = GetParam();
  auto* e = dynamic_cast<VBitmapSymbElem*>(Load(20, c.line));
  ASSERT_NE(e, nullptr) << c.what;
  e->OnSymbolValue(c.value);
  EXPECT_EQ(e->GetBitmapWindow()->GetCel(), c.cel) << c.what;
}

std::string Sad(int states, unsigned onValue) {
  return "ElemSwitchAndDisplay 1 1 20 10 s EnvVar:S 0 0 0 " + std::to_string(states) + " " + kFile + " " +
         std::to_string(onValue) + " 1 0 0 0 1 0\n";
}

std::string TwoState(unsigned onValue) {
  return "ElemBMMultiState 1 1 20 10 t EnvVar:T 0 0 0 " + std::to_string(onValue) + " " + kFile + " 4 0\n";
}

INSTANTIATE_TEST_SUITE_P(
    Values, CelForValue,
    ::testing::Values(CelCase{"two states, the on value", Sad(2, 5), VSymbValue(int32_t(5)), 2},
                      CelCase{"two states, another value", Sad(2, 5), VSymbValue(int32_t(4)), 1},
                      CelCase{"two states, below 0", Sad(2, 5), VSymbValue(int32_t(-1)), 1},
                      CelCase{"two states, a text, on value not 0", Sad(2, 5), VSymbValue(2, "x", 1), 1},
                      CelCase{"two states, a text, on value 0", Sad(2, 0), VSymbValue(2, "x", 1), 2},
                      CelCase{"four states, 2", Sad(4, 1), VSymbValue(int32_t(2)), 3},
                      CelCase{"four states, 9", Sad(4, 1), VSymbValue(int32_t(9)), 4},
                      CelCase{"four states, 2.7", Sad(4, 1), VSymbValue(2.7), 3},
                      CelCase{"four states, below 0", Sad(4, 1), VSymbValue(int32_t(-4)), 1},
                      CelCase{"two-state bitmap, on", TwoState(1), VSymbValue(int32_t(1)), 2},
                      CelCase{"two-state bitmap, off", TwoState(1), VSymbValue(int32_t(0)), 1},
                      CelCase{"two-state bitmap, on value 0", TwoState(0), VSymbValue(int32_t(0)), 1},
                      CelCase{"two-state bitmap, on value 0, other", TwoState(0), VSymbValue(int32_t(1)), 1}));

TEST_F(Switches, TheWindowShowsTheCelOfTheValueOnceTheSymbolIsKnown) {
  WriteCels("sw.bmp", {kGray, kRed, kGreen, kBlue});
  auto* e = dynamic_cast<VElemSAD*>(
      Load(20, "ElemSwitchAndDisplay 10 10 20 10 s EnvVar:S 0 0 0 3 <VFileName V4 QL> 0 \"sw.bmp\" 1 0 0 1 1 0 0\n"));
  ASSERT_NE(e, nullptr);
  e->SymbolDetached();  // the disabled look until the symbol is known again
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kGray);
  e->OnSymbolValue(VSymbValue(int32_t(2)));
  e->SymbolAttached();
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kBlue);
  e->SymbolDetached();
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kGray);
  EXPECT_EQ(e->GetValue().GetInteger(), 2);
}

TEST_F(Switches, ADisplayIgnoresThePanelsEnablingAndASwitchFollowsIt) {
  Load(20, Sad(2, 1) + "ElemSwitchAndDisplay 30 1 20 10 w EnvVar:W 0 0 0 2 " + kFile + " 1 4 1 0 1 0 0\n");
  auto* display = dynamic_cast<VElemSAD*>(List().Head());
  auto* toggle = dynamic_cast<VElemSAD*>(List().Top());
  display->SymbolAttached();
  toggle->SymbolAttached();
  display->Disable();
  toggle->Disable();
  EXPECT_TRUE(IsWindowEnabled(display->GetWindow()));
  EXPECT_FALSE(IsWindowEnabled(toggle->GetWindow()));
  EXPECT_FALSE(display->IsInputElement());
  EXPECT_TRUE(toggle->IsInputElement());
}

// A picture missing when first asked for shows the default picture, and is
// shown once it is there and the element reloads it.
TEST_F(Switches, AMissingPictureShowsTheDefaultUntilItIsThereAndReloaded) {
  auto* e = dynamic_cast<VElemSAD*>(Load(20, Sad(2, 1)));
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->GetCelArray(), nullptr);
  EXPECT_EQ(e->GetCelArray()->CelSize(), TSize(10, 10));  // default bitmap 2: 30 x 10 in three cels
  WriteCels("pic.bmp", {kGray, kRed, kGreen});
  e->ReloadBitmap();
  EXPECT_EQ(e->GetCelArray()->CelSize(), TSize(20, 10));
}

TEST_F(Switches, APictureTooNarrowForItsStatesGivesWayToTheDefault) {
  dir.Write("pic.bmp", commontest::SolidCelsBmp(1, 10, {kRed, kGreen}));  // two pixels for three cels
  auto* e = dynamic_cast<VElemSAD*>(Load(20, Sad(2, 1)));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetCelArray()->CelSize(), TSize(10, 10));
}

TEST_F(Switches, AnOldSwitchShowsNoValueOffOnAndPressed) {
  WriteCels("old.bmp", {kGray, kRed, kGreen, kYellow});
  auto* e = dynamic_cast<VElemBMOld*>(
      Load(20, "ElemBM2States 10 10 20 10 o EnvVar:O 0 0 0 5 <VFileName V4 QL> 0 \"old.bmp\" 0\n"));
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->IsDisplayOnly());
  EXPECT_TRUE(e->IsInputElement());
  e->SymbolDetached();  // no value to show
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kGray);
  e->SymbolAttached();
  e->OnSymbolValue(VSymbValue(int32_t(5)));
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kGreen);
  e->OnSymbolValue(VSymbValue(int32_t(4)));
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kRed);
  POINT p{15, 15};
  ClientToScreen(panel, &p);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, p);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kYellow);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(15, 15), kGreen);
  EXPECT_EQ(e->GetValue().GetInteger(), 5);
  e->Disable();  // the panel cannot disable it
  EXPECT_TRUE(IsWindowEnabled(e->GetWindow()));
}

TEST_F(Switches, AnOldPictureThatIsMissingShowsTheSwitchDefault) {
  auto* e = dynamic_cast<VElemBMOld*>(
      Load(20, "ElemBM2States 10 10 20 10 o EnvVar:O 0 0 0 5 <VFileName V4 QL> 0 \"none.bmp\" 1\n"));
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->GetCelArray(), nullptr);
  EXPECT_EQ(e->GetCelArray()->CelSize().cx, 30 / 4);  // default bitmap 2, in four cels
}

}  // namespace
