// Feeds arbitrary bytes to the panel file reader as a panel file. The reader
// must neither crash, nor read or write out of bounds, nor hang, whatever the
// file holds; bad files only produce messages, which are answered here.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/elem_list.h"
#include "platform/ui/ui_responder.h"
#include "support/use_rc.h"

namespace {

// Answers OK to every message box, except that the first byte of the input
// decides whether a bad element line stops the reading.
class Answers : public prtwin::UiResponder {
 public:
  int AnswerMessageBox(const prtwin::MessageBoxRequest& request) override {
    return (request.style & 0xF) == 1 && stopOnBadLine ? 2 : 1;
  }
  std::optional<std::string> AnswerFileDialog(const prtwin::FileDialogRequest&) override { return std::nullopt; }
  bool stopOnBadLine = false;
};

std::string PanelPath() {
  static const std::string path = "/tmp/prt-fuzz-" + std::to_string(getpid()) + ".tvp";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Answers answers;
  static prtwin::ScopedUiResponder scope{answers};
  answers.stopOnBadLine = size > 0 && (data[0] & 1);
  FILE* file = std::fopen(PanelPath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  VElemList list(nullptr);
  list.readin(PanelPath().c_str());
  return 0;
}
