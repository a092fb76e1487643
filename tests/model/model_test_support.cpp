/*
 * Defines the test element and a factory that builds it from a line tagged ElemTest, through a
 * one-row tag table handed to CreateElementWith.
 */
#include "model_test_support.h"


namespace modeltest {

// Each destructor run adds one, so tests can count deletions.
int VElemTest::destroyed = 0;

// The base reads the shared fields as an integer symbol, and the marker is taken from whatever
// follows.
VElemTest::VElemTest(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  line >> marker;
}

VElemTest::VElemTest(VElemList* list, int x, int y, int w, int h, std::string reference)
    : VSymbElem(list, x, y, w, h, std::move(reference), VSymbValue::kTypeInteger) {
  // Only this constructor adds the element to the list itself.
  if (list) list->Append(this);
}

VElemTest::~VElemTest() { ++destroyed; }

void VElemTest::OnSymbolValue(const VSymbValue& value) {
  values.push_back(value);
  // The value is recorded first and then passed to the base, so the base's handling still runs.
  VSymbElem::OnSymbolValue(value);
}

namespace {

VElem* BuildTest(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemTest(&list, line);
}

constexpr VTagRow kTestTable[] = {{"ElemTest", &BuildTest}};

}  // namespace

std::span<const VTagRow> TestTable() { return kTestTable; }

VElemFactory TestFactory() {
  return [](VElemList& list, std::istream& line, std::istream& file, int& counter, const std::string& text) {
    return CreateElementWith(TestTable(), list, line, file, counter, text);
  };
}

}  // namespace modeltest
