/*
 * Exercises VElemList, which keeps elements in a ring in drawing order: the head is the bottom
 * element, and each new element is appended on top. The tests restack, move, replace, remove,
 * freeze and clear the ring, then check that the rectangle, point and reference queries, which
 * answer from an index of the ring, follow every change. Values are distributed by exact reference
 * name, range monitors report crossings, and hints name unknown symbols. The element-reading tests
 * set the global gReadinVersion, run one line at a time through the tag table's factory, and check
 * which fields each file version supplies.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/read_version.h"
#include "model_test_support.h"

namespace {

using modeltest::VElemTest;

// Reads an element line with the test kind at a given file version.
std::unique_ptr<VElemList> ReadAt(int version, const std::vector<std::string>& lines) {
  auto list = std::make_unique<VElemList>(nullptr);
  // The version is global and is read during creation, so it is set before each batch of lines and
  // restored to PRTAPI_VERSION afterwards; otherwise later tests would read at the wrong version.
  gReadinVersion = version;
  for (const std::string& text : lines) {
    // Each line gets its own stream, and the file stream passed alongside stays empty, so an
    // element can only read from its own line.
    std::istringstream line(text), file;
    int counter = 0;
    CreateElementWith(modeltest::TestTable(), *list, line, file, counter, text);
  }
  gReadinVersion = PRTAPI_VERSION;
  return list;
}

// ForEach walks from the head upward, so the vector lists elements bottom first.
std::vector<VElem*> Ring(const VElemList& list) {
  std::vector<VElem*> out;
  list.ForEach([&](VElem& e) { out.push_back(&e); });
  return out;
}

class ElemList : public ::testing::Test {
 protected:
  VElemList list{nullptr};
  // The constructor gets the list and appends the element on top of the ring, as the first test
  // shows.
  VElemTest* Make(int x = 0, int y = 0, int w = 10, int h = 10, const char* ref = "EnvVar:A") {
    return new VElemTest(&list, x, y, w, h, ref);
  }
};

TEST_F(ElemList, AppendPutsNewElementsOnTop) {
  VElemTest* a = Make();
  VElemTest* b = Make();
  VElemTest* c = Make();
  EXPECT_EQ(Ring(list), (std::vector<VElem*>{a, b, c}));
  EXPECT_EQ(list.Head(), a);
  EXPECT_EQ(list.Top(), c);
}

TEST_F(ElemList, RemovingHeadOrTheOnlyElement) {
  VElemTest* a = Make();
  VElemTest* b = Make();
  list.Remove(a, true);
  EXPECT_EQ(list.Head(), b);
  // Remove with false only unlinks the element and leaves the caller to delete it, whereas the
  // true on the line above leaves the test no deletion to do.
  list.Remove(b, false);
  EXPECT_EQ(list.Head(), nullptr);
  delete b;
}

struct RestackCase {
  const char* name;
  int count;
  int moved;        // index of the element restacked
  bool toFront;     // BringToFront, else SendToBack
  std::vector<int> expected;  // ring order after, bottom first
};

class ElemListRestack : public ElemList, public ::testing::WithParamInterface<RestackCase> {};

TEST_P(ElemListRestack, BringToFrontAndSendToBack) {
  std::vector<VElemTest*> elems;
  for (int i = 0; i < GetParam().count; ++i) elems.push_back(Make());
  VElemTest* moved = elems[size_t(GetParam().moved)];
  if (GetParam().toFront)
    moved->BringToFront();
  else
    moved->SendToBack();
  std::vector<VElem*> expected;
  for (int i : GetParam().expected) expected.push_back(elems[size_t(i)]);
  EXPECT_EQ(Ring(list), expected);
  EXPECT_EQ(list.Head(), expected.front());
}

// "top to front" and "head to back" leave the order unchanged, while "top to back" makes the
// former top the new head.
INSTANTIATE_TEST_SUITE_P(Cases, ElemListRestack,
                         ::testing::Values(RestackCase{"top to front", 3, 2, true, {0, 1, 2}},
                                           RestackCase{"head of two to front", 2, 0, true, {1, 0}},
                                           RestackCase{"middle to front", 3, 1, true, {0, 2, 1}},
                                           RestackCase{"head to back", 3, 0, false, {0, 1, 2}},
                                           RestackCase{"top to back", 3, 2, false, {2, 0, 1}}),
                         [](const auto& info) {
                           // gtest parameter names allow only letters, digits and underscores, so
                           // spaces become underscores.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(ElemList, MoveAndReplaceKeepTheRingWhole) {
  VElemTest* a = Make();
  VElemTest* b = Make();
  VElemTest* c = Make();
  list.Move(a, c);  // directly after c: on top
  EXPECT_EQ(Ring(list), (std::vector<VElem*>{b, c, a}));
  EXPECT_EQ(list.Head(), b);
  auto* d = Make();
  // Unlinking d without deleting it leaves an element that belongs to the list but sits outside
  // the ring, which Replace can then put in place.
  list.Remove(d, false);  // a member of the list that is not in the ring
  const int before = VElemTest::destroyed;
  // d takes b's place as head, and b is destroyed, which adds exactly one to the counter.
  list.Replace(b, d);  // the head's place, head included
  EXPECT_EQ(Ring(list), (std::vector<VElem*>{d, c, a}));
  EXPECT_EQ(list.Head(), d);
  EXPECT_EQ(VElemTest::destroyed, before + 1);
}

TEST_F(ElemList, RectangleQueriesTouchWithTheirEdges) {
  VElemTest* a = Make(0, 0, 10, 10);
  VElemTest* b = Make(10, 10, 10, 10);  // touches a at its corner
  VElemTest* c = Make(2, 2, 4, 4);      // inside a
  // Edges count as touching, so b, which shares only the corner (10, 10), touches a; the search
  // skips the given element and starts from the bottom.
  EXPECT_EQ(list.FirstTouching(a->GetRect(), a), b);
  // Only elements above the given one in the ring are listed, in ring order; a query from c, the
  // top, finds nothing.
  EXPECT_EQ(list.TouchingAbove(a->GetRect(), *a), (std::vector<VElem*>{b, c}));
  EXPECT_EQ(list.TouchingAbove(a->GetRect(), *b), std::vector<VElem*>{c});
  EXPECT_TRUE(list.TouchingAbove(a->GetRect(), *c).empty());
  // b merely touches a, so the first element lying wholly inside a's rectangle is c.
  EXPECT_EQ(list.NextInside(a->GetRect(), a), c);
  EXPECT_EQ(list.FirstTouching(TRect(30, 30, 40, 40), nullptr), nullptr);
}

// That nothing lies on an element is remembered for its own rectangle only,
// and forgotten when the ring changes.
TEST_F(ElemList, NothingAboveHoldsForTheOwnRectangleUntilTheRingChanges) {
  VElemTest* a = Make(0, 0, 10, 10);
  VElemTest* b = Make(20, 0, 10, 10);  // above a, apart from it
  EXPECT_TRUE(list.TouchingAbove(a->GetRect(), *a).empty());
  EXPECT_TRUE(list.TouchingAbove(a->GetRect(), *a).empty());
  // A remembered empty answer for a's own rectangle does not carry over to a wider rectangle,
  // which reaches b at x 20.
  EXPECT_EQ(list.TouchingAbove(TRect(0, 0, 25, 10), *a), std::vector<VElem*>{b});
  VElemTest* c = Make(5, 5, 10, 10);
  // Adding c changes the ring, so the remembered empty answer for a must be dropped.
  EXPECT_EQ(list.TouchingAbove(a->GetRect(), *a), std::vector<VElem*>{c});
}

// Many references, each with its elements in drawing order, however they
// interleave; a reference no element has finds none.
TEST_F(ElemList, EveryReferenceReachesExactlyItsElements) {
  constexpr int kReferences = 700;
  std::vector<std::vector<VElemTest*>> byReference(kReferences);
  // Round r starts at reference r, so reference 0 gets one element, 1 gets two and every later
  // reference gets three, 2097 elements in all, with each reference's elements spread through the
  // ring.
  for (int round = 0; round < 3; ++round)
    for (int r = round; r < kReferences; ++r) {
      const std::string reference = "EnvVar:S" + std::to_string(r);
      byReference[size_t(r)].push_back(Make(r, round, 1, 1, reference.c_str()));
    }
  for (int r = 0; r < kReferences; ++r) {
    list.DistributeValue("EnvVar:S" + std::to_string(r), VSymbValue(int32_t(r)));
    for (VElemTest* e : byReference[size_t(r)]) ASSERT_EQ(e->values.size(), 1u) << r;
  }
  // Reference 700 and the empty name belong to no element, so neither may add a value anywhere.
  list.DistributeValue("EnvVar:S" + std::to_string(kReferences), VSymbValue(int32_t(0)));
  list.DistributeValue("", VSymbValue(int32_t(0)));
  for (const auto& elements : byReference)
    for (VElemTest* e : elements) EXPECT_EQ(e->values.size(), 1u);
}

// The queries answer from an index of the ring; every ring change must show.
TEST_F(ElemList, QueriesFollowTheRingThroughEveryChange) {
  // Covers about 2,000,000 pixels each way, too many cells for the cell index, so it must be found
  // another way; it sits below far and near.
  VElemTest* huge = Make(-1000000, -1000000, 2000000, 2000000, "EnvVar:B");  // too many cells to file by cell
  VElemTest* far = Make(5000, 5000, 10, 10);
  VElemTest* near = Make(5005, 5005, 10, 10);
  EXPECT_EQ(list.FirstTouching(far->GetRect(), far), huge);
  EXPECT_EQ(list.TouchingAbove(far->GetRect(), *huge), (std::vector<VElem*>{far, near}));
  // The ring becomes near, huge, far, so near is now the first touching element and nothing lies
  // above far.
  list.SendToBack(near);
  EXPECT_EQ(list.FirstTouching(far->GetRect(), far), near);
  EXPECT_TRUE(list.TouchingAbove(far->GetRect(), *far).empty());
  list.DistributeValue("EnvVar:A", VSymbValue(int32_t(1)));
  EXPECT_EQ(far->values.size(), 1u);
  list.Remove(far, true);
  // An element added after the removal must still be reached by its reference; huge, bound to
  // EnvVar:B, never receives one.
  VElemTest* late = Make(0, 0, 1, 1);
  list.DistributeValue("EnvVar:A", VSymbValue(int32_t(2)));
  EXPECT_EQ(near->values.size(), 2u);
  EXPECT_EQ(late->values.size(), 1u);
  EXPECT_TRUE(huge->values.empty());
  VElemTest stranger(nullptr, 5000, 5000, 10, 10, "EnvVar:A");
  // An element that is not in the list finds nothing above it.
  EXPECT_TRUE(list.TouchingAbove(near->GetRect(), stranger).empty());
}

TEST_F(ElemList, FrozenListChangesNothing) {
  VElemTest* a = Make();
  VElemTest* b = Make();
  // While frozen, BringToFront, Remove and Clear must all leave the ring as it was; unfreezing
  // afterwards lets the fixture clear the list normally.
  list.SetFrozen(true);
  list.BringToFront(a);
  list.Remove(b, true);
  list.Clear();
  EXPECT_EQ(Ring(list), (std::vector<VElem*>{a, b}));
  list.SetFrozen(false);
}

TEST_F(ElemList, PointTestIncludesBothEdgesAndSearchesFromTheTop) {
  VElemTest* low = Make(10, 10, 20, 20);
  VElemTest* high = Make(25, 25, 20, 20);
  struct Probe {
    TPoint p;
    VElem* expected;
  };
  // low covers 10 to 30 and high covers 25 to 45, both edges included; (30, 30) lies in both and
  // returns high, the top one, and (46, 45) is one pixel past high.
  const Probe probes[] = {{{10, 10}, low}, {{30, 30}, high}, {{9, 10}, nullptr}, {{20, 20}, low}, {{45, 45}, high},
                          {{46, 45}, nullptr}};
  for (const Probe& probe : probes)
    EXPECT_EQ(list.ElementAt(probe.p), probe.expected) << probe.p.x << "," << probe.p.y;
  EXPECT_TRUE(low->Contains(TPoint(30, 30)));
  EXPECT_EQ(list.ElementAtBelow(TPoint(30, 30), high), low);
}

TEST_F(ElemList, RangeMonitorReportsEachCrossingOnce) {
  VElemTest* e = Make();
  // Min and max given in the wrong order are swapped on storing.
  e->SetRange(10, 5, kRangeFile);  // stored the wrong way round
  EXPECT_EQ(e->GetMinimum(), 5);
  EXPECT_EQ(e->GetMaximum(), 10);
  // The first 3 reports "below" once and the repeated 3 reports nothing; 12 reports "above" and 7
  // reports "in", one event per crossing.
  for (int v : {3, 3, 12, 7}) e->RunRangeMonitor(VSymbValue(int32_t(v)));
  EXPECT_EQ(e->events, (std::vector<std::string>{"below", "above", "in"}));
  e->events.clear();
  e->SetRange(5, 10, kRangeNone);
  // With kRangeNone the monitor reports nothing, even for a value far above the range.
  e->RunRangeMonitor(VSymbValue(100.0));
  EXPECT_TRUE(e->events.empty());
}

TEST_F(ElemList, ValuesReachExactlyTheElementsBoundByExactName) {
  VElemTest* a = Make(0, 0, 10, 10, "EnvVar:Speed");
  VElemTest* b = Make(0, 0, 10, 10, "EnvVar:speed");
  VElemTest* c = Make(0, 0, 10, 10, "EnvVar:Speed");
  // Distribution compares names with case, so b's "speed" gets nothing, while IsBoundTo ignores
  // case.
  list.DistributeValue("EnvVar:Speed", VSymbValue(int32_t(4)));
  EXPECT_EQ(a->values.size(), 1u);
  EXPECT_TRUE(b->values.empty());
  EXPECT_EQ(c->values.size(), 1u);
  EXPECT_TRUE(c->IsBoundTo("envvar:SPEED"));  // the text form ignores case
}

TEST_F(ElemList, ChangedValueRepaintsTransparentElementsAboveIt) {
  VElemTest* below = Make(0, 0, 10, 10);
  VElemTest* glass = Make(5, 5, 10, 10, "<none>");
  VElemTest* apart = Make(50, 50, 10, 10, "<none>");
  glass->transparent = apart->transparent = true;
  // Changing a value must repaint the transparent element lying above and overlapping it, but not
  // a transparent element lying elsewhere.
  below->OnSymbolValue(VSymbValue(int32_t(1)));
  EXPECT_EQ(glass->events, std::vector<std::string>{"repaint"});
  EXPECT_TRUE(apart->events.empty());
}

struct ReferenceCase {
  int version;
  const char* line;
  const char* reference;
  const char* name;
};

class ElemReading : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ElemReading, ReferenceAndNameFollowTheFileVersion) {
  auto list = ReadAt(GetParam().version, {GetParam().line});
  ASSERT_EQ(list->Count(), 1u);
  EXPECT_EQ(list->Head()->GetReference(), GetParam().reference);
  EXPECT_EQ(list->Head()->GetName(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Versions, ElemReading,
                         ::testing::Values(ReferenceCase{14, "ElemTest 1 2 3 4 Speed 7", "EnvVar:Speed", "EnvVar:Speed"},
                                           ReferenceCase{14, "ElemTest 1 2 3 4 none 7", "none", "none"},
                                           ReferenceCase{14, "ElemTest 1 2 3 4 <none> 7", "<none>", "<none>"},
                                           ReferenceCase{19, "ElemTest 1 2 3 4 EnvVar:X 0 1 3 7", "EnvVar:X", "EnvVar:X"},
                                           ReferenceCase{20, "ElemTest 1 2 3 4 gauge EnvVar:X 0 1 3 7", "EnvVar:X",
                                                         "gauge"}));

TEST(ElemFactory, AFailedLineLeavesNoElementAndAGoodOneIsTold) {
  const int before = VElemTest::destroyed;
  // The first line lacks its final number and fails; the indented second line is complete; the
  // empty line and "elemTest" make no element at all, since the counter shows only one element
  // destroyed.
  auto list = ReadAt(20, {"ElemTest 1 2 3 4 n EnvVar:A 0 0 3", "  ElemTest 1 2 3 4 n EnvVar:A 0 0 3 9", "", "elemTest 1"});
  ASSERT_EQ(list->Count(), 1u);
  EXPECT_EQ(VElemTest::destroyed, before + 1);
  auto* kept = static_cast<VElemTest*>(list->Head());
  // The kept element has read its trailing 9 and has been told by one "afterRead" event once
  // reading succeeded.
  EXPECT_EQ(kept->marker, 9);
  EXPECT_EQ(kept->events, std::vector<std::string>{"afterRead"});
  EXPECT_EQ(kept->GetRangeMode(), kRangeFile);
}

TEST(ElemFactory, TheTagTableKeepsTheFileFormatOrder) {
  const auto table = TagTable();
  // The tags stand at fixed positions in the order the file format expects, so index 0, 3 and 28
  // must not move.
  ASSERT_GE(table.size(), 29u);
  EXPECT_STREQ(table[0].tag, "ElemBMMultiState");
  EXPECT_STREQ(table[3].tag, "ElemST");
  EXPECT_STREQ(table[28].tag, "SymbElemOCX");
}

// A symbol no client stands for is unknown: the hint says so, with resource
// string 11340; "<none>" is shown as it stands.
TEST_F(ElemList, TheHintOfASymbolWithoutAClientSaysItIsUnknown) {
  // English resources make the hint text comparable to the expected string.
  modeltest::UseEnglishResources();
  const auto shownHints = [] {  // the visible pop-ups' texts
    std::vector<std::string> texts;
    // Lists the texts of the visible top-level windows, which is where the hint pop-ups appear.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      char text[128] = {};
      GetWindowTextA(h, text, sizeof text);
      if (IsWindowVisible(h)) texts.push_back(text);
    }
    return texts;
  };
  VElemTest* gone = Make(0, 0, 10, 10, "EnvVar:Gone");
  VElemTest* unbound = Make(20, 0, 10, 10, "<none>");
  gone->ShowHint(TPoint(5, 5));
  EXPECT_EQ(shownHints(), (std::vector<std::string>{"EnvVar:Gone: unknown symbol"}));
  unbound->ShowHint(TPoint(25, 5));
  EXPECT_FALSE(gone->HasHint());  // one hint at a time
  EXPECT_EQ(shownHints(), (std::vector<std::string>{"<none>"}));
}

}  // namespace
