/*
 * Runs prtview once in a fixed order. It checks the panel files and the display, fills the symbol
 * store from the symbol file, and parses the --set values. It then installs the dialog responder,
 * builds the module, client, panel and session objects, and opens the panels. Next it applies the
 * --set values and --control texts, optionally starts the simulation, pumps messages and runs the
 * scripted steps, then writes PNG pictures or runs the live display. Because every --set value is
 * parsed before the module loads, a bad value ends prtview before any panel opens.
 */
#include "viewer.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

#include "answer_responder.h"
#include "client_control.h"
#include "error.h"
#include "live_display.h"
#include "panel_control.h"
#include "panel_windows.h"
#include "png_output.h"
#include "prt_module.h"
#include "prtwin/input_injection.h"
#include "prtwin/x11_presenter.h"
#include "runtime_session.h"
#include "simulation.h"
#include "symbol_file.h"
#include "symbol_store.h"
#include "value_text.h"

namespace prtview {
namespace {

using PendingValue = std::pair<Symbol*, SymbolValue>;

// The ignored error code makes an unreadable path report the same as a missing one; a directory
// also fails.
void CheckPanelFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) throw Error(file + ": no such panel file");
  }
}

// PNG output needs no display. The message names the DISPLAY variable's value only when it is set
// and non-empty.
void CheckDisplay(const Options& options) {
  if (options.pngFile || prtwin::X11Presenter::DisplayAvailable()) return;
  const char* display = std::getenv("DISPLAY");
  throw Error(std::string("cannot open the X display") + (display && *display ? " " + std::string(display) : "") +
              "; give --png FILE to render without one");
}

// --set values parsed by the type of their symbol, before anything is loaded.
std::vector<PendingValue> ParseAssignments(SymbolStore& store, const std::vector<Assignment>& assignments) {
  // Get creates an unknown name as an integer 0, so an undeclared symbol's --set value must parse
  // as an integer.
  std::vector<PendingValue> values;
  for (const Assignment& assignment : assignments) {
    const std::string where = "--set " + assignment.name + "=" + assignment.value + ": ";
    // The length is checked before Get, so an over-long name never creates a symbol.
    if (assignment.name.size() > kMaxSymbolName)
      throw Error(where + "symbol name longer than " + std::to_string(kMaxSymbolName) + " characters");
    Symbol& symbol = store.Get(assignment.name);
    std::string error;
    // The value may be quoted. If unquoting fails, error is already set and ParseValue is skipped.
    std::optional<std::string> text = UnquoteIfQuoted(assignment.value, error);
    std::optional<SymbolValue> value = text ? ParseValue(symbol.Type(), *text, error) : std::nullopt;
    if (!value) throw Error(where + error);
    // The Symbol pointer stays valid later because the store keeps each symbol behind its own
    // unique_ptr.
    values.emplace_back(&symbol, std::move(*value));
  }
  return values;
}

void OpenPanels(PanelFrames& frames, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // An already-open file is not an error, so a panel file given twice does not fail.
    switch (frames.Open(file)) {
      case PanelFrames::OpenResult::Opened:
      case PanelFrames::OpenResult::AlreadyOpen: break;
      case PanelFrames::OpenResult::NoSuchFile: throw Error(file + ": no such panel file");
      case PanelFrames::OpenResult::Failed: throw Error(file + ": cannot open the panel", kFailureStatus);
    }
  }
}

// After --set, as a host addresses its panels' controls.
void SetControlTexts(PrtModule& module, const std::vector<ControlText>& texts) {
  for (const ControlText& c : texts) {
    // A false result from the module is reported as no open panel with that title.
    if (module.SetAddressableControlValue(c.panelTitle.c_str(), c.controlName.c_str(), c.text.c_str(), nullptr))
      continue;
    throw Error("--control " + c.panelTitle + "/" + c.controlName + "=" + c.text + ": no panel titled \"" +
                c.panelTitle + "\" is open");
  }
}

void RunScript(const std::vector<ScriptStep>& steps, const PanelFrames& frames) {
  for (const ScriptStep& step : steps) {
    // Checked before every step, since a step may leave no panel window; each step goes to
    // whichever frame is first at that moment.
    if (frames.Empty()) throw Error("no panel window is left for the scripted steps", kFailureStatus);
    RunStep(step, frames.Frames().front().frame);
  }
}

}  // namespace

int RunViewer(const Options& options) {
  CheckPanelFiles(options.panelFiles);
  CheckDisplay(options);

  // Entered values print to standard output and warnings to standard error.
  SymbolStore store(std::cout, std::cerr);
  if (options.symbolFile)
    for (const SymbolDeclaration& declaration : ReadSymbolFile(*options.symbolFile)) store.Declare(declaration);
  const std::vector<PendingValue> pendingValues = ParseAssignments(store, options.assignments);

  // On the display, boxes and dialogs are windows for the user, unless the
  // command line answers them.
  AnswerResponder answers(std::deque<int>(options.answers.begin(), options.answers.end()));
  prtwin::X11DialogResponder dialogWindows;
  // Dialogs become windows only for a live display with no --answer values; otherwise
  // AnswerResponder answers them from the given queue.
  const bool showDialogs = !options.pngFile && options.answers.empty();
  // Both responders are locals, so the chosen one outlives the module and panels built below.
  prtwin::ScopedUiResponder answering(showDialogs ? static_cast<prtwin::UiResponder&>(dialogWindows) : answers);

  PrtModule module(options.modulePath.value_or(PrtModule::DefaultPath()));
  ClientControl clientControl(store);
  PanelFrames frames(module);
  PanelControl panelControl(frames, std::cerr);
  // The session receives a callback that closes every frame.
  RuntimeSession session(module, clientControl, panelControl, [&frames] { frames.CloseAll(); });

  OpenPanels(frames, options.panelFiles);
  // Applied after the panels open, so SetValue reports each value to the clients the panels
  // registered.
  for (const auto& [symbol, value] : pendingValues) symbol->SetValue(value);
  SetControlTexts(module, options.controlTexts);
  std::optional<Simulation> simulation;
  if (options.simulationHz) {
    // The simulation changes values in the same store the panels read.
    simulation.emplace(store, *options.simulationHz);
    if (!simulation->IsRunning()) throw Error("cannot start the simulation timer", kFailureStatus);
  }
  // Pumping here lets the opened panels process pending messages before the script runs and before
  // any pictures are taken.
  prtwin::PumpMessages();
  RunScript(options.steps, frames);

  if (options.pngFile) {
    // With PNG output prtview exits 0 after saving; otherwise the live display's result is the
    // exit status.
    SaveFramePictures(frames.Frames(), *options.pngFile);
    return 0;
  }
  LiveDisplay display(frames);
  return display.Run();
}

}  // namespace prtview
