#include "support/show_error.h"

#include "platform/framework/dialog.h"
#include "prtwin/clipboard.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"
#include "resources/dialog_layouts.h"
#include "support/use_rc.h"

namespace prt {
namespace {

// Dialog 12554: the failure text in bold above its details, and a button
// that copies the whole report.
class VFailureDialog : public TDialog {
 public:
  VFailureDialog(const VShowError& report, const prtwin::DialogTemplate& dialogTemplate)
      : TDialog(nullptr, dialogTemplate), mReport(report) {}
  ~VFailureDialog() override {
    if (mBoldFont) DeleteObject(mBoldFont);
  }

 protected:
  void SetupWindow() override {
    TDialog::SetupWindow();
    LOGFONTA bold{};
    GetObjectA(GetDialogFont(), sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    mBoldFont = CreateFontIndirectA(&bold);
    if (TWindow* text = GetControl(prtres::kFailureText)) {
      text->SetCaption(mReport.Message().c_str());
      text->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mBoldFont), FALSE);
    }
    if (TWindow* details = GetControl(prtres::kFailureDetails)) details->SetCaption(mReport.Details().c_str());
  }
  void CmButton(int id) override {
    if (id == prtres::kFailureCopy) prtwin::SetClipboardText(GetHandle(), mReport.ClipboardText());
  }

 private:
  const VShowError& mReport;
  HFONT mBoldFont = nullptr;
};

}  // namespace

VShowError::VShowError(std::string message)
    : mMessage(std::move(message)),
      mDetails("An internal check of the panel runtime failed. The host application ends now (exit code "
               "0xDEADBEEF).") {}

// A resource library without the dialog gets the message box too.
void VShowError::Execute() {
  MessageBeep(MB_ICONHAND);
  const prtwin::DialogTemplate* dialogTemplate = VStaticLink::LoadDialog(prtres::kFailureDialog);
  if (dialogTemplate && dynamic_cast<prtwin::WindowUiResponder*>(&prtwin::CurrentUiResponder())) {
    VFailureDialog(*this, *dialogTemplate).Execute();
    return;
  }
  const std::string text = mMessage + "\n\n" + mDetails;
  MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
}

// The runtime-library version lines of the Windows build have no counterpart
// here: this build checks no library versions.
std::string VShowError::ClipboardText() const {
  return std::string(kCaption) + "\r\n" + mMessage + "\r\n\r\n" + mDetails + "\r\n";
}

}  // namespace prt
