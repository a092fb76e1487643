// The loaded panels and their symbol clients. VPanelList holds the
// mechanism; VPRTPanelList, the one list the module creates (`plist`),
// carries out panel commands through the host's panel control interface.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "model/panel_command.h"
#include "platform/framework/module.h"
#include "prt/host_interfaces.h"
#include "prt/symbol_value.h"

class VPanel;
class VPRTSymbIOClient;

class VPanelList {
 public:
  explicit VPanelList(TModule* resourceModule);
  virtual ~VPanelList();
  VPanelList(const VPanelList&) = delete;
  VPanelList& operator=(const VPanelList&) = delete;

  virtual void ValueEntered(VPanel* panel, const std::string& reference, const VSymbValue& value);
  virtual void DispatchCommand(VPanel* from, const VPanelCommand& command);
  virtual void BroadcastCommand(const VPanelCommand& command);

  void Add(VPanel* p);
  void Remove(VPanel* p);
  VPanel* Find(const char* fileName, HWND window) const;
  HWND Load(const char* fileName, HWND parent, WINDOWPLACEMENT* placement);
  void Unload(const char* fileName, HWND window);
  int GetWindowPlacement(const char* fileName, WINDOWPLACEMENT* placement, HWND window) const;
  void ForceUpdate() const;
  int EnableControl(const char* panelTitle, const char* controlName, bool enable, HWND window);
  int SetAddressableControlValue(const char* panelTitle, const char* controlName, const char* text, HWND window);
  void AttachSymbIO(VSymbIO* symbIO, const char* symbolName);
  void DetachSymbIOClients(HWND hWndPanel);

  void AddSymbClient(VPRTSymbIOClient* symbIOClient);
  void RemoveSymbClient(VPRTSymbIOClient* symbIOClient);
  VPRTSymbIOClient* FindSymbClient(HWND window, const std::string& symbolName) const;

 private:
  void ConnectSymbols(VPanel& panel);
  template <typename F>
  int ForAddressedPanels(const char* panelTitle, bool nullTitleMatchesAll, HWND window, F&& f);

  // Clients by (panel window, symbol name), so finding one costs the same
  // however many panels and symbols are loaded; the first of the ring wins.
  struct ClientKeyHash {
    size_t operator()(const std::pair<HWND, std::string>& key) const {
      return std::hash<std::string>()(key.second) ^ (std::hash<HWND>()(key.first) << 1);
    }
  };
  using ClientKey = std::pair<HWND, std::string>;

  VPRTSymbIOClient* mClients = nullptr;  // ring head
  std::unordered_map<ClientKey, VPRTSymbIOClient*, ClientKeyHash> mClientIndex;
  bool mHasSharedClientKeys = false;  // two clients were added for one pair
  VPanel* mFirstPanel = nullptr;         // ring head
  TModule* mResourceModule;
  std::map<uint32_t, VPanel*> mWindowMap;
};

class VPRTPanelList : public VPanelList {
 public:
  using VPanelList::VPanelList;
  void DispatchCommand(VPanel* from, const VPanelCommand& command) override;
  void BroadcastCommand(const VPanelCommand& command) override;
  virtual void ExecuteCommand(const VPanelCommand& command);

 private:
  // Panel commands the host carries out; any other is a broken program.
  void ExecuteOpenCommand(const VPanelCommand& command);
};

// Collects the files a panel or configuration file refers to: the panel
// files it names, recursively, and unless `panelsOnly`, the other files.
int CollectPanelFiles(const std::string& fileName, std::set<std::string>& files, bool panelsOnly);
