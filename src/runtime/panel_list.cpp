/*
 * Keeps the loaded panels in a ring, with a map from window to panel. Keeps the symbol clients in
 * a second ring, indexed by (panel window, symbol name). Load creates a panel window and adds it,
 * connects one client per bound element reference, then attaches the other elements; Remove
 * deletes a panel's clients before unlinking the panel. User input reaches ValueEntered, which
 * echoes it to the other panels and forwards it to the host. Commands go to every element list,
 * and VPRTPanelList also has the host open the panels they name. CollectPanelFiles walks panel
 * files for the files they refer to.
 */
#include "runtime/panel_list.h"

#include <cstring>
#include <sstream>

#include "activex/ocx_manager.h"
#include "model/panel_text.h"
#include "platform/sys/file_system.h"
#include "platform/sys/ascii_case.h"
#include "prtwin/host_path.h"
#include "prtwin/regular_file.h"
#include "runtime/module_state.h"
#include "runtime/panel.h"
#include "runtime/symb_io_client.h"
#include "support/error_report.h"
#include "support/intrusive_ring.h"
#include "support/pathman.h"

namespace {

constexpr const char* kSourceUnit = "vpnlrtio";
constexpr size_t kMaxSymbolName = 99;
constexpr int kMaxPanelTitle = 62;

// The map key is the handle's low 32 bits; Add and Find by window both go through this, so they
// agree.
uint32_t WindowKey(HWND window) { return uint32_t(reinterpret_cast<uintptr_t>(window)); }

bool IsUnboundReference(const std::string& reference) { return reference.empty() || reference == "<none>"; }

// Reads at most kMaxPanelTitle characters, so a longer title is compared in its cut form; a panel
// without window text yields an empty string.
std::string PanelTitle(const VPanel& panel) {
  char title[kMaxPanelTitle + 1] = {};
  GetWindowTextA(panel.GetHandle(), title, sizeof title);
  return title;
}

}  // namespace

VPanelList::VPanelList(TModule* resourceModule) : mResourceModule(resourceModule) {}

// Each panel is removed before it is deleted, which also deletes its symbol clients; the second
// loop deletes any clients left over.
VPanelList::~VPanelList() {
  while (VPanel* p = mFirstPanel) {
    Remove(p);
    delete p;
  }
  while (mClients) RemoveSymbClient(mClients);
  mWindowMap.clear();
}

void VPanelList::Add(VPanel* p) {
  PRT_ASSERT(p != NULL);
  prt::LinkAtEnd(mFirstPanel, p);
  p->SetOwnerList(this);
  mWindowMap[WindowKey(p->GetHandle())] = p;
}

void VPanelList::Remove(VPanel* p) {
  PRT_ASSERT(p != NULL);
  // The panel's clients are found by its window and each element reference, and they are deleted
  // even when the panel belongs to no list.
  if (p->mElist) {
    p->mElist->ForEach([&](VElem& e) {
      if (VPRTSymbIOClient* client = FindSymbClient(p->GetHandle(), e.GetReference())) RemoveSymbClient(client);
    });
  }
  if (p->GetOwnerList() != this) return;
  prt::Unlink(mFirstPanel, p);
  // The entry is searched by value rather than by key, so it is erased even if the panel's handle
  // no longer gives the key it was added under.
  for (auto it = mWindowMap.begin(); it != mWindowMap.end(); ++it) {
    if (it->second == p) {
      mWindowMap.erase(it);
      break;
    }
  }
  p->SetOwnerList(nullptr);
}

// A window, when given, decides alone and the file name is ignored; otherwise the first panel in
// the ring whose file name matches, ignoring case, is returned.
VPanel* VPanelList::Find(const char* fileName, HWND window) const {
  if (window) {
    auto it = mWindowMap.find(WindowKey(window));
    return it == mWindowMap.end() ? nullptr : it->second;
  }
  if (!fileName) return nullptr;
  return prt::FindInRing(mFirstPanel,
                         [&](const VPanel& p) { return prtwin::EqualsIgnoreCase(p.GetFileName(), fileName); });
}

HWND VPanelList::Load(const char* fileName, HWND parent, WINDOWPLACEMENT* placement) {
  const prtwin::FolderListingScope listings;  // pictures missing from a large folder list it once
  // A faulty control is reported once per panel load.
  VOCXManager::Instance().ResetReportedProblems();
  TWindow* parentWindow = TWindow::GetWindowPtr(parent);
  if (placement) {  // the panel's size is added to the host's position
    placement->rcNormalPosition.left = ClampCoordinate(placement->rcNormalPosition.left);
    placement->rcNormalPosition.top = ClampCoordinate(placement->rcNormalPosition.top);
  }
  // The clamped top-left corner of the placement becomes the panel's origin, or (0, 0) when there
  // is no placement.
  const POINT origin = placement ? POINT{placement->rcNormalPosition.left, placement->rcNormalPosition.top} : POINT{0, 0};
  auto* panel = new VPanel(fileName, parentWindow, origin.x, origin.y);
  if (!parentWindow) panel->SetParentHandle(parent);
  panel->SetModule(mResourceModule);
  if (!panel->Create()) {  // no window, no panel: the parent was not a window
    delete panel;
    return nullptr;
  }
  // The panel is added before its symbols connect, so the window map already holds it;
  // symbol-bound elements are attached before the others.
  Add(panel);
  ConnectSymbols(*panel);
  panel->mElist->AttachNonSymbolElements();
  const HWND window = panel->GetHandle();
  if (placement) {
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    ::GetWindowPlacement(window, &current);
    // Only the size comes from the created window: for a placement at left 100 and a window 300
    // wide, right becomes 400.
    RECT& r = placement->rcNormalPosition;
    r.right = r.left + (current.rcNormalPosition.right - current.rcNormalPosition.left);
    r.bottom = r.top + (current.rcNormalPosition.bottom - current.rcNormalPosition.top);
    // After the placement is applied, a no-size, no-move position call with a null insert-after
    // handle raises the panel to the top of the Z order without activating it.
    placement->length = sizeof(WINDOWPLACEMENT);
    ::SetWindowPlacement(window, placement);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  return window;
}

void VPanelList::ConnectSymbols(VPanel& panel) {
  const HWND window = panel.GetHandle();
  panel.mElist->ForEach([&](VElem& e) {
    const std::string reference = e.GetReference();
    // One client serves each (window, reference) pair, so a reference that several elements of one
    // panel use is connected once.
    if (IsUnboundReference(reference) || FindSymbClient(window, reference)) return;
    auto* client = new VPRTSymbIOClient(window, reference);
    char name[kMaxSymbolName + 1] = {};
    // The host gets the name cut to kMaxSymbolName characters; the zeroed buffer keeps it
    // terminated.
    std::strncpy(name, reference.c_str(), kMaxSymbolName);
    VSymbIO* symbIO = prtClientControl ? prtClientControl->ConnectSymbol(client, name, window) : nullptr;
    // The client is registered even when no host connection came back, so a later AttachSymbIO can
    // still bind it by name.
    AddSymbClient(client);
    if (symbIO) client->Attach(symbIO);
  });
}

// An unknown panel is ignored; Remove also deletes the panel's symbol clients.
void VPanelList::Unload(const char* fileName, HWND window) {
  VPanel* p = Find(fileName, window);
  if (!p) return;
  Remove(p);
  delete p;
}

int VPanelList::GetWindowPlacement(const char* fileName, WINDOWPLACEMENT* placement, HWND window) const {
  VPanel* p = Find(fileName, window);
  // Returns 0 for an unknown panel or a null placement, and 1 once the placement is filled in.
  if (!p || !placement) return 0;
  placement->length = sizeof(WINDOWPLACEMENT);
  ::GetWindowPlacement(p->GetHandle(), placement);
  return 1;
}

// Once per panel; a panel without elements is not repainted.
void VPanelList::ForceUpdate() const {
  prt::ForEachInRing(mFirstPanel, [](VPanel& p) {
    if (p.mElist && p.mElist->Head()) ::UpdateWindow(p.GetHandle());
  });
}

// Applies f to the element list of each addressed panel and returns 1 if any was addressed. A
// window selects just that panel. Otherwise untitled panels are skipped, and a title selects each
// panel whose title matches, ignoring case. A null title selects all titled panels only when
// nullTitleMatchesAll is set.
template <typename F>
int VPanelList::ForAddressedPanels(const char* panelTitle, bool nullTitleMatchesAll, HWND window, F&& f) {
  int addressed = 0;
  auto visit = [&](VPanel& p) {
    PRT_ASSERT(p.mElist != NULL);
    f(*p.mElist);
    addressed = 1;
  };
  if (window) {
    if (VPanel* p = Find(nullptr, window)) visit(*p);
    return addressed;
  }
  prt::ForEachInRing(mFirstPanel, [&](VPanel& p) {
    const std::string title = PanelTitle(p);
    if (title.empty()) return;
    const bool matches = panelTitle ? prtwin::EqualsIgnoreCase(title, panelTitle) : nullTitleMatchesAll;
    if (matches) visit(p);
  });
  return addressed;
}

int VPanelList::EnableControl(const char* panelTitle, const char* controlName, bool enable, HWND window) {
  const std::string name = controlName ? controlName : "";
  // A null title here addresses every titled panel.
  return ForAddressedPanels(panelTitle, true, window, [&](VElemList& list) { list.EnableByName(name, enable); });
}

int VPanelList::SetAddressableControlValue(const char* panelTitle, const char* controlName, const char* text,
                                           HWND window) {
  const std::string name = controlName ? controlName : "";
  const std::string value = text ? text : "";
  // A null title here addresses no panel.
  return ForAddressedPanels(panelTitle, false, window,
                            [&](VElemList& list) { list.SetAddressableControlValue(name, value); });
}

void VPanelList::AttachSymbIO(VSymbIO* symbIO, const char* symbolName) {
  PRT_ASSERT(symbIO);
  const std::string name = symbolName ? symbolName : "";
  // Each panel's client for the symbol is registered with the host's symbol and attached; Attach
  // first leaves any symbol the client was attached to.
  prt::ForEachInRing(mFirstPanel, [&](VPanel& p) {
    if (VPRTSymbIOClient* client = FindSymbClient(p.GetHandle(), name)) {
      symbIO->AddClient(client);
      client->Attach(symbIO);
    }
  });
}

void VPanelList::DetachSymbIOClients(HWND hWndPanel) {
  if (!hWndPanel) prt::Fail(prt::kElementFailureFormat, "hwndPanel", kSourceUnit, __LINE__);  // the system's text
  prt::ForEachInRing(mClients, [&](VPRTSymbIOClient& c) {
    // Only clients still holding a symbol are removed from it here; they stay in the ring and the
    // index.
    if (c.GetPanelWindow() == hWndPanel && c.GetSymbIO()) c.GetSymbIO()->RemoveClient(&c);
  });
}

void VPanelList::AddSymbClient(VPRTSymbIOClient* symbIOClient) {
  PRT_ASSERT(symbIOClient != NULL);
  prt::LinkAtEnd(mClients, symbIOClient);
  const ClientKey key(symbIOClient->GetPanelWindow(), symbIOClient->GetSymbolName());
  // The index keeps the first client for a pair. A later duplicate stays only in the ring and sets
  // the flag, so that removal knows to look for it.
  if (!mClientIndex.emplace(key, symbIOClient).second) mHasSharedClientKeys = true;
}

void VPanelList::RemoveSymbClient(VPRTSymbIOClient* symbIOClient) {
  PRT_ASSERT(symbIOClient != NULL);
  prt::Unlink(mClients, symbIOClient);
  const ClientKey key(symbIOClient->GetPanelWindow(), symbIOClient->GetSymbolName());
  const auto it = mClientIndex.find(key);
  // If the removed client was not the indexed one, the index is left as it is.
  if (it != mClientIndex.end() && it->second == symbIOClient) {
    mClientIndex.erase(it);
    // A second client of the same pair takes its place.
    if (mHasSharedClientKeys) prt::ForEachInRing(mClients, [&](VPRTSymbIOClient& c) {
      // The removed client is already unlinked, so only other clients are found, and emplace keeps
      // the first of them in ring order; the flag is never reset.
      if (c.GetPanelWindow() == key.first && c.GetSymbolName() == key.second) mClientIndex.emplace(key, &c);
    });
  }
  delete symbIOClient;
}

VPRTSymbIOClient* VPanelList::FindSymbClient(HWND window, const std::string& symbolName) const {
  const auto it = mClientIndex.find(ClientKey(window, symbolName));
  return it == mClientIndex.end() ? nullptr : it->second;
}

void VPanelList::ValueEntered(VPanel* panel, const std::string& reference, const VSymbValue& value) {
  VPRTSymbIOClient* client = FindSymbClient(panel->GetHandle(), reference);
  // A value entered for a reference without a client is dropped and not echoed.
  if (!client) return;
  // With own echo 0, the elements of the other panels bound to the reference get the value here;
  // the entering panel is skipped.
  if (client->GetOwnEcho() == 0) {
    prt::ForEachInRing(mFirstPanel, [&](VPanel& other) {
      if (&other == panel) return;
      PRT_ASSERT(other.mElist != NULL);
      other.mElist->DistributeValue(reference, value);
    });
  }
  // The value goes to the host by its type; the string and data calls take their type as a pointer
  // and their length narrowed to int32_t.
  switch (value.GetType()) {
    case VSymbValue::kTypeInteger: {
      const int32_t v = value.GetInteger();
      client->PutInteger(&v);
      break;
    }
    case VSymbValue::kTypeFloat: {
      const double v = value.GetFloat();
      client->PutFloat(&v);
      break;
    }
    case VSymbValue::kTypeString: {
      const int32_t type = VSymbValue::kTypeString;
      client->PutString(&type, value.GetString(), int32_t(value.GetStringLength()));
      break;
    }
    case VSymbValue::kTypeData: {
      const int32_t type = VSymbValue::kTypeData;
      client->PutData(&type, value.GetData(), int32_t(value.GetDataSize()));
      break;
    }
    default: PRT_ASSERT(0);
  }
}

void VPanelList::BroadcastCommand(const VPanelCommand& command) {
  prt::ForEachInRing(mFirstPanel, [&](VPanel& p) {
    PRT_ASSERT(p.mElist != NULL);
    p.mElist->BroadcastCommand(command);
  });
}

// Works like BroadcastCommand, except that the elements of the sending panel are skipped.
void VPanelList::DispatchCommand(VPanel* from, const VPanelCommand& command) {
  prt::ForEachInRing(mFirstPanel, [&](VPanel& p) {
    if (&p == from) return;
    PRT_ASSERT(p.mElist != NULL);
    p.mElist->BroadcastCommand(command);
  });
}

void VPRTPanelList::DispatchCommand(VPanel* from, const VPanelCommand& command) {
  // The host carries out the command after every panel has seen it; ExecuteOpenCommand accepts
  // only the two open commands.
  VPanelList::DispatchCommand(from, command);
  ExecuteOpenCommand(command);
}

void VPRTPanelList::BroadcastCommand(const VPanelCommand& command) {
  VPanelList::BroadcastCommand(command);
  ExecuteOpenCommand(command);
}

void VPRTPanelList::ExecuteOpenCommand(const VPanelCommand& command) {
  if (command.mCommand == kOpenPanels || command.mCommand == kOpenPanelSet)
    ExecuteCommand(command);
  else
    PRT_ASSERT(0);
}

// A command without items does nothing. All full paths are gathered first; for a panel set the
// host is prepared once, then the panels open in item order.
void VPRTPanelList::ExecuteCommand(const VPanelCommand& command) {
  const bool panelSet = command.mCommand == kOpenPanelSet;
  PRT_ASSERT(gPanelControlInterface != NULL);
  if (!command.mItems) return;
  std::vector<std::string> names;
  for (const VPanelItem& item : *command.mItems) names.push_back(item.mFileName.GetFullPath());
  if (panelSet) gPanelControlInterface->PreparePanelSet();
  for (const std::string& name : names) gPanelControlInterface->OpenPanel(name);
}

namespace {

// A FIFO or a device has attributes too, but reading one never ends.
bool IsPlainFile(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL)) &&
         prtwin::IsRegularFile(prtwin::ToNativePath(name));
}

// Returns the text from the last dot on, or empty when there is no dot or the dot lies in a folder
// name: "a.d/b" gives empty, "a/b.tvp" gives ".tvp".
std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t separator = path.find_last_of("\\/");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return std::string();
  return path.substr(dot);
}

}  // namespace

// Returns 1 once the file was read, and 0 if it is not a plain file, will not open or gives no
// base folder.
int CollectPanelFiles(const std::string& fileName, std::set<std::string>& files, bool panelsOnly) {
  if (!IsPlainFile(fileName)) return 0;
  // The file is inserted before it is read, so a panel that names itself or an earlier panel is
  // not read again, and cycles end.
  files.insert(fileName);
  const std::string fullPath = prt::FullPath(fileName);
  prtwin::RegularFileStream file(prtwin::ToNativePath(fullPath));
  if (!file.is_open()) return 0;
  // Names resolve against the file's own folder, also after a nested
  // collection; the caller's base comes back at the end.
  const prt::VBaseScope base(fullPath);
  if (!base.IsSet()) return 0;
  std::vector<std::string> others;
  std::string line;
  bool tooLong = false;
  while (ReadPanelLine(file, line, tooLong)) {
    const size_t start = tooLong ? std::string::npos : line.find("<VFileName");  // the reader skips such lines
    // Only the text from "<VFileName" on is parsed; a line without it is skipped.
    if (start == std::string::npos) continue;
    std::istringstream in(line.substr(start));
    prt::VBasedFileName name;
    name.ReadFrom(in, true);
    const std::string path = name.GetFullPath();
    if (path.empty()) continue;
    // Nested panel files are collected at once, whatever panelsOnly says; the result of the nested
    // call is not checked.
    if (prtwin::EqualsIgnoreCase(Extension(path), ".tvp")) {
      if (!files.count(path)) CollectPanelFiles(path, files, panelsOnly);
    } else if (!panelsOnly) {
      others.push_back(path);
    }
  }
  // Other files join the set only after every nested panel has been walked.
  files.insert(others.begin(), others.end());
  // The control manager adds the files that its controls use.
  VOCXManager::Instance().CollectUsedFiles(files);
  return 1;
}
