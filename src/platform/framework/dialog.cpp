/*
 * Runs modal dialogs described by a prtwin::DialogTemplate. The constructor makes one framework
 * control object per template item. SetupWindow gives them the default GUI font and puts the focus
 * on the default button or the first tab stop. Execute centres and creates the window, then
 * branches: if the current UI responder is a WindowUiResponder, it shows the dialog and runs a
 * message loop; otherwise it lets the responder name buttons to press. The first value handed to
 * CloseWindow becomes the result, and IDCANCEL stands when none was set. Tab, Escape and Enter are
 * handled in PreProcessKey before dispatch.
 */
#include "platform/framework/dialog.h"

#include <algorithm>

#include "platform/framework/button.h"
#include "platform/framework/check_box.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/group_box.h"
#include "platform/framework/list_box.h"
#include "platform/framework/static.h"

namespace {

// Key and mouse message ranges used by IsUserInput.
constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr UINT WM_MOUSELAST = 0x020D;
// A responder that keeps naming buttons that do not end the dialog gets no
// more turns than this.
constexpr int kMaxResponderAnswers = 100;

// What a user does to a window: refused for windows outside a running dialog.
bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         message == WM_CLOSE;
}

bool IsPushButton(HWND hwnd) {
  // TCheckBox also derives from TButton, so only types up to BS_DEFPUSHBUTTON count: push and
  // default push buttons.
  return dynamic_cast<TButton*>(TWindow::GetWindowPtr(hwnd)) != nullptr &&
         (DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

bool TakesTab(HWND hwnd) {
  return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && (DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & WS_TABSTOP);
}

}  // namespace

TDialog::TDialog(HWND owner, const prtwin::DialogTemplate& dialogTemplate)
    : TWindow(static_cast<TWindow*>(nullptr), dialogTemplate.caption),
      mOwner(owner ? GetAncestorTopLevel(owner) : nullptr),
      mTemplate(dialogTemplate),
      mFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
  Attr.Style = kDialogStyle;
  Attr.ExStyle = WS_EX_DLGMODALFRAME;
  SetParentHandle(mOwner);
  // An item whose kind MakeControl does not build yields null and is skipped, so GetControl never
  // finds it.
  for (uint32_t i = 0; i < mTemplate.itemCount; ++i)
    if (std::unique_ptr<TWindow> control = MakeControl(mTemplate.items[i])) mControls.push_back(std::move(control));
}

TDialog::~TDialog() {
  // The controls go with the dialog's window; their objects go first, so
  // none outlives the window it stands for.
  mControls.clear();
}

std::unique_ptr<TWindow> TDialog::MakeControl(const prtwin::DialogItemTemplate& item) {
  std::unique_ptr<TWindow> control;
  switch (item.kind) {
    case prtwin::DialogControlKind::PushButton:
      // The default-push flag comes from the item's type bits.
      control = std::make_unique<TButton>(this, item.id, item.text, item.x, item.y, item.width, item.height,
                                          (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      break;
    case prtwin::DialogControlKind::CheckBox:
      control = std::make_unique<TCheckBox>(this, item.id, item.text, item.x, item.y, item.width, item.height);
      break;
    case prtwin::DialogControlKind::Static:
      control = std::make_unique<TStatic>(this, item.id, item.text, item.x, item.y, item.width, item.height,
                                          item.textLimit);
      break;
    case prtwin::DialogControlKind::GroupBox:
      control = std::make_unique<TGroupBox>(this, item.id, item.text, item.x, item.y, item.width, item.height);
      break;
    case prtwin::DialogControlKind::Edit:
      control = std::make_unique<TEdit>(this, item.id, item.text, item.x, item.y, item.width, item.height,
                                        item.textLimit);
      break;
    case prtwin::DialogControlKind::ListBox:
      control = std::make_unique<TListBox>(this, item.id, item.x, item.y, item.width, item.height);
      break;
    case prtwin::DialogControlKind::ComboBox:
      control = std::make_unique<TComboBox>(this, item.id, item.x, item.y, item.width, item.height);
      break;
  }
  // A push button's type bits went into its constructor already.
  const DWORD typeBits = item.kind == prtwin::DialogControlKind::PushButton ? BS_TYPEMASK : 0;
  // Other template bits are OR'd onto the control's own default style.
  if (control) control->Attr.Style |= item.style & ~typeBits;
  return control;
}

void TDialog::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  // A class brush of a system colour index plus 1 paints in that system colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_3DFACE + 1));
}

TWindow* TDialog::GetControl(int id) const {
  for (const auto& control : mControls)
    if (control->Attr.Id == id) return control.get();
  return nullptr;
}

int TDialog::DefaultButtonId() const {
  for (uint32_t i = 0; i < mTemplate.itemCount; ++i) {
    const prtwin::DialogItemTemplate& item = mTemplate.items[i];
    if (item.kind == prtwin::DialogControlKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return item.id;
  }
  return 0;
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  // FALSE: the font is applied without a repaint.
  for (const auto& control : mControls) control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont), FALSE);
  // The default button takes the focus first; without one, the first tab stop in template order
  // does.
  TWindow* first = GetControl(DefaultButtonId());
  if (!first) {
    const auto tabStop = std::find_if(mControls.begin(), mControls.end(),
                                      [](const auto& control) { return TakesTab(control->GetHandle()); });
    if (tabStop != mControls.end()) first = tabStop->get();
  }
  if (first) first->SetFocus();
}

void TDialog::PlaceOverOwner() {
  RECT frame{0, 0, mTemplate.width, mTemplate.height};
  // The template size is the client size; this turns it into the outer window size.
  AdjustWindowRectEx(&frame, Attr.Style, FALSE, Attr.ExStyle);
  Attr.W = frame.right - frame.left;
  Attr.H = frame.bottom - frame.top;
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (mOwner && IsWindow(mOwner)) ::GetWindowRect(mOwner, &over);
  // Centres over the owner, or the screen, but never left of or above 0; an 800-wide area and a
  // 300-wide dialog give X = 250.
  Attr.X = std::max(0, over.left + (over.right - over.left - Attr.W) / 2);
  Attr.Y = std::max(0, over.top + (over.bottom - over.top - Attr.H) / 2);
}

int TDialog::Execute() {
  prtwin::UiResponder& responder = prtwin::CurrentUiResponder();
  auto* windows = dynamic_cast<prtwin::WindowUiResponder*>(&responder);
  const HWND previousActive = GetActiveWindow();
  const HWND previousFocus = GetFocus();
  // Cleared, so a result from an earlier run cannot end this one.
  mResult.reset();
  PlaceOverOwner();
  if (!Create()) return -1;
  if (windows) {
    ShowWindow(SW_SHOW);
    SetActiveWindow(HWindow);
    // The presentation is held until the loop ends and released before Destroy.
    const std::shared_ptr<void> presentation = windows->PresentDialog(HWindow);
    RunModalLoop();
  } else {
    // On this path the window stays hidden.
    AnswerFrom(responder);
  }
  Destroy();
  if (IsWindow(previousActive)) SetActiveWindow(previousActive);
  if (IsWindow(previousFocus)) ::SetFocus(previousFocus);
  return mResult.value_or(IDCANCEL);
}

// Without a display the dialog stays hidden and the responder names the
// buttons to press, as a user would, until one of them ends it.
void TDialog::AnswerFrom(prtwin::UiResponder& responder) {
  // At most 100 turns, one pressed button each, stopping as soon as a result is set.
  for (int turn = 0; turn < kMaxResponderAnswers && !mResult; ++turn) PressButton(responder.AnswerDialog(Request()));
  // Sets IDCANCEL only when no press ended the dialog.
  CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int result) {
  // The first result wins; later calls change nothing.
  if (!mResult) mResult = result;
}

void TDialog::RunModalLoop() {
  const HWND self = HWindow;
  MSG msg;
  // Also ends when the window has been destroyed.
  while (IsWindow(self) && !mResult) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The host is ending: the dialog gives way and passes the request on.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (got < 0) break;  // no input can ever arrive
    // Only user input to other windows is dropped; painting and other messages still go
    // everywhere.
    if (RefusesMessage(msg)) continue;
    // A key handled here is not translated, so no WM_CHAR follows it.
    if (msg.message == WM_KEYDOWN && PreProcessKey(UINT(msg.wParam))) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool TDialog::IsOwnWindow(HWND hwnd) const {
  // Walks from the top-level window up its owner chain, so windows the dialog owns count as its
  // own.
  for (HWND top = hwnd ? GetAncestorTopLevel(hwnd) : nullptr; top; top = GetWindow(top, GW_OWNER))
    if (top == HWindow) return true;
  return false;
}

bool TDialog::RefusesMessage(const MSG& msg) const { return IsUserInput(msg.message) && !IsOwnWindow(msg.hwnd); }

LRESULT TDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Closing the window counts as Cancel instead of destroying it.
    CmCancel();
    return 0;
  }
  return TWindow::WindowProc(message, wParam, lParam);
}

void TDialog::EvCommand(UINT id, HWND, UINT notifyCode) {
  if (notifyCode != BN_CLICKED) return;
  if (int(id) == IDOK) {
    CmOk();
  } else if (int(id) == IDCANCEL) {
    CmCancel();
  } else {
    CmButton(int(id));
  }
}

void TDialog::PressButton(int id) {
  TWindow* button = GetControl(id);
  // lParam is null when no control has this id; IDOK and IDCANCEL still go through EvCommand.
  SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
              reinterpret_cast<LPARAM>(button ? button->GetHandle() : nullptr));
}

bool TDialog::PreProcessKey(UINT key) {
  switch (key) {
    case VK_TAB: MoveFocus(GetKeyState(VK_SHIFT) < 0); return true;
    case VK_ESCAPE: PressButton(IDCANCEL); return true;
    case VK_RETURN: {
      const int defaultId = DefaultButtonId();
      const HWND focus = GetFocus();
      // A focused push button wins; otherwise the default button, or IDOK when there is none.
      PressButton(IsPushButton(focus) ? GetDlgCtrlID(focus) : defaultId ? defaultId : IDOK);
      return true;
    }
    default: return false;
  }
}

void TDialog::MoveFocus(bool backwards) {
  std::vector<HWND> stops;
  for (const auto& control : mControls)
    if (TakesTab(control->GetHandle())) stops.push_back(control->GetHandle());
  if (stops.empty()) return;
  const auto current = std::find(stops.begin(), stops.end(), GetFocus());
  size_t next = 0;
  // When the focus is on none of the stops, the first one gets it.
  if (current != stops.end()) {
    const size_t index = size_t(current - stops.begin());
    // Wraps around: with 3 stops, going backwards from index 0 gives 2.
    next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  }
  ::SetFocus(stops[next]);
}

prtwin::DialogRequest TDialog::Request() const {
  prtwin::DialogRequest request;
  request.owner = mOwner;
  request.templateId = mTemplate.id;
  request.caption = mTemplate.caption ? mTemplate.caption : "";
  for (const auto& control : mControls) {
    // Only static controls supply the text, joined with newlines.
    if (!dynamic_cast<const TStatic*>(control.get())) continue;
    if (!request.text.empty()) request.text += '\n';
    request.text += control->GetWindowText();
  }
  request.defaultButton = DefaultButtonId();
  return request;
}
