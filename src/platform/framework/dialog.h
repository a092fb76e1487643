// A dialog: a captioned popup window whose controls come from a template,
// run modally by Execute. Its buttons report to it by their ids: OK and
// Cancel end it, Enter presses the focused push button (else the default
// one), Escape cancels and Tab moves between the controls.
//
// While it runs, the dialog's loop takes every message: other windows keep
// being painted and their timers run, but their mouse and keyboard input and
// their close requests are refused, so nothing the dialog was opened from
// can change or vanish underneath it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/framework/window.h"
#include "prtwin/dialog_template.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

class TDialog : public TWindow {
 public:
  static constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

  // `owner` (may be null) is the window the dialog is opened from; it is
  // centred over that window's top-level window, else over the screen. The
  // template must outlive the dialog, as resource data does.
  TDialog(HWND owner, const prtwin::DialogTemplate& dialogTemplate);
  ~TDialog() override;

  // Runs the dialog and returns the id it ended with (IDOK, IDCANCEL, or a
  // button's id). When the UI responder shows no windows, the dialog stays
  // hidden and the responder chooses the buttons it presses. -1 when the
  // window cannot be created.
  int Execute();
  // Ends the modal run with `result` (the window closes when Execute returns).
  void CloseWindow(int result);
  bool IsRunning() const { return HWindow != nullptr && !mResult; }

  // The control made from the template item `id`, or null.
  TWindow* GetControl(int id) const;
  template <class Control>
  Control* GetControlAs(int id) const {
    return dynamic_cast<Control*>(GetControl(id));
  }
  const prtwin::DialogTemplate& GetTemplate() const { return mTemplate; }

 protected:
  const char* GetClassName() const override { return "#32770"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  void SetupWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void EvCommand(UINT id, HWND control, UINT notifyCode) override;

  virtual void CmOk() { CloseWindow(IDOK); }
  virtual void CmCancel() { CloseWindow(IDCANCEL); }
  // A button other than OK and Cancel was clicked; by default nothing happens.
  virtual void CmButton(int /*id*/) {}
  // A key on its way to a window of the dialog; true when the dialog
  // handled it (Enter, Escape, Tab).
  virtual bool PreProcessKey(UINT key);
  // What the UI responder is told when it answers in place of a user: the
  // static texts as they stand now.
  virtual prtwin::DialogRequest Request() const;

  // The push button Enter presses when the focus is on no push button.
  int DefaultButtonId() const;
  HFONT GetDialogFont() const { return mFont; }

 private:
  std::unique_ptr<TWindow> MakeControl(const prtwin::DialogItemTemplate& item);
  void PlaceOverOwner();
  void RunModalLoop();
  void AnswerFrom(prtwin::UiResponder& responder);
  bool IsOwnWindow(HWND hwnd) const;
  bool RefusesMessage(const MSG& msg) const;
  void MoveFocus(bool backwards);
  void PressButton(int id);

  HWND mOwner;
  const prtwin::DialogTemplate& mTemplate;
  std::vector<std::unique_ptr<TWindow>> mControls;
  std::optional<int> mResult;
  HFONT mFont;
};
