#include "model_test_support.h"

#include <unistd.h>

#include <fstream>

#include "support/use_rc.h"

namespace modeltest {

int VElemTest::destroyed = 0;

VElemTest::VElemTest(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
  line >> marker;
}

VElemTest::VElemTest(VElemList* list, int x, int y, int w, int h, std::string reference)
    : VSymbElem(list, x, y, w, h, std::move(reference), VSymbValue::kTypeInteger) {
  if (list) list->Append(this);
}

VElemTest::~VElemTest() { ++destroyed; }

void VElemTest::OnSymbolValue(const VSymbValue& value) {
  values.push_back(value);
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

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "prt-model-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() { std::filesystem::remove_all(path_); }

std::string TempDir::Write(const std::string& name, const std::string& content) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream(file, std::ios::binary) << content;
  return file.string();
}

void UseEnglishResources() {
  static const bool initialised = [] {
    prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
    return true;
  }();
  (void)initialised;
}

}  // namespace modeltest
