// Feeds arbitrary bytes to the runtime as a panel file: the panel list loads
// it into a host window with every element kind, shows a value taken from
// the input on every element, clicks where the input says, paints it, and
// unloads it. The sample control library and its description lie beside the
// file, so hosted controls are really made.
// Nothing may crash, read or write out of bounds, leak or hang, whatever the
// file holds; bad files only produce messages, which are answered here.
//
// An input may carry a picture: the bytes after a line "@picture" are written
// as pic.bmp beside the panel, where its elements find it. The reader stops
// at a line starting with "@" (from version 5), so the panel is read as
// written.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "activex/occ_manager.h"
#include "platform/screen/framebuffer.h"
#include "platform/sys/process.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "prtwin/ui_responder.h"
#include "runtime/panel.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"
#include "write_confinement.h"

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

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

std::filesystem::path PanelFolder() {
  static const std::filesystem::path folder = "/tmp/prt-fuzz-" + std::to_string(getpid());
  return folder;
}

std::string PanelPath() {
  static const std::string path = (PanelFolder() / "panel.tvp").string();
  return path;
}

constexpr std::string_view kPictureMarker = "\n@picture\n";

bool WriteFile(const std::string& path, std::string_view bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  return std::fclose(file) == 0;
}

// Writes the panel, and pic.bmp when the input carries a picture (otherwise
// no picture is there). False when the files cannot be written.
bool WriteInput(std::string_view input) {
  static const std::string picture = (PanelFolder() / "pic.bmp").string();
  const size_t marker = input.find(kPictureMarker);
  std::remove(picture.c_str());
  if (marker != std::string_view::npos && !WriteFile(picture, input.substr(marker + kPictureMarker.size())))
    return false;
  return WriteFile(PanelPath(), input);
}

HWND Host() {
  static HWND host = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "FuzzHost";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "FuzzHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                           nullptr);
  }();
  return host;
}

// A value taken from the input: the second and third bit of its first byte
// choose an integer or a float of its last four bytes, or a text or a byte
// array of its last kValueBytes bytes.
VSymbValue InputValue(const uint8_t* data, size_t size, int32_t bits) {
  constexpr size_t kValueBytes = 300;
  const size_t length = std::min(size, kValueBytes);
  const auto* tail = data + size - length;
  switch ((data[0] >> 1) & 3) {
    case 0: return VSymbValue(bits);
    case 1: return VSymbValue(double(bits) / 256);
    case 2: return VSymbValue(VSymbValue::kTypeString, reinterpret_cast<const char*>(tail), int32_t(length));
    default: return VSymbValue(VSymbValue::kTypeData, static_cast<const void*>(tail), int32_t(length));
  }
}

// The input's value for every symbol of the panel; then a click at the
// point its last four bytes name.
void ExerciseElements(HWND window, const uint8_t* data, size_t size) {
  auto* panel = dynamic_cast<VPanel*>(TWindow::GetWindowPtr(window));
  if (!panel || !panel->mElist || size < 5) return;
  int32_t bits = 0;
  std::memcpy(&bits, data + size - 4, sizeof bits);
  const VSymbValue value = InputValue(data, size, bits);
  std::set<std::string> references;
  panel->mElist->ForEach([&](VElem& e) { references.insert(e.GetReference()); });
  for (const std::string& reference : references) panel->mElist->DistributeValue(reference, value);
  POINT click{bits & 0x1FF, (bits >> 9) & 0x1FF};
  ClientToScreen(window, &click);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, click);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, click);
  prtwin::PumpMessages();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  static VOccManager occManager;
  AfxEnableControlContainer(&occManager);
  // Help buttons clicked on a document the input names start this, not a viewer.
  prtwin::SetDocumentViewer("/bin/true");
  std::error_code ignored;
  std::filesystem::create_directories(PanelFolder(), ignored);
  for (const char* file : {"SampleControls.so", "SampleControls.ini"})
    std::filesystem::create_symlink(std::filesystem::path(PRT_ACTIVEX_DIR) / file, PanelFolder() / file, ignored);
  std::vector<std::filesystem::path> writable = fuzzsupport::FuzzerOutputFolders(*argc, *argv);
  writable.push_back(PanelFolder());
  if (!fuzzsupport::ConfineWritesTo(writable))
    std::fprintf(stderr, "This kernel cannot confine the fuzzer's writes: recorders in the inputs may write "
                         "wherever this user may. Run it as a user who may write nothing that matters.\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Answers answers;
  static prtwin::ScopedUiResponder scope{answers};
  answers.stopOnBadLine = size > 0 && (data[0] & 1);
  if (!WriteInput(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  VPRTPanelList panels(nullptr);
  ExerciseElements(panels.Load(PanelPath().c_str(), Host(), nullptr), data, size);
  prtwin::WindowFramebuffer(Host());  // paints what was loaded
  panels.Unload(PanelPath().c_str(), nullptr);
  prtwin::PumpMessages();
  return 0;
}
