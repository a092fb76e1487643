/*
 * Loads each panel file into a hidden window through the module and reports what goes wrong.
 * RunCheck installs one responder as both the message box answerer and the diagnostic listener,
 * and reports files skipped by the search first. It then loads and unloads every panel inside a
 * single runtime session, prints the summary after the session closes, and returns the exit
 * status.
 */
#include "checker.h"

#include <iostream>

#include "check_report.h"
#include "check_responder.h"
#include "client_control.h"
#include "error.h"
#include "panel_search.h"
#include "prt_module.h"
#include "prtwin/input_injection.h"
#include "prtwin/winuser.h"
#include "runtime_session.h"
#include "symbol_file.h"
#include "symbol_store.h"

namespace prtview {
namespace {

constexpr char kHostClass[] = "PrtviewCheckHost";

// A check opens no panel on a panel's request.
class NoPanelService final : public VPanelControlInterface {
 public:
  int32_t OpenPanel(const std::string&) override { return 0; }
  int32_t ClosePanel(const std::string&) override { return 0; }
  void PreparePanelSet() override {}
};

// The window the panels load into. It is never shown, so nothing on it is
// painted: the check costs what loading costs.
class HiddenHost {
 public:
  HiddenHost() {
    // The class is registered once per process; every later host reuses that result.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = kHostClass;
      return RegisterClassA(&wc) != 0;
    }();
    mWindow = registered ? CreateWindowExA(0, kHostClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                           nullptr)
                         : nullptr;
    // Throws with kFailureStatus instead of checking without a window.
    if (!mWindow) throw Error("cannot create the window the panels load into", kFailureStatus);
  }
  ~HiddenHost() { DestroyWindow(mWindow); }
  HiddenHost(const HiddenHost&) = delete;
  HiddenHost& operator=(const HiddenHost&) = delete;

  HWND Window() const { return mWindow; }

 private:
  HWND mWindow;
};

void CheckPanel(PrtModule& module, HWND host, const std::string& file, CheckResponder& responder,
                CheckReport& report) {
  // Set before loading, so problems raised during the load and its message handling fall to this
  // file.
  responder.BeginPanel(file);
  const HWND panel = module.LoadPanel(file.c_str(), host, nullptr);
  // Messages are handled here, while this panel is still the current one.
  prtwin::PumpMessages();
  if (panel) {
    module.UnLoadPanel(file.c_str(), panel);
    prtwin::PumpMessages();
  } else {
    // A load that returns no window is an error of its own.
    report.Add(Problem{prtwin::DiagnosticSeverity::Error, file, 0, std::string(), "the module made no panel of it"});
  }
  // Counted whether or not the load succeeded.
  report.CountPanel();
}

}  // namespace

int RunCheck(const Options& options, std::ostream& out) {
  const PanelSearch search = FindPanelFiles(options.panelFiles);
  // Values entered are never printed in a check; nothing may mix into `out`.
  SymbolStore store(std::cerr, std::cerr);
  if (options.symbolFile)
    for (const SymbolDeclaration& declaration : ReadSymbolFile(*options.symbolFile)) store.Declare(declaration);

  // Text output unless a format was chosen.
  CheckReport report(out, options.format.value_or(OutputFormat::Text));
  CheckResponder responder(report);
  prtwin::ScopedUiResponder answering(responder);
  prtwin::ScopedDiagnosticListener listening(responder);
  PrtModule module(options.modulePath.value_or(PrtModule::DefaultPath()));
  ClientControl clientControl(store);
  NoPanelService panelService;
  HiddenHost host;

  for (const Problem& skipped : search.skipped) report.Add(skipped);
  {
    RuntimeSession session(module, clientControl, panelService, [] {});
    for (const std::string& file : search.panels) CheckPanel(module, host.Window(), file, responder, report);
  }
  report.PrintSummary();
  // With strict set, warnings fail the check as well.
  return report.ExitStatus(options.strict);
}

}  // namespace prtview
