/*
 * Links one symbol of one panel window to the host's symbol object. Put calls carry user input to
 * the host and return null while the client is detached. The host's change calls are wrapped as
 * values and handed to the elements of the panel, which is looked up by window each time. Attach
 * and Detach switch the symbol object and tell the element list, and destruction leaves any symbol
 * still held.
 */
#include "runtime/symb_io_client.h"

#include "model/elem_list.h"
#include "prt/symbol_value.h"
#include "runtime/panel.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "VprtSYMBIOCLIENT";

}  // namespace

VPRTSymbIOClient::VPRTSymbIOClient(HWND panelWindow, std::string symbolName)
    : mSymbolName(std::move(symbolName)), mhWindowPanel(panelWindow) {}

VPRTSymbIOClient::~VPRTSymbIOClient() {
  // Removing itself means the host symbol no longer lists this client once it is gone.
  if (mSymbIO) mSymbIO->RemoveClient(this);
}

VPanel* VPRTSymbIOClient::FindPanel() const { return dynamic_cast<VPanel*>(TWindow::GetWindowPtr(mhWindowPanel)); }

void* VPRTSymbIOClient::PutData(const int32_t* type, const void* bytes, int32_t count) {
  return mSymbIO ? mSymbIO->PutData(this, type, bytes, count) : nullptr;
}

void* VPRTSymbIOClient::PutString(const int32_t* type, const char* text, int32_t length) {
  return mSymbIO ? mSymbIO->PutString(this, type, text, length) : nullptr;
}

void* VPRTSymbIOClient::PutFloat(const double* value) { return mSymbIO ? mSymbIO->PutFloat(this, value) : nullptr; }

void* VPRTSymbIOClient::PutInteger(const int32_t* value) {
  return mSymbIO ? mSymbIO->PutInteger(this, value) : nullptr;
}

// The value changes of the host all pass here.
void VPRTSymbIOClient::Distribute(const VSymbValue& value) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(mhWindowPanel);
  VPanel* panel = FindPanel();
  // If no panel is found by window any more, the value is dropped.
  if (!panel) return;
  PRT_ASSERT(panel->mElist != NULL);
  panel->mElist->DistributeValue(mSymbolName, value);
}

void VPRTSymbIOClient::IntegerChanged(const int32_t* value) { Distribute(VSymbValue(*value)); }

void VPRTSymbIOClient::FloatChanged(const double* value) { Distribute(VSymbValue(*value)); }

// The host's memory is wrapped, copied once, and never kept.
void VPRTSymbIOClient::StringChanged(const int32_t* type, const char* text, int32_t length) {
  const VSymbValue wrapped(*type, text, length);
  const VSymbValue copy(wrapped);
  Distribute(copy);
}

void VPRTSymbIOClient::DataChanged(const int32_t* type, const void* bytes, int32_t count) {
  const VSymbValue wrapped(*type, bytes, count);
  const VSymbValue copy(wrapped);
  Distribute(copy);
}

void VPRTSymbIOClient::Detach(VSymbIO* symbIO) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(symbIO == mSymbIO);
  // The symbol is cleared before the elements are told to detach.
  mSymbIO = nullptr;
  PRT_ASSERT(mhWindowPanel);
  if (VPanel* panel = FindPanel(); panel && panel->mElist) panel->mElist->DetachSymbol(mSymbolName);
}

int32_t VPRTSymbIOClient::Attach(VSymbIO* symbIO) {
  PRT_ASSERT_UI_THREAD();
  // A client moving to another symbol leaves the old one first.
  if (mSymbIO) {
    mSymbIO->RemoveClient(this);
    mSymbIO = nullptr;
  }
  PRT_ASSERT(symbIO);
  mSymbIO = symbIO;
  PRT_ASSERT(mhWindowPanel);
  VPanel* panel = FindPanel();
  // Without a panel the symbol stays set, ClientAttached is not called and 0 is returned;
  // otherwise ClientAttached's result is returned.
  if (!panel) return 0;
  if (panel->mElist) panel->mElist->AttachSymbol(mSymbolName);
  return mSymbIO->ClientAttached(this);
}

void VPRTSymbIOClient::NotifyElements(const void* symbolDescription) {
  PRT_ASSERT_UI_THREAD();
  PRT_ASSERT(mhWindowPanel);
  if (VPanel* panel = FindPanel(); panel && panel->mElist)
    panel->mElist->ApplyNamedValue(mSymbolName, symbolDescription);
}

int32_t VPRTSymbIOClient::GetSymbolType(int32_t* type) {
  // Without a symbol the assertion fires in checked builds; otherwise 0 is returned.
  PRT_ASSERT(mSymbIO);
  return mSymbIO ? mSymbIO->GetSymbolType(this, type) : 0;
}

int32_t VPRTSymbIOClient::GetValueKind() {
  PRT_ASSERT(mSymbIO);
  return mSymbIO ? mSymbIO->GetValueKind(this) : 0;
}

// Returns false while detached, and the bounds are then left untouched.
bool VPRTSymbIOClient::GetRangeA(double* lower, double* upper) {
  return mSymbIO && mSymbIO->GetRangeA(this, lower, upper);
}

bool VPRTSymbIOClient::GetRangeB(double* lower, double* upper) {
  return mSymbIO && mSymbIO->GetRangeB(this, lower, upper);
}

int32_t VPRTSymbIOClient::EnumValueTable(HWND list, VValueTableEntryProc entryProc) {
  PRT_ASSERT(mSymbIO);
  return mSymbIO ? mSymbIO->EnumValueTable(this, entryProc, list) : 0;
}
