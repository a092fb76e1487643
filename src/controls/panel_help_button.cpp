/*
 * Reads the help button element, whose panel line names a help document, and creates a bitmap push
 * button that opens that document in a viewer program. A click checks that the document exists,
 * letting the user choose it when it does not, and then starts the viewer with it. When the viewer
 * cannot start, the user may choose a program, which becomes the viewer for later documents. The
 * button is enabled on symbol attach only when it holds a document path.
 */
#include "controls/panel_help_button.h"

#include "controls/default_bitmaps.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/read_version.h"
#include "platform/framework/open_save_dialog.h"
#include "platform/sys/process.h"
#include "prtwin/message_box.h"
#include "support/panel_diagnostics.h"
#include "support/use_rc.h"
#include "support/util.h"

namespace {

constexpr int kButtonId = 1;
constexpr int kHelpBitmap = 11505;
constexpr UINT kMissingDocumentText1 = 11345;
constexpr UINT kMissingDocumentText2 = 11346;
constexpr UINT kChooseDocumentTitle = 11347;
constexpr UINT kChooseProgramTitle = 11348;
constexpr UINT kProgramFailedText = 11349;
constexpr const char* kDocumentFilter = " Help File (*.*)|*.*|";
// Programs carry no extension here, so the filter shows every file.
constexpr const char* kProgramFilter = " Executable Files (*)|*||";

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemPanelHelp(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemPanelHelp", &Build);

// An empty string means the dialog was cancelled; callers take it as giving up.
std::string ChooseFile(HWND owner, const char* filter, DWORD flags, const std::string& title) {
  TOpenSaveData data;
  data.Filter = filter;
  data.Flags = flags;
  data.Title = title;
  TOpenSaveDialog dialog(owner, data, TOpenSaveDialog::Kind::Open);
  return dialog.Execute() == IDOK ? data.FileName : std::string();
}

}  // namespace

VPanelHelpButton::VPanelHelpButton(VElemPanelHelp& element, std::string documentPath, const TRect& r)
    : VElementWindow<CBitmapButton>(element, kButtonId, "Help", r.left, r.top, r.Width(), r.Height()),
      mDocumentPath(std::move(documentPath)) {
  // The style is replaced as a whole rather than added to.
  Attr.Style = kStyle;
}

VPanelHelpButton::~VPanelHelpButton() {
  // The button owns the bitmap it loaded in SetupWindow and deletes it here.
  if (mPicture) DeleteObject(mPicture);
}

void VPanelHelpButton::SetupWindow() {
  CBitmapButton::SetupWindow();
  mPicture = prt::LoadModuleBitmap(kHelpBitmap);
  SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mPicture));
}

void VPanelHelpButton::Clicked() {
  // A button without a document does nothing when clicked.
  if (mDocumentPath.empty()) return;
  // A missing document goes to LocateDocument first; the viewer starts only when that found one.
  if (!prt::IsExistingFile(mDocumentPath.c_str()) && !LocateDocument()) return;
  StartViewer();
}

// Tells the user the document is missing; answered No, lets them choose it,
// and the button keeps the choice.
bool VPanelHelpButton::LocateDocument() {
  const std::string text = prt::VStaticLink::LoadString(kMissingDocumentText1) + mDocumentPath +
                           prt::VStaticLink::LoadString(kMissingDocumentText2);
  // Yes and Cancel both give up; only No opens the file chooser.
  if (MessageBoxA(HWindow, text.c_str(), "Help", MB_YESNOCANCEL | MB_ICONQUESTION) != IDNO) return false;
  const std::string chosen = ChooseFile(HWindow, kDocumentFilter, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                        prt::VStaticLink::LoadString(kChooseDocumentTitle));
  if (chosen.empty()) return false;
  // Later clicks use the chosen file without asking again.
  mDocumentPath = chosen;
  return true;
}

// A viewer that cannot be started lets the user choose the program, which
// then opens every help document.
bool VPanelHelpButton::StartViewer() {
  // The configured viewer is tried first, with the document as its argument.
  if (prtwin::StartProgram({prtwin::GetDocumentViewer(), mDocumentPath})) return true;
  const std::string program = ChooseFile(HWindow, kProgramFilter, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                         prt::VStaticLink::LoadString(kChooseProgramTitle));
  if (program.empty()) return false;
  if (prtwin::StartProgram({program, mDocumentPath})) {
    // The program is kept as the viewer only after it has started successfully.
    prtwin::SetDocumentViewer(program);
    return true;
  }
  const std::string text = prt::VStaticLink::LoadString(kProgramFailedText) + program;
  MessageBoxA(HWindow, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

VElemPanelHelp::VElemPanelHelp(VElemList* list, std::istream& line) : VElem(list, line) {
  // The rest of the line, after blanks, names the help document.
  mFileName.ReadFrom(line >> std::ws, true);
  if (gReadinVersion < 20) SetName("ElemPanelHelp");
  if (!line) return;
  // The warning comes at read time; the click still asks for the document then.
  if (prtwin::DiagnosticsWanted() && !prt::IsExistingFile(mFileName.GetFullPath().c_str()))
    prt::ReportPanelWarning(GetName(), "cannot find help document \"" + mFileName.GetName() +
                                           "\"; the button asks for it when pressed");
  mButton = std::make_unique<VPanelHelpButton>(*this, mFileName.GetFullPath(), GetRect());
  // When creation fails the button is dropped, and every method below checks for it.
  if (!mButton->Create()) mButton.reset();
}

VElemPanelHelp::~VElemPanelHelp() { mButton.reset(); }

void VElemPanelHelp::Invalidate(bool erase) {
  if (mButton) mButton->Invalidate(erase);
}

void VElemPanelHelp::InvalidateArea(const TRect& area, bool erase) {
  if (mButton) mButton->InvalidateRect(area, erase);
}

void VElemPanelHelp::SymbolAttached() {
  // A button without a document path stays disabled.
  if (mButton) mButton->EnableWindow(!mButton->GetDocumentPath().empty());
}

void VElemPanelHelp::SymbolDetached() {
  if (mButton) mButton->EnableWindow(false);
}

void VElemPanelHelp::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}
