/*
 * Registers the "ElemPanelRecorder" kind and implements the recorder: a window with a Save button
 * stacked above a Load button, each drawn from a two-cel picture. A button captures the mouse on
 * press and calls its Act on release, which calls the recorder's Save or Load. SymbolAttached
 * collects the distinct bound symbol names; Save writes their values as recorder_file lines, and
 * Load applies each line of a file through the element list and reports the numbers of skipped
 * lines. Options read from the panel line decide whether dialogs ask for files, whether the save
 * name counts up, and whether resets save or load.
 */
#include "controls/panel_recorder.h"

#include <algorithm>
#include <cstring>

#include "controls/default_bitmaps.h"
#include "controls/file_accept_dialog.h"
#include "controls/recorder_file.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/read_version.h"
#include "platform/framework/open_save_dialog.h"
#include "platform/sys/file_text.h"
#include "prt/host_interfaces.h"
#include "prtwin/message_box.h"
#include "prtwin/regular_file.h"

namespace {

// Of the lines a load skips, the message names this many.
constexpr size_t kMaxSkippedLinesNamed = 10;

// Only the element's own line is used; the other stream and arguments are ignored.
VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemPanelRecorder(&list, line);
}

// The call runs during static initialization; the stored result is not read here.
const bool kRegistered = RegisterElementKind("ElemPanelRecorder", &Build);

bool IsUnbound(const std::string& reference) { return reference.empty() || reference == "<none>"; }

// A file to name in a message: its path, or, where the name in the panel
// file found no folder, that name.
const std::string& Shown(const std::string& path, const prt::VBasedFileName& stored) {
  // Example: with an empty current path and a stored name "rec.asc", the message names "rec.asc".
  return path.empty() ? stored.GetName() : path;
}

}  // namespace

VPnlRecBtn::VPnlRecBtn(TWindow* parent, VElemPanelRecorder& recorder, int pictureId, int y)
    : TWindow(parent), mRecorder(recorder), mPictureId(pictureId) {
  // Every button has the same fixed size; `y` stacks them, Save at 0 and Load at 21.
  Attr.Style = WS_CHILD | WS_VISIBLE;
  Attr.X = 0;
  Attr.Y = y;
  Attr.W = kWidth;
  Attr.H = kHeight;
}

VPnlRecBtn::~VPnlRecBtn() {
  if (mPicture) DeleteObject(mPicture);
}

void VPnlRecBtn::SetupWindow() {
  TWindow::SetupWindow();
  // The picture is loaded once the window exists; until then Paint draws nothing.
  mPicture = prt::LoadModuleBitmap(mPictureId);
}

void VPnlRecBtn::Paint(HDC dc, bool, const TRect&) {
  if (!mPicture) return;
  HDC cels = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(cels, mPicture);
  // The two cels lie side by side, each kWidth wide, so pressed copies from x 45 and up from x 0.
  BitBlt(dc, 0, 0, kWidth, kHeight, cels, mPressed ? kWidth : 0, 0, SRCCOPY);
  // The old object goes back into the memory DC before it is deleted, so mPicture is not left
  // selected and can be drawn again on the next Paint.
  SelectObject(cels, old);
  DeleteDC(cels);
}

void VPnlRecBtn::EvLButtonDown(UINT, const TPoint&) {
  // With the capture, the release arrives here even when the mouse has left the button, so
  // mPressed is always cleared.
  SetCapture();
  ShowPressed(true);
}

// The mouse is let go before the action: Save and Load may open dialogs,
// which must get the mouse.
void VPnlRecBtn::EvLButtonUp(UINT, const TPoint&) {
  // A release without a press on this button does nothing.
  if (!mPressed) return;
  ReleaseCapture();
  ShowPressed(false);
  Act();
}

void VPnlRecBtn::ShowPressed(bool pressed) {
  mPressed = pressed;
  // Invalidating and then updating repaints at once, so the up look shows before Act may block in
  // a dialog.
  Invalidate(false);
  UpdateWindow();
}

void VPnlSaveBtn::Act() { mRecorder.Save(); }

void VPnlLoadBtn::Act() { mRecorder.Load(); }

VPnlRecWin::VPnlRecWin(VElemPanelRecorder& recorder)
    : VElementWindow<TWindow>(recorder), mSaveButton(this, recorder), mLoadButton(this, recorder) {
  // The position comes from the element's rect, but the size from the buttons: 45 wide and 42 high
  // for two stacked buttons.
  const TRect r = recorder.GetRect();
  Attr.Style = kStyle;
  Attr.X = r.left;
  Attr.Y = r.top;
  Attr.W = VPnlRecBtn::kWidth;
  Attr.H = 2 * VPnlRecBtn::kHeight;
}

VElemPanelRecorder::VElemPanelRecorder(VElemList* list, std::istream& line) : VElem(list, line) {
  // Two file names, blanks skipped before each, then one bool per option in enum order.
  mSaveFile.ReadFrom(line >> std::ws, true);
  mLoadFile.ReadFrom(line >> std::ws, true);
  for (bool& option : mOptions) line >> option;
  // Panels read with a version below 20 get the kind tag as the element's name.
  if (gReadinVersion < 20) SetName("ElemPanelRecorder");
  // On a short or bad line no window is made and both current files stay empty.
  if (!line) return;
  mCurrentSaveFile = mSaveFile.GetFullPath();
  mCurrentLoadFile = mLoadFile.GetFullPath();
  mWindow = std::make_unique<VPnlRecWin>(*this);
  // When Create fails the window is dropped, so GetWindow returns null and the invalidate calls do
  // nothing.
  if (!mWindow->Create()) mWindow.reset();
}

// The window, whose buttons refer back to this recorder, is destroyed in the body, before any
// member.
VElemPanelRecorder::~VElemPanelRecorder() { mWindow.reset(); }

void VElemPanelRecorder::Invalidate(bool erase) {
  if (mWindow) mWindow->Invalidate(erase);
}

void VElemPanelRecorder::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateRect(area, erase);
}

void VElemPanelRecorder::SymbolAttached() {
  // The list is rebuilt on each attach, so names from an earlier attach do not linger.
  mRecordedNames.clear();
  if (!mElist) return;
  mElist->ForEach([this](VElem& element) {
    // With kInputSymbolsOnly, only elements whose IsInputElement is true contribute.
    if (mOptions[kInputSymbolsOnly] && !element.IsInputElement()) return;
    std::string name = element.GetReference();
    // The search keeps first-seen order and drops repeats; three radio buttons of one symbol give
    // one name.
    if (IsUnbound(name) || std::find(mRecordedNames.begin(), mRecordedNames.end(), name) != mRecordedNames.end())
      return;
    mRecordedNames.push_back(std::move(name));
  });
}

void VElemPanelRecorder::ResetRange() {
  if (mOptions[kLoadOnResetRange]) Load();
}

void VElemPanelRecorder::ResetDisplay() {
  if (mOptions[kSaveOnResetDisplay]) Save();
}

void VElemPanelRecorder::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

bool VElemPanelRecorder::Save() {
  // A cancelled dialog ends the save before any file is touched.
  if (mOptions[kAskForSaveFile] && !ChooseSaveFile()) return false;
  // A nonzero result is an error number, turned into text by strerror.
  if (const int error = prtwin::ReplaceFileText(mCurrentSaveFile, RecordedValues())) {
    Tell("Couldn't write file " + Shown(mCurrentSaveFile, mSaveFile) + ".\n" + std::strerror(error));
    return false;
  }
  // The load file is set before numbering, so after saving "rec07.asc" Load reads "rec07.asc"
  // while the next save goes to "rec08.asc".
  if (mOptions[kLoadWhatWasSaved]) mCurrentLoadFile = mCurrentSaveFile;
  if (mOptions[kNumberSaveFile]) mCurrentSaveFile = prt::NextNumberedFile(mCurrentSaveFile);
  return true;
}

std::string VElemPanelRecorder::RecordedValues() const {
  std::string text;
  for (const std::string& name : mRecordedNames) {
    // Each name takes the value of the first element in the ring bound to it; a name no element is
    // bound to any more adds no line.
    const VElem* bound = prt::FindInRing(mElist->Head(), [&](const VElem& e) { return e.IsBoundTo(name); });
    if (bound) text += prt::FormatRecorderLine(name, bound->GetValue());
  }
  return text;
}

bool VElemPanelRecorder::ChooseSaveFile() {
  // The dialog edits the path and the numbering option together; both are stored only on OK.
  VFileAcceptData data{mCurrentSaveFile, mOptions[kNumberSaveFile]};
  if (VFileAcceptDialog::Run(GetWindow(), data) != IDOK) return false;
  mCurrentSaveFile = data.mPath;
  mOptions[kNumberSaveFile] = data.mOption;
  return true;
}

bool VElemPanelRecorder::ChooseLoadFile() {
  TOpenSaveData data;
  // The open dialog refuses names of files that do not exist.
  data.Flags |= OFN_FILEMUSTEXIST;
  data.Filter = prt::kRecorderFileFilter;
  data.DefExt = prt::kRecorderFileExtension;
  data.FileName = mCurrentLoadFile;
  if (TOpenSaveDialog(GetWindow(), data, TOpenSaveDialog::Kind::Open).Execute() != IDOK) return false;
  mCurrentLoadFile = data.FileName;
  return true;
}

void VElemPanelRecorder::Load() {
  if (mOptions[kAskForLoadFile] && !ChooseLoadFile()) return;
  prtwin::RegularFileStream in(mCurrentLoadFile);
  if (!in.is_open()) {
    Tell("Couldn't read file " + Shown(mCurrentLoadFile, mLoadFile) + ".");
    return;
  }
  std::vector<int> skipped;
  std::string line;
  // Numbers count every line from 1, blank ones included, so they match the lines in the file.
  for (int number = 1;; ++number) {
    const prtwin::LineRead read = prtwin::ReadLineWithin(in, line, prt::kMaxRecorderLine);
    if (read == prtwin::LineRead::kEnd) break;
    // A bad line is noted and reading goes on, so one bad line does not stop the rest.
    if (read == prtwin::LineRead::kTooLong || !ApplyLine(line)) skipped.push_back(number);
  }
  if (!skipped.empty()) ReportSkippedLines(skipped);
}

std::optional<int32_t> VElemPanelRecorder::SymbolType(const std::string& name) const {
  // Any missing link (list, owner or client) yields nothing, which ApplyLine treats as an unknown
  // symbol.
  const VElemListOwner* owner = mElist ? mElist->GetOwner() : nullptr;
  VSymbIOClient* client = owner ? owner->FindSymbolClient(name) : nullptr;
  int32_t type = VSymbValue::kTypeUnknown;
  if (!client || !client->GetSymbolType(&type)) return std::nullopt;
  return type;
}

bool VElemPanelRecorder::ApplyLine(const std::string& line) {
  bool blank = false;
  const std::optional<prt::RecorderAssignment> assignment = prt::ParseRecorderLine(line, blank);
  // A line that is no assignment counts as applied only when blank, so empty lines are never
  // reported.
  if (!assignment) return blank;
  // A file saved from another panel may name symbols this one lacks.
  const std::optional<int32_t> type = SymbolType(assignment->name);
  // A symbol this panel lacks is passed over without counting as a skipped line.
  if (!type) return true;
  const std::optional<VSymbValue> value = prt::ParseRecorderValue(*type, assignment->valueText);
  // Text that does not read as the symbol's type makes the line a skipped one.
  if (!value) return false;
  // The value goes out through the list with this element as sender, as user input would.
  mElist->SendValue(*this, assignment->name, *value);
  return true;
}

void VElemPanelRecorder::ReportSkippedLines(const std::vector<int>& lines) const {
  std::string numbers;
  // At most ten numbers are named: 13 skipped lines give "1, 2, …, 10 and 3 more".
  for (size_t i = 0; i < lines.size() && i < kMaxSkippedLinesNamed; ++i)
    numbers += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  if (lines.size() > kMaxSkippedLinesNamed)
    numbers += " and " + std::to_string(lines.size() - kMaxSkippedLinesNamed) + " more";
  Tell("Lines of " + mCurrentLoadFile + " that could not be read were skipped: " + numbers + ".");
}

void VElemPanelRecorder::Tell(const std::string& text) const {
  // The box is modal and owned by the recorder's window, or by none when it has no window.
  MessageBoxA(GetWindow(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}
